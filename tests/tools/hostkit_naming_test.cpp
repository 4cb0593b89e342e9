// The tools over hostkit: ulk-info describes each module in a child process, ulk-render names
// models by module path (also without a slash) or by catalogue key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "scratch_folder.h"
#include "test_paths.h"
#include "tool_runner.h"

namespace {

using nlohmann::json;

// Sets an environment variable for the tools a test runs, and restores it afterwards.
struct ScopedVariable {
    ScopedVariable(const char* name, const std::string& value) : name(name) {
        // The old value is saved before setenv overwrites it, so the destructor can restore it.
        // Only the pointer to name is kept, so the text it points to must outlive this object;
        // every use here passes a string literal.
        if (const char* old = getenv(name)) previous = old, had = true;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before goes back to unset rather than being left empty.
    ~ScopedVariable() { had ? setenv(name, previous.c_str(), 1) : unsetenv(name); }
    const char* name;
    std::string previous;
    bool had = false;
};

// The folder holds a copied probe, a link to a working module, a library cut short and a FIFO. The
// test expects the probe to crash while these are described, and the rest to be reported anyway.
TEST(UlkInfoOverHostkit, AModuleThatCrashesOrIsCutShortDoesNotStopTheOthers) {
    ScratchFolder folder;
    std::filesystem::copy_file(TestPluginPath("hostkit_probe"), folder.Path("probe.so"));
    std::filesystem::create_symlink(TestPluginPath("effects"), folder.Path("effects.so"));
    {
        std::ifstream in(TestPluginPath("effects"), std::ios::binary);
        // The first 300 bytes of a real module begin like a library but cannot be loaded; the test
        // expects "cannot load" for this file.
        std::string head(300, '\0');
        in.read(&head[0], 300);
        std::ofstream(folder.Path("truncated.so"), std::ios::binary) << head;
    }
    ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    // RunTool starts the tool with this process's environment, so the tool and its children see
    // this setting.
    ScopedVariable fault("ULK_TEST_DESCRIBE_FAULT", "crash");
    const ToolResult result =
        RunTool(ULK_INFO_PATH, {"--json", folder.Path(""), folder.Path("fifo")}, folder.Path(""));
    // Exit status 1 is expected because some modules fail, even though the working module is
    // described.
    EXPECT_EQ(result.status, 1) << result.err;
    const json modules = json::parse(result.out)["modules"];
    // Four entries are expected: the three .so files and the FIFO.
    ASSERT_EQ(modules.size(), 4u) << result.out;
    std::map<std::string, json> byName;
    for (const json& module : modules)
        byName[std::filesystem::path(module["path"].get<std::string>()).filename()] = module;
    EXPECT_TRUE(byName["effects.so"]["ok"].get<bool>());
    EXPECT_EQ(byName["effects.so"]["models"].size(), 3u);
    EXPECT_NE(byName["probe.so"]["error"].get<std::string>().find("crashed with SIGSEGV"),
              std::string::npos);
    EXPECT_NE(byName["truncated.so"]["error"].get<std::string>().find("cannot load"),
              std::string::npos);
    EXPECT_EQ(byName["fifo"]["error"], "is not a regular file");
    EXPECT_NE(result.err.find("probe.so: describing it crashed with SIGSEGV"), std::string::npos)
        << result.err;
}

// The version and the parameter numbers must appear as short decimals such as 0.1 and 0.25, in
// text and in JSON.
TEST(UlkInfoOverHostkit, VersionsArePrintedAsTheirShortestText) {
    ScratchFolder folder;
    const ToolResult text =
        RunTool(ULK_INFO_PATH, {TestPluginPath("hostkit_probe")}, folder.Path(""));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("version: 0.1, interface: 1\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("amount (Number) \"Amount\" = 0.25, 0 to 1 step 0.1"),
              std::string::npos)
        << text.out;
    const ToolResult js =
        RunTool(ULK_INFO_PATH, {"--json", TestPluginPath("hostkit_probe")}, folder.Path(""));
    EXPECT_NE(js.out.find("\"plugin_version\": 0.1,"), std::string::npos) << js.out;
}

TEST(UlkRenderOverHostkit, AModelIsNamedByAPathWithoutSlashOrByItsKey) {
    ScratchFolder folder;
    const std::filesystem::path home = std::filesystem::current_path();
    const std::vector<std::string> rest = {"--frames", "0-2",         "--size", "16x8",
                                           "--set",    "cell_size=3", "-o",     "-"};
    // Each render puts the model name first, then the same frames, size, setting and
    // standard-output target.
    auto render = [&](const std::string& name) {
        std::vector<std::string> arguments = {name};
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        return RunTool(ULK_RENDER_PATH, arguments, folder.Path(""));
    };
    // In the plug-in folder, "generator.so" is ./generator.so.
    std::filesystem::current_path(
        std::filesystem::path(SamplePluginPath("generator")).parent_path());
    // The current folder is restored before the assertion, so a failure cannot leave later tests
    // in the plug-in folder.
    const ToolResult byFile = render("generator.so");
    std::filesystem::current_path(home);
    ASSERT_EQ(byFile.status, 0) << byFile.err;
    // Three frames (0-2) of 16x8 RGBA pixels: 3 * 16 * 8 * 4 = 1536 bytes.
    EXPECT_EQ(byFile.out.size(), 3u * 16 * 8 * 4);

    // The key is found through ULK_PLUGIN_PATH, and the cache goes into the scratch folder; the
    // result must match the render by file byte for byte.
    ScopedVariable path("ULK_PLUGIN_PATH", SamplePluginPath("generator"));
    ScopedVariable cache("ULK_CACHE_DIR", folder.Path("cache"));
    const ToolResult byKey = render("com.ulk.samples.generator");
    ASSERT_EQ(byKey.status, 0) << byKey.err;
    EXPECT_EQ(byKey.out, byFile.out);
    const ToolResult unknown = render("com.ulk.samples.nothing");
    EXPECT_EQ(unknown.status, 1);
    // An unknown key is expected to fail with status 1 and an error that names the variable to
    // set.
    EXPECT_NE(unknown.err.find("ULK_PLUGIN_PATH"), std::string::npos) << unknown.err;
}

TEST(UlkRenderOverHostkit, EffectsWithMemoryRenderTheSameBytesOnAnyNumberOfThreads) {
    const std::string bridge = SamplePluginPath("frei0r-bridge");
    if (access(bridge.c_str(), R_OK) != 0) GTEST_SKIP() << "frei0r bridge not built";
    ScratchFolder folder;
    ScopedVariable frei0r("FREI0R_PATH", "/usr/lib/frei0r-1");
    // The installed baltan's library allocates while it is loaded and never frees it: not a
    // leak of ours, so a sanitizer build's leak check is off for these renders.
    const char* asan = getenv("ASAN_OPTIONS");
    // The leak check is appended to any options already set, so those stay in force.
    ScopedVariable noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    for (const char* model : {"frei0r.baltan", "frei0r.vertigo"}) {
        std::string outputs[2];
        for (int run = 0; run < 2; ++run) {
            // A model is named as the bridge path, a colon and the model name; the first run uses
            // one thread and the second four.
            const ToolResult result = RunTool(ULK_RENDER_PATH,
                                              {bridge + ":" + model, "pattern:32x16", "--frames",
                                               "0-7", "--threads", run == 0 ? "1" : "4", "-o", "-"},
                                              folder.Path(""));
            ASSERT_EQ(result.status, 0) << result.err;
            outputs[run] = result.out;
            if (run == 1) {
                // Only the four-thread run is checked for the note that the effect keeps state
                // between frames.
                EXPECT_NE(result.err.find("keeps state between frames"), std::string::npos)
                    << result.err;
            }
        }
        // Eight frames of 32x16 RGBA pixels: 8 * 32 * 16 * 4 = 16384 bytes.
        EXPECT_EQ(outputs[0].size(), 8u * 32 * 16 * 4) << model;
        // A plain comparison is used because EXPECT_EQ would print both byte strings when they
        // differ.
        EXPECT_TRUE(outputs[0] == outputs[1]) << model << ": --threads 4 differs from --threads 1";
    }
}

}  // namespace
