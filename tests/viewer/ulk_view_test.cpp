// ulk-view end to end: the real viewer in a real X server (Xvfb), driven with xdotool, on
// the crop sample and the test pattern; its key files rendered again by ulk-render.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "../tools/scratch_folder.h"
#include "../tools/tool_runner.h"
#include "ulk_tools/frame.h"
#include "ulk_tools/image_io.h"
#include "viewer_driver.h"

namespace {

const std::string kViewer = ULK_VIEW_PATH;
const std::string kRender = ULK_RENDER_PATH;
const std::string kCrop = std::string(ULK_PLUGIN_DIR) + "/crop.so";
const std::string kFaults = std::string(ULK_TEST_PLUGIN_DIR) + "/viewer_faults.so";

// The rectangle keys of a key file ("rect TIME X1,Y1,X2,Y2" lines): time, then the four.
std::vector<std::vector<double>> RectKeys(const std::string& keyFile) {
    std::istringstream in(ReadTextFile(keyFile));
    std::string line;
    std::vector<std::vector<double>> keys;
    while (std::getline(in, line)) {
        std::vector<double> key(5);
        if (std::sscanf(line.c_str(), "rect %lf %lf,%lf,%lf,%lf", &key[0], &key[1], &key[2],
                        &key[3], &key[4]) == 5)
            keys.push_back(key);
    }
    return keys;
}

// The rectangle of the one key at time 0; empty when the file holds other rectangle keys.
std::vector<double> RectKey(const std::string& keyFile) {
    const std::vector<std::vector<double>> keys = RectKeys(keyFile);
    if (keys.size() != 1 || keys[0][0] != 0) return {};
    return {keys[0].begin() + 1, keys[0].end()};
}

void ExpectRect(const std::vector<double>& actual, std::vector<double> expected) {
    ASSERT_EQ(actual.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "channel " << i;
}

class ViewerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!mServer.Start(&why)) GTEST_SKIP() << "no X server for the viewer: " << why;
        setenv("ULK_CACHE_DIR", mFolder.Path("").c_str(), 1);
        // SDL and the X libraries keep memory to the end; the viewer's own faults still show.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }

    // Every test ends with Ctrl+Q: the viewer takes its overlay and effect down cleanly.
    void TearDown() override {
        if (mReports == 0) return;
        ASSERT_TRUE(ViewerProcess::Xdo({"key", "ctrl+q"}));
        std::string why;
        EXPECT_TRUE(mViewer.WaitExit(&why)) << why;
    }

