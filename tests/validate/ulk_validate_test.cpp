// ulk-validate end to end: the built tool over the sample plug-ins, which must pass, and over
// test modules that break one rule per model, each of which must fail under the right check
// while the run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../plugins/validate_faults/validate_faults.h"
#include "../tools/scratch_folder.h"
#include "../tools/tool_runner.h"
#include "pseudo_terminal.h"
#include "test_paths.h"

namespace {

// What the tool said about one model (or the module): its summary line, its failed checks
// and all its lines.
struct ModelBlock {
    std::string summary, lines;
    std::set<std::string> failed;
};

// Splits the report of one module into blocks keyed by model index, or "module". Each line
// names a check, or ends the block naming the model or the module.
std::map<std::string, ModelBlock> ParseReport(const std::string& out) {
    static const std::regex kLine("^(PASS|FAIL) (model (\\d+)|module|[^:]+)[^:]*: .*$");
    std::map<std::string, ModelBlock> blocks;
    ModelBlock current;
    std::istringstream in(out);
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_match(line, match, kLine)) continue;
        current.lines += line + "\n";
        if (match[3].matched || match[2] == "module") {
            current.summary = line;
            blocks[match[3].matched ? match[3].str() : "module"] = std::exchange(current, {});
        } else if (match[1] == "FAIL") {
            current.failed.insert(match[2]);
        }
    }
    return blocks;
}

class UlkValidateTest : public ::testing::Test {
  protected:
    ToolResult Validate(const std::vector<std::string>& arguments) {
        return RunTool(ULK_VALIDATE_PATH, arguments, mScratch.Path(""));
    }
    // The tool with its standard error on pty; what it showed there goes to result.err.
    ToolResult ValidateOnTerminal(std::vector<std::string> arguments, PseudoTerminal* pty) {
        arguments.insert(
            arguments.begin(),
            {"-c", "exec \"$0\" \"$@\" 2>&" + std::to_string(pty->Terminal()), ULK_VALIDATE_PATH});
        ToolResult result = RunTool("/bin/sh", arguments, mScratch.Path(""));
        result.err = pty->ReadAll();
        return result;
    }
    ScratchFolder mScratch;
};

// Each faulty model fails exactly the checks that cover its faults, with the messages users
// see, the clean one passes, and a crash or hang in one model does not stop the models after it.
TEST_F(UlkValidateTest, EachFaultFailsItsOwnCheckAndTheRunGoesOn) {
    const ToolResult result =
        Validate({"--quick", "--timeout", "1", TestPluginPath("validate_faults")});
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    const auto blocks = ParseReport(result.out);
    ASSERT_EQ(blocks.size(), static_cast<size_t>(kValidateModelCount)) << result.out;

#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reports the fault itself and ends the process with status 1.
    const std::string crash = "exited with status 1 before finishing during execute";
#else
    const std::string crash = "crashed with SIGSEGV during execute";
#endif
    // Each model's failed checks, each with a pattern of what its line says after the name.
    const std::map<int, std::vector<std::string>> expected = {
        {kValidateClean, {}},
        {kValidateRowOverrun, {"output bounds: RGBA/8 17x9 t=0 .*1 byte after the end of row 0"}},
        {kValidateNullWrite, {"execute: " + crash}},
        {kValidateEndless, {"execute: timed out after 1 s during execute"}},
        {kValidateLeak, {"host memory: .*instance blocks .* never given back"}},
        {kValidateInputWrite, {"input unchanged: RGBA/8 17x9 t=0 .*: input 0 changed"}},
        {kValidateThrows, {"exceptions: .*Execute threw .*Unhandled Exception"}},
        {kValidateTwinParams, {"parameters: parameter 1 'amount': the identifier is used twice"}},
        {kValidateOverlayOverrun, {"overlay events: .*after the end of the last row"}},
        {kValidateBreakable,
         {"execute: .*answered false: switched to broken",
          "overlay events: .*OnMouseDown threw: the overlay tripped over its own handle"}}};
    for (const auto& [model, failures] : expected) {
        const ModelBlock& block = blocks.at(std::to_string(model));
        EXPECT_EQ(block.summary.substr(0, 4), failures.empty() ? "PASS" : "FAIL") << block.lines;
        EXPECT_EQ(block.failed.size(), failures.size()) << block.lines;
        for (const std::string& failure : failures)
            EXPECT_TRUE(std::regex_search(block.lines, std::regex("(^|\n)FAIL " + failure)))
                << failure << "\n"
                << block.lines;
    }
}

