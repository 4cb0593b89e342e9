// ulk-info run as a program: its JSON read back and checked against what the modules define;
// each module is described in a child process, so one that crashes costs only itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "hostkit_scoped_variable.h"
#include "scratch_folder.h"
#include "test_paths.h"
#include "tool_runner.h"

namespace {

using nlohmann::json;

ToolResult RunInfo(const std::vector<std::string>& arguments) {
    static ScratchFolder folder;
    return RunTool(ULK_INFO_PATH, arguments, folder.Path(""));
}

const json* FindParameter(const json& model, const std::string& id) {
    for (const json& parameter : model["parameters"])
        if (parameter["id"] == id) return &parameter;
    return nullptr;
}

TEST(UlkInfo, DescribesTheSamplePluginsAsJson) {
    if (access(SamplePluginPath("levels").c_str(), R_OK) != 0)
        GTEST_SKIP() << "sample plug-ins not built";
    // The samples by name: the folder also holds the frei0r bridge, whose
    // installed effects are not ours to describe here.
    std::vector<std::string> args = {"--json"};
    for (const char* sample : {"levels", "generator", "crop"})
        args.push_back(SamplePluginPath(sample));
    const ToolResult result = RunInfo(args);
    ASSERT_EQ(result.status, 0) << result.err;
    const json doc = json::parse(result.out);
    std::map<std::string, json> byName;
    for (const json& module : doc["modules"]) {
        EXPECT_TRUE(module["ok"].get<bool>()) << module.dump();
        ASSERT_EQ(module["models"].size(), 1u) << module["path"];
        byName[module["models"][0]["name"].get<std::string>()] = module["models"][0];
    }
    ASSERT_EQ(byName.size(), 3u);
    // Model fields, then parameter fields ("" names the model itself).
    const struct {
        const char *model, *parameter, *pointer;
        json expected;
    } fields[] = {
        {"Levels", "", "/type", "Filter"},
        {"Levels", "", "/formats/4", {{"format", "BGRA"}, {"code", 6}, {"bit_depth", 16}}},
        {"Levels", "", "/has_overlay", false},
        {"Levels", "gain", "/default", "1"},
        {"Levels", "gain", "/maximum", 4.0},
        {"Levels", "channels", "/items/4", "Alpha"},
        {"Levels", "tint", "/channels/0/id", "red"},
        {"Generator", "", "/inputs", json::array()},
        {"Generator", "text", "/group", "text_group"},
        {"Crop", "", "/has_overlay", true},
    };
    for (const auto& field : fields) {
        const json* parameter = *field.parameter
                                    ? FindParameter(byName[field.model], field.parameter)
                                    : &byName[field.model];
        ASSERT_NE(parameter, nullptr) << field.parameter;
        EXPECT_EQ(parameter->value(json::json_pointer(field.pointer), json()), field.expected)
            << field.model << " " << field.parameter << field.pointer << ": " << parameter->dump();
    }
}

// A module whose description crashes, one cut short, a FIFO, a missing file and one with
// failing models (in a sub-folder) are each reported, in the JSON, in the text and as one
// line on stderr; the good module after them is still described.
TEST(UlkInfo, ReportsFailuresAndGoesOn) {
    ScratchFolder folder;
    std::filesystem::copy_file(TestPluginPath("hostkit_probe"), folder.Path("probe.so"));
    std::ofstream(folder.Path("truncated.so"), std::ios::binary)
        << ReadTextFile(TestPluginPath("effects")).substr(0, 300);
    std::filesystem::create_directory(folder.Path("sub"));
    std::filesystem::create_symlink(TestPluginPath("model_faults"),
                                    folder.Path("sub/model_faults.so"));
    ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    ScopedVariable fault("ULK_TEST_DESCRIBE_FAULT", "crash");
    const std::vector<std::string> modules = {folder.Path(""), folder.Path("fifo"),
                                              "/nonexistent/module.so", TestPluginPath("effects")};
    std::vector<std::string> arguments = modules;
    arguments.insert(arguments.begin(), "--json");
    const ToolResult result = RunInfo(arguments);
    EXPECT_EQ(result.status, 1) << result.err;
    std::map<std::string, json> byName;
    const json doc = json::parse(result.out);
    for (const json& module : doc["modules"])
        byName[std::filesystem::path(module["path"].get<std::string>()).filename()] = module;
    ASSERT_EQ(byName.size(), 6u) << result.out;
    for (const auto& [name, error] : {std::pair{"probe.so", "crashed with SIGSEGV"},
                                      {"truncated.so", "cannot load"},
                                      {"fifo", "is not a regular file"},
                                      {"module.so", "cannot load"}})
        EXPECT_NE(byName[name]["error"].get<std::string>().find(error), std::string::npos) << name;
    // Model 4 of model_faults records its own text; model 13 is a working filter.
    const json& faults = byName["model_faults.so"];
    EXPECT_FALSE(faults["ok"].get<bool>());
    EXPECT_EQ(faults["models"][4]["error"], "no licence for this model");
    EXPECT_EQ(faults["models"][13].count("error"), 0u);
    EXPECT_EQ(faults["models"][13]["type"], "Filter");
    EXPECT_TRUE(byName["effects.so"]["ok"].get<bool>());
    EXPECT_EQ(byName["effects.so"]["models"].size(), 3u);
    for (const char* line : {"probe.so: describing it crashed with SIGSEGV",
                             "model 4: no licence for this model\n", "model 11: the plug-in threw"})
        EXPECT_NE(result.err.find(line), std::string::npos) << result.err;
    const ToolResult text = RunInfo(modules);
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("effects.so\n  model 0: Invert\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("FAILED: no licence for this model"), std::string::npos);
}

// Versions are printed as their shortest text; options that cannot be read exit with 2.
TEST(UlkInfo, NumbersReadShortAndUsageErrorsExitWithTwo) {
    const ToolResult probe = RunInfo({TestPluginPath("hostkit_probe")});
    EXPECT_NE(probe.out.find("version: 0.1, interface: 1\n"), std::string::npos) << probe.out;
    EXPECT_NE(probe.out.find("amount (Number) \"Amount\" = 0.25, 0 to 1 step 0.1"),
              std::string::npos)
        << probe.out;
    const ToolResult js = RunInfo({"--json", TestPluginPath("hostkit_probe")});
    EXPECT_NE(js.out.find("\"plugin_version\": 0.1,"), std::string::npos) << js.out;
    EXPECT_EQ(RunInfo({}).status, 2);
    EXPECT_EQ(RunInfo({"--frobnicate", TestPluginPath("effects")}).status, 2);
}

}  // namespace
