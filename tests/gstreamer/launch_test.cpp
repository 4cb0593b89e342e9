// The elements in real gst-launch-1.0 pipelines: each sample filter and the compositor in three
// formats and a filter on a width of 63 in RGB (rows padded to 4 bytes) against hostkit
// rendering the same input frames directly, the source with a key file against ulk-render,
// and a failing frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "gst_test_environment.h"
#include "scratch_folder.h"
#include "test_paths.h"
#include "tool_runner.h"
#include "ulk_hostkit/host_frame.h"

namespace {

using gst_test::NumberValue;

const char* const kLaunch = "/usr/bin/gst-launch-1.0";

class Launch : public ::testing::Test {
  protected:
    void SetUp() override {
        gst_test::UseEnvironment("registry-launch.bin", gst_test::TestSearchPath(), true);
    }

    // Runs the pipeline written as words (quietly) and expects it to succeed; answers the
    // file it wrote.
    std::string RunToFile(std::vector<std::string> pipeline, const std::string& file) {
        pipeline.insert(pipeline.begin(), "-q");
        pipeline.insert(pipeline.end(), {"!", "filesink", "location=" + mFolder.Path(file)});
        const ToolResult result = RunTool(kLaunch, pipeline, mFolder.Path(""));
        EXPECT_EQ(result.status, 0) << result.err;
        return ReadTextFile(mFolder.Path(file));
    }