// Models that fail to open or to make an instance are reported as such, and the working
// models of the same module still pass.
TEST_F(UlkValidateTest, ModelsThatFailEarlyAreReportedAndTheOthersStillRun) {
    const ToolResult result = Validate({"--quick", TestPluginPath("model_faults")});
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    const auto blocks = ParseReport(result.out);
    ASSERT_EQ(blocks.size(), 15u) << result.out;
    auto failed = [&](int model) { return blocks.at(std::to_string(model)).failed; };
    for (int model : {0, 1, 4, 5, 7, 14}) EXPECT_EQ(failed(model).count("open"), 1u) << model;
    for (int model : {8, 9, 10, 11}) EXPECT_EQ(failed(model), std::set<std::string>{"instance"});
    EXPECT_NE(result.out.find("no licence for this model"), std::string::npos);
    EXPECT_NE(result.out.find("threw while defining its parameters"), std::string::npos);
    for (int model : {12, 13}) EXPECT_TRUE(failed(model).empty()) << result.out;
}

// Nothing to validate (no argument, or a folder without modules) and a time limit out of
// range are usage errors.
TEST_F(UlkValidateTest, UsageErrorsExitWithTwo) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {mScratch.Path("")}, {"--timeout", "0", SamplePluginPath("levels")}})
        EXPECT_EQ(Validate(arguments).status, 2) << arguments.size();
}

// A bar over every model of every module, on a terminal only: the report is the same.
TEST_F(UlkValidateTest, ProgressOverTheModelsShowsOnATerminalOnly) {
    const std::vector<std::string> arguments = {"--quick", SamplePluginPath("levels"),
                                                SamplePluginPath("blur")};
    const ToolResult plain = Validate(arguments);
    EXPECT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(plain.err, "");
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    const ToolResult shown = ValidateOnTerminal(arguments, &pty);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, plain.out);
    const std::string& bar = shown.err;  // one line, rewritten in place
    EXPECT_EQ(bar.rfind("\r[", 0), 0u) << bar;
    for (const char* part : {"] 0/2 models  levels.so model 0", "] 1/2 models  ", "models/s",
                             "[####################] 2/2 models"})
        EXPECT_NE(bar.find(part), std::string::npos) << part << "\n" << bar;
    EXPECT_EQ(bar.find('\n'), bar.size() - 1) << bar;
    EXPECT_EQ(ValidateOnTerminal({"--quiet", "--quick", SamplePluginPath("levels")}, &pty).err, "");
}

// A missing file, a library that is not a plug-in and every module of the bad plug-in corpus
// fail (not a usage error) without crashing the tool. Those with nothing to check say why, in
// ulk-validate and ulk-info alike, and no model of theirs is opened; a negative model count,
// which reads as tens of thousands of models, is refused rather than opened.
TEST_F(UlkValidateTest, BadModulesFailWithTheReasonAndTheToolSurvivesThem) {
    const std::string missing = mScratch.Path("none.so"), library = mScratch.Path("libz.so");
    std::filesystem::copy_file("/usr/lib/x86_64-linux-gnu/libz.so.1", library);
    const std::map<std::string, std::string> reasons = {
        {missing, "cannot load the module: "},
        {library, "not a ULK plug-in: it has no ULK entry point"},
        {TestPluginPath("bad_zero_models"), "the module offers no model"}};
    std::vector<std::string> modules = {missing, library};
    for (const auto& entry : std::filesystem::directory_iterator(ULK_TEST_PLUGIN_DIR)) {
        if (entry.path().filename().string().rfind("bad_", 0) == 0 &&
            entry.path().extension() == ".so")
            modules.push_back(entry.path().string());
    }
    ASSERT_GT(modules.size(), reasons.size()) << "the bad plug-in corpus is not built";
    for (const std::string& module : modules) {
        const ToolResult result = Validate({"--quick", "--timeout", "5", module});
        EXPECT_EQ(result.status, 1) << module << "\n" << result.out << result.err;
        const auto blocks = ParseReport(result.out);
        EXPECT_FALSE(blocks.empty()) << module << "\n" << result.out;
        EXPECT_TRUE(module != TestPluginPath("bad_negative_models") ||
                    result.out.find("\nFAIL model count: ") != std::string::npos)
            << result.out;
        const auto reason = reasons.find(module);
        if (reason == reasons.end()) continue;
        const std::string said = module + ": " + reason->second;
        EXPECT_NE(result.out.find("\nFAIL load: " + said), std::string::npos) << result.out;
        EXPECT_EQ(blocks.size(), 1u) << result.out;  // the module's summary: no model opened
        const ToolResult info = RunTool(ULK_INFO_PATH, {module}, mScratch.Path(""));
        EXPECT_EQ(info.status, 1) << info.out;
        EXPECT_EQ(info.err.rfind("ulk-info: " + said, 0), 0u) << info.err;
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << info.err;
    }
}

}  // namespace
