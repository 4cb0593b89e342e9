// gst-inspect-1.0 over the plug-in: an element's page shows its parameters as controllable
// properties with their ranges, and a module that crashes while it is described costs only
// its own elements: the others are still listed. (The launch and harness tests make every
// element by name.)
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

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

TEST(Inspect, CrashingModuleLeavesTheOtherElementsUsable) {
    gst_test::UseEnvironment(
        "registry-crash.bin",
        gst_test::TestSearchPath() + ":" + gst_test::TestModule("hostkit_probe"), true);
    setenv("ULK_TEST_DESCRIBE_FAULT", "crash", 1);  // the hostkit probe's fault
    ScratchFolder folder;
    // A registry and a ULK cache of its own: the crashing module is described afresh while
    // GStreamer scans.
    std::remove((std::string(ULK_GST_SCRATCH) + "/registry-crash.bin").c_str());
    setenv("ULK_CACHE_DIR", folder.Path("").c_str(), 1);
    const ToolResult listing = RunTool(kInspect, {"ulk"}, folder.Path(""));
    ASSERT_EQ(listing.status, 0) << listing.err;
    EXPECT_NE(listing.out.find("ulk-com-ulk-samples-levels"), std::string::npos) << listing.out;
    EXPECT_NE(listing.err.find("hostkit_probe.so"), std::string::npos) << listing.err;
}

}  // namespace
