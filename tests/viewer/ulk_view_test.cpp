// ulk-view end to end: the real viewer in a real X server (Xvfb), driven with xdotool, on
// the crop sample, a test filter and the test pattern; its key files rendered again by
// ulk-render.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "../plugins/validate_faults/validate_faults.h"
#include "../tools/scratch_folder.h"
#include "test_paths.h"
#include "ulk_tools/frame.h"
#include "ulk_tools/image_io.h"
#include "viewer_driver.h"

namespace {

const std::string kViewer = ULK_VIEW_PATH;
const std::string kRender = ULK_RENDER_PATH;
const std::string kCrop = std::string(ULK_PLUGIN_DIR) + "/crop.so";

// Rectangle keys: time, then the four values, each rounded to six decimals.
using Keys = std::vector<std::vector<double>>;

class ViewerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::AssertionResult started = StartXServer(&mServer);
        if (!started) GTEST_SKIP() << "no X server for the viewer: " << started.message();
        setenv("ULK_CACHE_DIR", mFolder.Path("").c_str(), 1);
        // SDL and the X libraries keep memory to the end; the viewer's own faults still show.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }

    // Every test ends with Ctrl+Q: the viewer takes its overlay and effect down cleanly.
    void TearDown() override {
        if (mReports == 0) return;
        ASSERT_TRUE(Xdo({"key", "ctrl+q"}));
        EXPECT_TRUE(WaitViewer(&mViewer, -1, Path("report"), Path("stderr"), &mReport));
    }

    // Starts the viewer on module and a 320x180 pattern in a window whose picture area shows
    // the frame at its own size (340x180 around a 320x180 video rectangle), and checks the
    // first report holds expected.
    void StartViewer(const std::string& module, std::vector<std::string> arguments,
                     const ViewerReport& expected) {
        arguments.insert(arguments.begin(), {kViewer, module, "pattern:320x180", "--window",
                                             "680x252", "--save-keys", Path("keys"), "--screenshot",
                                             Path("shot.png"), "--test-report", Path("report")});
        mViewer.Start(arguments, Path("stderr"));
        Send({}, expected);
        mWindow = mReport["window"];
        mPicture = Numbers(mReport["picture"]);
        mVideo = Numbers(mReport["video"]);
        ASSERT_TRUE(mVideo.size() == 4 && mVideo[2] == 320 && mVideo[3] == 180) << mReport["video"];
    }

    bool Xdo(const std::vector<std::string>& arguments) {
        return RunTool("/usr/bin/xdotool", arguments, mFolder.Path("")).status == 0;
    }

    // Sends the input, waits until the viewer has handled it (F12 asks for a report), then
    // checks the report holds expected.
    void Send(const std::vector<std::string>& input, const ViewerReport& expected = {}) {
        ASSERT_TRUE(input.empty() || Xdo(input));
        ASSERT_TRUE(mReports == 0 || Xdo({"key", "F12"}));
        ASSERT_TRUE(WaitViewer(&mViewer, mReports, Path("report"), Path("stderr"), &mReport));
        ++mReports;
        for (const auto& [name, value] : expected) EXPECT_EQ(mReport[name], value) << name;
    }

    // xdotool's move to the picture point (u, v), in picture units 0..1, then the input then.
    std::vector<std::string> MoveTo(double u, double v, std::vector<std::string> then = {}) const {
        then.insert(then.begin(),
                    {"mousemove", "--window", mWindow,
                     std::to_string(mPicture[0] + mVideo[0] + std::lround(u * mVideo[2])),
                     std::to_string(mPicture[1] + mVideo[1] + std::lround(v * mVideo[3]))});
        return then;
    }

    // Drags with the left button from picture point (u0, v0) to (u1, v1) by way of the middle.
    void Drag(double u0, double v0, double u1, double v1) {
        std::vector<std::string> input = MoveTo(u0, v0, {"mousedown", "1"});
        for (const auto& step :
             {MoveTo((u0 + u1) / 2, (v0 + v1) / 2), MoveTo(u1, v1, {"mouseup", "1"})})
            input.insert(input.end(), step.begin(), step.end());
        Send(input);
    }

    // Ctrl+S, then the rectangle keys ("rect TIME X1,Y1,X2,Y2" lines) of the saved file.
    Keys SaveKeys() {
        Send({"key", "ctrl+s"}, {{"status", "keys saved to " + Path("keys")}});
        std::istringstream in(ReadTextFile(Path("keys")));
        Keys keys;
        for (std::string line; std::getline(in, line);) {
            std::vector<double> key(5);
            if (std::sscanf(line.c_str(), "rect %lf %lf,%lf,%lf,%lf", &key[0], &key[1], &key[2],
                            &key[3], &key[4]) != 5)
                continue;
            for (double& n : key) n = std::round(n * 1e6) / 1e6;
            keys.push_back(key);
        }
        return keys;
    }

    std::string Path(const std::string& name) const { return mFolder.Path(name); }

