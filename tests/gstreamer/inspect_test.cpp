// gst-inspect-1.0 over the plug-in: an element's page shows its parameters as controllable
// properties with their ranges. (The launch and harness tests make every element by name; a
// module that crashes while it is described is shown skipped through melt.)
#include <gtest/gtest.h>

#include "gst_test_environment.h"
#include "scratch_folder.h"
#include "tool_runner.h"

namespace {

const char* const kInspect = "/usr/bin/gst-inspect-1.0";

TEST(Inspect, ElementPageShowsControllablePropertiesWithRanges) {
    gst_test::UseEnvironment("registry-launch.bin", gst_test::TestSearchPath(), true);
    ScratchFolder folder;
    const ToolResult result = RunTool(kInspect, {"ulk-com-ulk-samples-levels"}, folder.Path(""));
    ASSERT_EQ(result.status, 0) << result.err;
    // gst-inspect-1.0 aligns its columns with runs of spaces: one space each, here.
    std::string page;
    for (char c : result.out)
        if (c != ' ' || page.empty() || page.back() != ' ') page += c;
    // A property's block: its name and the lines after it.
    const auto block = [&](const std::string& name) {
        const size_t at = page.find("\n " + name + " :");
        if (at == std::string::npos) return std::string();
        return page.substr(at, 400);
    };
    EXPECT_NE(block("gain").find("controllable"), std::string::npos) << page;
    EXPECT_NE(block("gain").find("Double. Range: 0 - 4 Default: 1"), std::string::npos) << page;
    EXPECT_NE(block("invert").find("Boolean"), std::string::npos) << page;
    EXPECT_NE(block("channels").find("(0): rgb - RGB"), std::string::npos) << page;
    EXPECT_NE(page.find("RGBA64_LE"), std::string::npos) << "16-bit caps: " << page;
}

}  // namespace
