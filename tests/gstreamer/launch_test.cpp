// The elements in real gst-launch-1.0 pipelines: a filter on a width of 63 in RGB (rows padded
// to 4 bytes), the compositor with two sources against hostkit, the source with num-buffers
// against ulk-render, and a failing frame.
#include <gtest/gtest.h>

#include "gst_test_environment.h"
#include "scratch_folder.h"
#include "tool_runner.h"
#include "ulk_hostkit/host_frame.h"

namespace {

const char* const kLaunch = "/usr/bin/gst-launch-1.0";

class Launch : public ::testing::Test {
  protected:
    void SetUp() override {
        gst_test::UseEnvironment("registry-launch.bin", gst_test::TestSearchPath(), true);
    }

    // Runs the pipeline written as words; the result of gst-launch-1.0.
    ToolResult Run(std::vector<std::string> pipeline) {
        pipeline.insert(pipeline.begin(), "-q");
        return RunTool(kLaunch, pipeline, mFolder.Path(""));
    }
    // Runs the pipeline and expects it to succeed; answers the file it wrote.
    std::string RunToFile(std::vector<std::string> pipeline, const std::string& file) {
        pipeline.insert(pipeline.end(), {"!", "filesink", "location=" + mFolder.Path(file)});
        const ToolResult result = Run(pipeline);
        EXPECT_EQ(result.status, 0) << result.err;
        return ReadTextFile(mFolder.Path(file));
    }

    ScratchFolder mFolder;
};

std::vector<std::string> TestSource(const std::string& pattern, int frames,
                                    const std::string& caps) {
    return {"videotestsrc", "pattern=" + pattern, "num-buffers=" + std::to_string(frames), "!",
            caps};
}

const char* const kRgba64x48 = "video/x-raw,format=RGBA,width=64,height=48,framerate=25/1";

TEST_F(Launch, OddWidthRgbRowsArePaddedAndRenderedInPlace) {
    const char* caps = "video/x-raw,format=RGB,width=63,height=20,framerate=25/1";
    const std::string input = RunToFile(TestSource("smpte", 2, caps), "in.raw");
    std::vector<std::string> pipeline = TestSource("smpte", 2, caps);
    pipeline.insert(pipeline.end(), {"!", "ulk-org-ulk-tests-invert"});
    const std::string output = RunToFile(pipeline, "out.raw");
    // GStreamer pads each RGB row of 189 bytes to 192.
    const size_t stride = 192, rowBytes = 63 * 3;
    ASSERT_EQ(input.size(), 2 * 20 * stride);
    ASSERT_EQ(output.size(), input.size());
    for (size_t row = 0; row < 2 * 20; ++row)
        for (size_t i = 0; i < rowBytes; ++i) {
            const size_t at = row * stride + i;
            ASSERT_EQ(static_cast<uint8_t>(output[at]), 255 - static_cast<uint8_t>(input[at]))
                << "row " << row << " byte " << i;
        }
}

TEST_F(Launch, CompositorTakesTwoSourcesInStep) {
    const std::string a = RunToFile(TestSource("smpte", 3, kRgba64x48), "a.raw");
    const std::string b = RunToFile(TestSource("ball", 3, kRgba64x48), "b.raw");
    std::vector<std::string> pipeline = {"ulk-com-ulk-samples-wipe", "name=w", "progress=0.4"};
    for (const auto& [pattern, pad] : {std::pair{"smpte", "w.sink_0"}, {"ball", "w.sink_1"}}) {
        std::vector<std::string> branch = TestSource(pattern, 3, kRgba64x48);
        pipeline.insert(pipeline.end(), branch.begin(), branch.end());
        pipeline.insert(pipeline.end(), {"!", pad});
    }
    pipeline.insert(pipeline.end(), {"w.", "!", "filesink", "location=" + mFolder.Path("w.raw")});
    const ToolResult result = Run(pipeline);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string mixed = ReadTextFile(mFolder.Path("w.raw"));
    const size_t frameBytes = 64 * 48 * 4;
    ASSERT_EQ(mixed.size(), 3 * frameBytes);
    for (size_t frame = 0; frame < 3; ++frame) {
        const auto view = [&](const std::string& bytes) {
            return ulk_hostkit::HostFrame{
                const_cast<char*>(bytes.data() + frame * frameBytes), 64, 48, 64 * 4, {}};
        };
        ulk_hostkit::FrameContext context;
        context.frame = static_cast<int>(frame);
        ulk_hostkit::OwnedFrame expected;
        std::string error;
        ASSERT_TRUE(gst_test::RenderDirect("com.ulk.samples.wipe", {{"progress", 0, 0.4}},
                                           {view(a), view(b)}, context, &expected, &error))
            << error;
        EXPECT_EQ(gst_test::TightBytes(view(mixed)), gst_test::TightBytes(expected.View()))
            << "frame " << frame;
    }
}

TEST_F(Launch, SourceMakesNumBuffersFramesAsUlkRenderDoes) {
    const std::string frames =
        RunToFile({"ulk-com-ulk-samples-generator", "num-buffers=3", "pattern=checkerboard",
                   "cell-size=6", "!", "video/x-raw,format=RGBA,width=32,height=24,framerate=25/1"},
                  "gen.raw");
    const ToolResult render =
        RunTool(ULK_RENDER,
                {gst_test::SampleModule("generator"), "--size", "32x24", "--frames", "0-2", "--set",
                 "pattern=Checkerboard", "--set", "cell_size=6", "-q", "--raw", "32x24", "-o", "-"},
                mFolder.Path(""));
    ASSERT_EQ(render.status, 0) << render.err;
    ASSERT_EQ(frames.size(), 3u * 32 * 24 * 4);
    ASSERT_EQ(render.out.size(), frames.size());
    EXPECT_TRUE(frames == render.out)
        << "the source's frames differ from ulk-render's, first at byte "
        << std::mismatch(frames.begin(), frames.end(), render.out.begin()).first - frames.begin();
}

TEST_F(Launch, FailingFrameStopsThePipelineWithItsError) {
    std::vector<std::string> pipeline = TestSource("smpte", 5, kRgba64x48);
    pipeline.insert(pipeline.end(),
                    {"!", "ulk-org-ulk-tests-fail-at", "fail-frame=3", "!", "fakesink"});
    const ToolResult result = Run(pipeline);
    EXPECT_NE(result.status, 0);
    const std::string all = result.out + result.err;
    EXPECT_NE(all.find("the disk of frames ran dry"), std::string::npos) << all;
    EXPECT_NE(all.find("frame 3"), std::string::npos) << all;
}

}  // namespace