    ScratchFolder mFolder;
    Child mServer, mViewer;
    ViewerReport mReport;
    int mReports = 0;
    std::string mWindow;
    std::vector<int> mPicture, mVideo;
};

// The crop rectangle starts at 0.1,0.1,0.9,0.9. In Resize mode a corner drag moves that
// corner; the saved keys hold the new rectangle, and ulk-render given those keys renders
// exactly the picture the viewer showed (over black, where the crop left nothing).
TEST_F(ViewerWindow, CornerDragIsSavedAndUlkRenderRendersWhatTheViewerShowed) {
    StartViewer(kCrop, {}, {{"status", ""}, {"mode", "0"}});  // Move
    Send({"key", "m"}, {{"mode", "1"}});                      // Resize
    Drag(0.9, 0.9, 0.75, 0.75);
    EXPECT_EQ(SaveKeys(), (Keys{{0, 0.1, 0.1, 0.75, 0.75}}));

    Send({"key", "o"});  // hide the overlay's outline
    ToolResult render = RunTool(
        kRender, {kCrop, "--keys", Path("keys"), "-o", Path("render.png"), "pattern:320x180"},
        mFolder.Path(""));
    ASSERT_EQ(render.status, 0) << render.err;
    ulk_tools::Frame shot, rendered;
    std::string error;
    ASSERT_TRUE(ulk_tools::ReadImage(Path("shot.png"), &shot, &error)) << error;
    ASSERT_TRUE(ulk_tools::ReadImage(Path("render.png"), &rendered, &error)) << error;
    int differing = 0, kept = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint8_t* r = rendered.Pixel(x, y);
            const uint8_t* s = shot.Pixel(mPicture[0] + mVideo[0] + x, mPicture[1] + mVideo[1] + y);
            kept += r[3] == 255;
            for (int c = 0; c < 3; ++c) differing += s[c] != (r[c] * r[3] + 127) / 255;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(kept, (240 - 32) * (135 - 18));  // x 32..239, y 18..134 are kept
}

// In key mode a Move-mode drag inside the rectangle at the last frame of an 11-frame clip
// moves all of it by the mouse's travel and keys it there (time 1), leaving the default at
// time 0; after a mode switch to Resize and back, a number typed into the first field is
// what that key holds.
TEST_F(ViewerWindow, KeyModeDragAndATypedNumberKeyTheCurrentFrame) {
    StartViewer(kCrop, {"--frames", "0-10", "--key-mode"}, {{"keymode", "1"}});
    Send({"key", "--repeat", "10", "Right"}, {{"frame", "10"}});
    Drag(0.4, 0.4, 0.5, 0.5);
    EXPECT_EQ(SaveKeys(), (Keys{{0, 0.1, 0.1, 0.9, 0.9}, {1, 0.2, 0.2, 1.0, 1.0}}));

    Send({"key", "m", "key", "m"}, {{"mode", "0"}});
    const std::vector<int> field = Numbers(mReport["control rect.x1"]);
    ASSERT_EQ(field.size(), 4u);
    Send({"mousemove", "--window", mWindow, std::to_string(field[0] + field[2] / 2),
          std::to_string(field[1] + field[3] / 2), "click", "1"});  // the field's text selected
    Send({"type", "0.25"});
    EXPECT_EQ(SaveKeys(), (Keys{{0, 0.1, 0.1, 0.9, 0.9}, {1, 0.25, 0.2, 1.0, 1.0}}));
}

// A failed Execute and an exception from the overlay land in the status line, and the
// window carries on: the next frame renders, the next report comes.
TEST_F(ViewerWindow, FailuresGoToTheStatusLineAndTheWindowStays) {
    StartViewer(TestPluginPath("validate_faults") + ":" + std::to_string(kValidateBreakable),
                {"--set", "broken@0=true", "--set", "broken@1=false"},
                {{"status", "Breakable: frame 0: switched to broken"}});
    Send({"key", "Right"}, {{"frame", "1"}, {"status", ""}});
    Send(MoveTo(0.5, 0.5, {"click", "1"}),
         {{"status",
           "overlay mouse down: the plug-in threw: the overlay tripped over its own handle"}});
}

// Inputs the viewer cannot show are refused before any window opens, in ulk-render's words.
TEST(ViewerArguments, UnreadableInputsAreRefusedAsUlkRenderRefusesThem) {
    ScratchFolder folder;
    unsetenv("DISPLAY");  // no window is needed to refuse them
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    for (const std::string& input :
         {folder.Path("missing.png"), folder.Path("shot.####.png"), std::string("pattern:0x9")}) {
        const ToolResult view = RunTool(kViewer, {kCrop, input}, folder.Path(""));
        const ToolResult render =
            RunTool(kRender, {kCrop, "-o", folder.Path("out.png"), input}, folder.Path(""));
        EXPECT_TRUE(view.status != 0 && render.status != 0) << input;
        // ulk-render may add a line pointing to its --help; the reason is the first line.
        EXPECT_EQ(firstLine(view.err), "ulk-view: " + firstLine(render.err.substr(12))) << input;
    }
}

}  // namespace