    // Starts the viewer on module and a 320x180 pattern in a window whose picture area shows
    // the frame at its own size (340x180 around a 320x180 video rectangle).
    void StartViewer(const std::string& module, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {kViewer,
                                              module,
                                              "pattern:320x180",
                                              "--window",
                                              "680x252",
                                              "--save-keys",
                                              Keys(),
                                              "--screenshot",
                                              mFolder.Path("shot.png"),
                                              "--test-report",
                                              mFolder.Path("report.txt")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ASSERT_TRUE(
            mViewer.Start(arguments, mFolder.Path("report.txt"), mFolder.Path("stderr.txt")));
        Sync();
        mWindow = mReport.values["window"];
        mPicture = mReport.Rect("picture");
        mVideo = mReport.Rect("video");
        ASSERT_EQ(mVideo[2], 320);
        ASSERT_EQ(mVideo[3], 180);
    }

    void StartCrop() {
        StartViewer(kCrop);
        ASSERT_EQ(mReport.values["status"], "");
    }

    // Waits until the viewer has handled everything sent so far (F12 asks for a report).
    void Sync() {
        if (mReports > 0) {
            ASSERT_TRUE(ViewerProcess::Xdo({"key", "F12"}));
        }
        std::string why;
        ASSERT_TRUE(mViewer.WaitReport(mReports, &mReport, &why)) << why;
        ++mReports;
    }

    // Window x and y of the picture point (u, v), in picture units 0..1.
    std::string X(double u) const {
        return std::to_string(mPicture[0] + mVideo[0] +
                              static_cast<int>(std::lround(u * mVideo[2])));
    }
    std::string Y(double v) const {
        return std::to_string(mPicture[1] + mVideo[1] +
                              static_cast<int>(std::lround(v * mVideo[3])));
    }

    // Drags with the left button from picture point (u0, v0) to (u1, v1).
    void Drag(double u0, double v0, double u1, double v1) {
        ASSERT_TRUE(ViewerProcess::Xdo({"mousemove", "--window", mWindow, X(u0), Y(v0), "mousedown",
                                        "1", "mousemove", "--window", mWindow, X((u0 + u1) / 2),
                                        Y((v0 + v1) / 2), "mousemove", "--window", mWindow, X(u1),
                                        Y(v1), "mouseup", "1"}));
    }

    void SaveKeys() {
        ASSERT_TRUE(ViewerProcess::Xdo({"key", "ctrl+s"}));
        Sync();
        EXPECT_EQ(mReport.values["status"], "keys saved to " + Keys());
    }

    std::string Keys() const { return mFolder.Path("keys.txt"); }

    ScratchFolder mFolder;
    XServer mServer;
    ViewerProcess mViewer;
    ViewerReport mReport;
    int mReports = 0;
    std::string mWindow;
    std::vector<int> mPicture, mVideo;
};

// The crop rectangle starts at 0.1,0.1,0.9,0.9. In Resize mode a corner drag moves that
// corner; the saved keys hold the new rectangle, and ulk-render given those keys renders
// exactly the picture the viewer showed (over black, where the crop left nothing).
TEST_F(ViewerWindow, CornerDragIsSavedAndUlkRenderRendersWhatTheViewerShowed) {
    StartCrop();
    ASSERT_EQ(mReport.Number("mode"), 0);  // Move
    ASSERT_TRUE(ViewerProcess::Xdo({"key", "m"}));
    Sync();
    ASSERT_EQ(mReport.Number("mode"), 1);  // Resize
    Drag(0.9, 0.9, 0.75, 0.75);
    SaveKeys();
    ExpectRect(RectKey(Keys()), {0.1, 0.1, 0.75, 0.75});

    ASSERT_TRUE(ViewerProcess::Xdo({"key", "o"}));  // hide the overlay's outline
    Sync();
    ToolResult render = RunTool(
        kRender, {kCrop, "--keys", Keys(), "-o", mFolder.Path("render.png"), "pattern:320x180"},
        mFolder.Path(""));
    ASSERT_EQ(render.status, 0) << render.err;
    ulk_tools::Frame shot, rendered;
    std::string error;
    ASSERT_TRUE(ulk_tools::ReadImage(mFolder.Path("shot.png"), &shot, &error)) << error;
    ASSERT_TRUE(ulk_tools::ReadImage(mFolder.Path("render.png"), &rendered, &error)) << error;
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

// In Move mode a drag inside the rectangle moves all of it by the mouse's travel; after a
// mode switch to Resize and back, a number typed into its first field is what the file holds.
TEST_F(ViewerWindow, MoveModeDragAndATypedNumberAreSaved) {
    StartCrop();
    Drag(0.4, 0.4, 0.5, 0.5);
    SaveKeys();
    ExpectRect(RectKey(Keys()), {0.2, 0.2, 1.0, 1.0});
    ASSERT_TRUE(ViewerProcess::Xdo({"key", "m", "key", "m"}));
    Sync();
    EXPECT_EQ(mReport.Number("mode"), 0);
    ASSERT_TRUE(mReport.controls.count("rect.x1"));
    const std::vector<int> field = mReport.controls["rect.x1"];
    ASSERT_TRUE(ViewerProcess::Xdo({"mousemove", "--window", mWindow,
                                    std::to_string(field[0] + field[2] / 2),
                                    std::to_string(field[1] + field[3] / 2), "click", "1"}));
    Sync();  // the field is being edited, its text selected
    ASSERT_TRUE(ViewerProcess::Xdo({"type", "0.25"}));
    Sync();
    SaveKeys();
    ExpectRect(RectKey(Keys()), {0.25, 0.2, 1.0, 1.0});
}

// In key mode a drag at the last frame of an 11-frame clip keys the rectangle there (time 1)
// and leaves the default at time 0.
TEST_F(ViewerWindow, KeyModeDragKeysTheCurrentFrame) {
    StartViewer(kCrop, {"--frames", "0-10", "--key-mode"});
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(ViewerProcess::Xdo({"key", "Right"}));
    Sync();
    ASSERT_EQ(mReport.Number("frame"), 10);
    Drag(0.4, 0.4, 0.5, 0.5);
    SaveKeys();
    const std::vector<std::vector<double>> keys = RectKeys(Keys());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0][0], 0.0);
    ExpectRect({keys[0].begin() + 1, keys[0].end()}, {0.1, 0.1, 0.9, 0.9});
    EXPECT_EQ(keys[1][0], 1.0);
    ExpectRect({keys[1].begin() + 1, keys[1].end()}, {0.2, 0.2, 1.0, 1.0});
}

// A failed Execute and an exception from the overlay land in the status line, and the
// window carries on: the next frame renders, the next report comes.
TEST_F(ViewerWindow, FailuresGoToTheStatusLineAndTheWindowStays) {
    StartViewer(kFaults, {"--set", "broken@0=true", "--set", "broken@1=false"});
    EXPECT_EQ(mReport.values["status"], "Viewer Faults: frame 0: switched to broken");
    ASSERT_TRUE(ViewerProcess::Xdo({"key", "Right"}));
    Sync();
    EXPECT_EQ(mReport.Number("frame"), 1);
    EXPECT_EQ(mReport.values["status"], "");
    ASSERT_TRUE(
        ViewerProcess::Xdo({"mousemove", "--window", mWindow, X(0.5), Y(0.5), "click", "1"}));
    Sync();
    EXPECT_EQ(mReport.values["status"],
              "overlay mouse down: the plug-in threw: the overlay tripped over its own handle");
}

// Inputs the viewer cannot show are refused before any window opens, in ulk-render's words.
TEST(ViewerArguments, UnreadableInputsAreRefusedAsUlkRenderRefusesThem) {
    ScratchFolder folder;
    unsetenv("DISPLAY");  // no window is needed to refuse them
    const std::vector<std::string> inputs = {folder.Path("missing.png"),
                                             folder.Path("shot.####.png"), "pattern:0x9"};
    for (const std::string& input : inputs) {
        const ToolResult view = RunTool(kViewer, {kCrop, input}, folder.Path(""));
        const ToolResult render =
            RunTool(kRender, {kCrop, "-o", folder.Path("out.png"), input}, folder.Path(""));
        ASSERT_NE(view.status, 0) << input;
        ASSERT_NE(render.status, 0) << input;
        ASSERT_EQ(view.err.rfind("ulk-view: ", 0), 0u) << view.err;
        // ulk-render may add a line pointing to its --help; the reason is the first line.
        const auto firstLine = [](const std::string& text) {
            return text.substr(0, text.find('\n'));
        };
        EXPECT_EQ(firstLine(view.err.substr(10)), firstLine(render.err.substr(12))) << input;
    }
}

}  // namespace
