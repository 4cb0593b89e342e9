// Values that change over time in a GstHarness: GStreamer's controller and ULK key files
// animate parameters as key frames would.
#include <gst/check/gstharness.h>
#include <gst/controller/gstdirectcontrolbinding.h>
#include <gst/controller/gstinterpolationcontrolsource.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <fstream>

#include "gst_test_environment.h"
#include "scratch_folder.h"
#include "ulk_hostkit/key_file.h"

namespace {

const int kWidth = 24, kHeight = 10;

class HarnessTime : public ::testing::Test {
  protected:
    void SetUp() override {
        gst_test::InitGstreamerForHarness();
        mInput.Allocate(kWidth, kHeight, ulk_hostkit::PixelFormat{kImgFormatRGBA, 8});
        gst_test::FillFrame(mInput.View(), 7);
        mHarness = gst_harness_new("ulk-com-ulk-samples-levels");
        gst_harness_set_src_caps_str(mHarness,
                                     "video/x-raw,format=RGBA,width=24,height=10,framerate=25/1");
    }
    void TearDown() override { gst_harness_teardown(mHarness); }

    // Pushes the test frame at pts and answers the output's pixels (empty on a flow error).
    std::vector<uint8_t> Push(GstClockTime pts) {
        GstBuffer* buffer =
            gst_buffer_new_memdup(mInput.View().data, mInput.View().rowBytes * kHeight);
        GST_BUFFER_PTS(buffer) = pts;
        GST_BUFFER_DURATION(buffer) = GST_SECOND / 25;
        GstBuffer* out = gst_harness_push_and_pull(mHarness, buffer);
        if (!out) return {};
        GstMapInfo map;
        gst_buffer_map(out, &map, GST_MAP_READ);
        std::vector<uint8_t> bytes(map.data, map.data + map.size);
        gst_buffer_unmap(out, &map);
        gst_buffer_unref(out);
        return bytes;
    }

    // Levels rendered directly with gain, in the context given.
    std::vector<uint8_t> LevelsWithGain(double gain,
                                        const ulk_hostkit::FrameContext& context = {}) {
        ulk_hostkit::OwnedFrame out;
        std::string error;
        EXPECT_TRUE(gst_test::RenderDirect("com.ulk.samples.levels", {{"gain", 0, gain}},
                                           {mInput.View()}, context, &out, &error))
            << error;
        return gst_test::TightBytes(out.View());
    }

    ulk_hostkit::OwnedFrame mInput;
    GstHarness* mHarness = nullptr;
};

TEST_F(HarnessTime, ControllerValuesAnimateLikeKeyFrames) {
    GstControlSource* source = gst_interpolation_control_source_new();
    g_object_set(source, "mode", GST_INTERPOLATION_MODE_LINEAR, nullptr);
    GstTimedValueControlSource* timed = GST_TIMED_VALUE_CONTROL_SOURCE(source);
    gst_timed_value_control_source_set(timed, 0, 1.0);
    gst_timed_value_control_source_set(timed, GST_SECOND, 3.0);
    gst_object_add_control_binding(
        GST_OBJECT(mHarness->element),
        gst_direct_control_binding_new_absolute(GST_OBJECT(mHarness->element), "gain", source));

    for (int half = 0; half <= 2; ++half)  // the gain at 0, 0.5 and 1 second: 1, 2 and 3
        EXPECT_EQ(Push(half * GST_SECOND / 2), LevelsWithGain(1.0 + half)) << half;
    gst_object_unref(source);
    EXPECT_NE(LevelsWithGain(1.0), LevelsWithGain(3.0));
}

TEST_F(HarnessTime, KeyFileTimesFollowTotalFrames) {
    ScratchFolder folder;
    const std::string keys = folder.Path("gain.keys");
    std::ofstream(keys) << "# gain from 1 to 3 over the clip\ngain 0 1\ngain 1 3\n";
    // Five frames: frame 2 lies half way, where the gain is 2.
    g_object_set(mHarness->element, "keys", keys.c_str(), "total-frames", 5, nullptr);
    ulk_hostkit::FrameContext context;
    context.frame = 2;
    context.totalFrames = 5;
    EXPECT_EQ(Push(0), gst_test::TightBytes(mInput.View()));
    EXPECT_EQ(Push(2 * GST_SECOND / 25), LevelsWithGain(2.0, context));

    // The harness knows no duration: without total-frames the clip's length is unknown and
    // the effect stays at the time 0, where the gain is 1.
    g_object_set(mHarness->element, "total-frames", 0, nullptr);
    EXPECT_EQ(Push(2 * GST_SECOND / 25), gst_test::TightBytes(mInput.View()));
}

}  // namespace
