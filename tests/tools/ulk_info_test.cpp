// ulk-info run as a program: its JSON read back and checked against what the modules define.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

bool HasFormat(const json& model, const std::string& name, int depth) {
    for (const json& format : model["formats"])
        if (format["format"] == name && format["bit_depth"] == depth) return true;
    return false;
}

TEST(UlkInfo, DescribesTheSamplePluginsAsJson) {
    if (access(SamplePluginPath("levels").c_str(), R_OK) != 0)
        GTEST_SKIP() << "sample plug-ins not built";
    // The samples by name: the folder also holds the frei0r bridge, whose
    // installed effects are not ours to describe here.
    std::vector<std::string> args = {"--json"};
    for (const char* sample : {"levels", "blur", "wipe", "generator", "crop"})
        args.push_back(SamplePluginPath(sample));
    const ToolResult result = RunInfo(args);
    ASSERT_EQ(result.status, 0) << result.err;
    const json doc = json::parse(result.out);
    std::map<std::string, json> byName;
    ASSERT_EQ(doc["modules"].size(), 5u);
    for (const json& module : doc["modules"]) {
        EXPECT_TRUE(module["ok"].get<bool>()) << module.dump();
        ASSERT_EQ(module["models"].size(), 1u) << module["path"];
        byName[module["models"][0]["name"].get<std::string>()] = module["models"][0];
    }
    ASSERT_EQ(byName.size(), 5u);
    EXPECT_TRUE(HasFormat(byName["Levels"], "RGBA", 8));
    EXPECT_TRUE(HasFormat(byName["Levels"], "BGRA", 16));
    EXPECT_EQ(byName["Wipe"]["inputs"].size(), 2u);
    // Model fields, then parameter fields ("" names the model itself).
    const struct {
        const char *model, *parameter, *pointer;
        json expected;
    } fields[] = {
        {"Levels", "", "/type", "Filter"},
        {"Levels", "", "/identifier", "com.ulk.samples.levels"},
        {"Levels", "", "/interface_version", 1.0},
        {"Levels", "", "/inputs/0/id", "input"},
        {"Levels", "", "/has_overlay", false},
        {"Levels", "gain", "/kind", "Number"},
        {"Levels", "gain", "/default", "1"},
        {"Levels", "gain", "/maximum", 4.0},
        {"Levels", "channels", "/default", "RGB"},
        {"Levels", "channels", "/items/4", "Alpha"},
        {"Levels", "tint", "/default", "1,1,1"},
        {"Levels", "tint", "/channels/0/id", "red"},
        {"Wipe", "", "/type", "Compositor"},
        {"Generator", "", "/inputs", json::array()},
        {"Generator", "text", "/group", "text_group"},
        {"Crop", "", "/has_overlay", true},
    };
    for (const auto& field : fields) {
        const json* parameter = *field.parameter ? FindParameter(byName[field.model], field.parameter)
                                                 : &byName[field.model];
        ASSERT_NE(parameter, nullptr) << field.parameter;
        EXPECT_EQ(parameter->value(json::json_pointer(field.pointer), json()), field.expected)
            << field.model << " " << field.parameter << field.pointer;
    }
}

TEST(UlkInfo, ReportsFailuresAndGoesOn) {
    // A module with failing models, one that does not exist, and a good one after them.
    const ToolResult result = RunInfo({"--json", TestPluginPath("model_faults"),
                                       "/nonexistent/module.so", TestPluginPath("effects")});
    EXPECT_EQ(result.status, 1);
    const json modules = json::parse(result.out)["modules"];
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_FALSE(modules[0]["ok"].get<bool>());
    // Model 4 records its own text; model 13 is a working filter.
    EXPECT_EQ(modules[0]["models"][4]["error"], "no licence for this model");
    EXPECT_EQ(modules[0]["models"][13].count("error"), 0u);
    EXPECT_EQ(modules[0]["models"][13]["type"], "Filter");
    EXPECT_FALSE(modules[1]["ok"].get<bool>());
    EXPECT_NE(modules[1]["error"].get<std::string>().find("cannot load"), std::string::npos);
    EXPECT_TRUE(modules[2]["ok"].get<bool>());
    // Each failure is also one line on stderr.
    EXPECT_NE(result.err.find("model 4: no licence for this model\n"), std::string::npos);
    EXPECT_NE(result.err.find("model 11: the plug-in threw"), std::string::npos);
}

TEST(UlkInfo, TextOutputFoldersAndUsage) {
    // A folder (with a sub-folder) of two modules. Not the whole test-plugin folder: the
    // probe modules there take their start-up argument for a control block of theirs.
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("sub"));
    std::filesystem::create_symlink(TestPluginPath("effects"), folder.Path("effects.so"));
    std::filesystem::create_symlink(TestPluginPath("model_faults"),
                                    folder.Path("sub/model_faults.so"));
    const ToolResult text = RunInfo({folder.Path("")});
    EXPECT_NE(text.out.find("effects.so\n  model 0: Invert\n"), std::string::npos);
    EXPECT_NE(text.out.find("FAILED: no licence for this model"), std::string::npos);
    EXPECT_EQ(text.status, 1);  // the folder holds model_faults

    EXPECT_EQ(RunInfo({}).status, 2);
    EXPECT_EQ(RunInfo({"--frobnicate", TestPluginPath("effects")}).status, 2);
    const ToolResult help = RunInfo({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: ulk-info"), std::string::npos);
}

}  // namespace