    ScratchFolder mFolder;
};

struct Format {
    const char* caps;
    ulk_hostkit::PixelFormat pixels;
    int width = 64;
};

const std::vector<Format> kRgbaFormats = {{"RGBA", {kImgFormatRGBA, 8}},
                                          {"BGRA", {kImgFormatBGRA, 8}},
                                          {"RGBA64_LE", {kImgFormatRGBA, 16}}};

// An element with its properties as gst-launch-1.0 words, the same values for hostkit, the
// videotestsrc pattern of each input and the formats to run it in.
struct ElementCase {
    std::string key;
    std::vector<std::string> properties;
    std::vector<NumberValue> values;
    std::vector<std::string> patterns;
    std::vector<Format> formats = kRgbaFormats;
};

void PrintTo(const ElementCase& element, std::ostream* out) {
    *out << element.key;
}

class LaunchElement : public Launch, public ::testing::WithParamInterface<ElementCase> {
  protected:
    // Runs the element on its videotestsrc inputs in caps, each captured through a tee into
    // the file inN on its way in; answers the element's output.
    std::string RunElement(const std::string& caps, int frames) {
        const ElementCase& element = GetParam();
        std::string name = "ulk-" + element.key;
        std::replace(name.begin(), name.end(), '.', '-');
        std::vector<std::string> pipeline = {name, "name=e"};
        pipeline.insert(pipeline.end(), element.properties.begin(), element.properties.end());
        for (size_t i = 0; i < element.patterns.size(); ++i) {
            const std::string n = std::to_string(i);
            pipeline.insert(pipeline.end(),
                            {"videotestsrc", "pattern=" + element.patterns[i],
                             "num-buffers=" + std::to_string(frames), "!", caps, "!", "tee",
                             "name=t" + n, "!", "queue", "!",
                             element.patterns.size() == 1 ? "e.sink" : "e.sink_" + n, "t" + n + ".",
                             "!", "queue", "!", "filesink", "location=" + mFolder.Path("in" + n)});
        }
        pipeline.push_back("e.");
        return RunToFile(pipeline, "out");
    }
};

// Every output frame equals hostkit's direct render of the input frames that went in. In RGB,
// GStreamer pads each row of 189 bytes to 192: the element must follow its stride.
TEST_P(LaunchElement, RendersAsHostkitDoesInEachFormat) {
    const ElementCase& element = GetParam();
    const int height = 48, frames = 2;
    for (const Format& format : element.formats) {
        SCOPED_TRACE(format.caps);
        const std::string output =
            RunElement(std::string("video/x-raw,format=") + format.caps +
                           ",width=" + std::to_string(format.width) + ",height=48,framerate=25/1",
                       frames);
        const size_t stride =
            (format.width * ulk_hostkit::BytesPerPixel(format.pixels) + 3) / 4 * 4;
        const size_t frameBytes = stride * height;
        ASSERT_EQ(output.size(), frames * frameBytes);
        std::vector<std::string> inputs;
        for (size_t i = 0; i < element.patterns.size(); ++i)
            inputs.push_back(ReadTextFile(mFolder.Path("in" + std::to_string(i))));
        for (int frame = 0; frame < frames; ++frame) {
            const auto view = [&](const std::string& bytes) {
                return ulk_hostkit::HostFrame{const_cast<char*>(bytes.data() + frame * frameBytes),
                                              format.width, height, stride, format.pixels};
            };
            std::vector<ulk_hostkit::HostFrame> in;
            for (const std::string& bytes : inputs) in.push_back(view(bytes));
            ulk_hostkit::FrameContext context;
            context.frame = frame;
            ulk_hostkit::OwnedFrame expected;
            std::string error;
            ASSERT_TRUE(
                gst_test::RenderDirect(element.key, element.values, in, context, &expected, &error))
                << error;
            EXPECT_EQ(gst_test::TightBytes(view(output)), gst_test::TightBytes(expected.View()))
                << "frame " << frame;
        }
    }
}

// Properties are the parameter ids, compound ones by channel (tint-red, rect-x1). Settings that
// change nothing: levels skips the frame, blur copies it. Tests are named by model and properties.
INSTANTIATE_TEST_SUITE_P(
    Elements, LaunchElement,
    ::testing::Values(
        ElementCase{"com.ulk.samples.levels",
                    {"gain=1.5", "tint-red=0.5"},
                    {{"gain", 0, 1.5}, {"tint", 0, 0.5}},
                    {"smpte"}},
        ElementCase{"com.ulk.samples.blur", {"radius=2.5"}, {{"radius", 0, 2.5}}, {"smpte"}},
        ElementCase{"com.ulk.samples.crop",
                    {"rect-x1=0.25", "rect-y2=0.75"},
                    {{"rect", 0, 0.25}, {"rect", 3, 0.75}},
                    {"colors"}},
        ElementCase{
            "com.ulk.samples.wipe", {"progress=0.4"}, {{"progress", 0, 0.4}}, {"smpte", "ball"}},
        ElementCase{"com.ulk.samples.levels", {}, {}, {"smpte"}},
        ElementCase{"com.ulk.samples.blur", {"radius=0"}, {{"radius", 0, 0.0}}, {"smpte"}},
        ElementCase{"org.ulk.tests.invert", {}, {}, {"smpte"}, {{"RGB", {kImgFormatRGB, 8}, 63}}}),
    [](const ::testing::TestParamInfo<ElementCase>& info) {
        std::string name = info.param.key.substr(info.param.key.rfind('.') + 1);
        for (const std::string& property : info.param.properties) name += "_" + property;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// A key file's times are read on the clip length total-frames names (frame 2 of 6 lies at
// 0.4, past the key at 0.3), not on num-buffers (where frame 1 of 3 would).
TEST_F(Launch, SourceWithKeyFileMakesNumBuffersFramesAsUlkRenderDoes) {
    const std::string keys = mFolder.Path("cells.keys");
    std::ofstream(keys) << "cell_size 0 4\ncell_size 0.3 12\n";
    const std::string frames = RunToFile(
        {"ulk-com-ulk-samples-generator", "num-buffers=3", "pattern=checkerboard", "keys=" + keys,
         "total-frames=6", "!", "video/x-raw,format=RGBA,width=32,height=24,framerate=25/1"},
        "gen.raw");
    const ToolResult render = RunTool(
        ULK_RENDER,
        {SamplePluginPath("generator"), "--size", "32x24", "--frames", "0-2", "--total-frames", "6",
         "--set", "pattern=Checkerboard", "--keys", keys, "-q", "--raw", "32x24", "-o", "-"},
        mFolder.Path(""));
    ASSERT_EQ(render.status, 0) << render.err;
    const size_t frame = 32 * 24 * 4;
    ASSERT_EQ(render.out.size(), 3 * frame);
    EXPECT_TRUE(frames == render.out)
        << "the source's frames differ from ulk-render's, first at byte "
        << std::mismatch(frames.begin(), frames.end(), render.out.begin(), render.out.end()).first -
               frames.begin();
    EXPECT_NE(frames.substr(frame, frame), frames.substr(2 * frame, frame)) << "keys unread";
}

TEST_F(Launch, FailingFrameStopsThePipelineWithItsError) {
    const ToolResult result =
        RunTool(kLaunch,
                {"-q", "videotestsrc", "num-buffers=5", "!", "video/x-raw,format=RGBA", "!",
                 "ulk-org-ulk-tests-fail-at", "fail-frame=3", "!", "fakesink"},
                mFolder.Path(""));
    EXPECT_NE(result.status, 0);
    const std::string all = result.out + result.err;
    EXPECT_NE(all.find("the disk of frames ran dry"), std::string::npos) << all;
    EXPECT_NE(all.find("frame 3"), std::string::npos) << all;
}

}  // namespace
