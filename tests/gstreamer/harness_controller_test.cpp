// Values that change over time in a GstHarness: GStreamer's controller animates parameters as
// key frames would. (ULK key files and total-frames are shown through gst-launch-1.0.)
#include <gst/check/gstharness.h>
#include <gst/controller/gstdirectcontrolbinding.h>
#include <gst/controller/gstinterpolationcontrolsource.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include "gst_test_environment.h"

namespace {

const int kWidth = 24, kHeight = 10;

// Pushes input at pts and answers the output's pixels (empty on a flow error).
std::vector<uint8_t> Push(GstHarness* harness, const ulk_hostkit::HostFrame& input,
                          GstClockTime pts) {
    GstBuffer* buffer = gst_buffer_new_memdup(input.data, input.rowBytes * kHeight);
    GST_BUFFER_PTS(buffer) = pts;
    GST_BUFFER_DURATION(buffer) = GST_SECOND / 25;
    GstBuffer* out = gst_harness_push_and_pull(harness, buffer);
    if (!out) return {};
    GstMapInfo map;
    gst_buffer_map(out, &map, GST_MAP_READ);
    std::vector<uint8_t> bytes(map.data, map.data + map.size);
    gst_buffer_unmap(out, &map);
    gst_buffer_unref(out);
    return bytes;
}

// Levels rendered directly with gain.
std::vector<uint8_t> LevelsWithGain(const ulk_hostkit::HostFrame& input, double gain) {
    ulk_hostkit::OwnedFrame out;
    std::string error;
    EXPECT_TRUE(gst_test::RenderDirect("com.ulk.samples.levels", {{"gain", 0, gain}}, {input}, {},
                                       &out, &error))
        << error;
    return gst_test::TightBytes(out.View());
}

TEST(HarnessTime, ControllerValuesAnimateLikeKeyFrames) {
    gst_test::InitGstreamerForHarness();
    ulk_hostkit::OwnedFrame input;
    input.Allocate(kWidth, kHeight, ulk_hostkit::PixelFormat{kImgFormatRGBA, 8});
    gst_test::FillFrame(input.View(), 7);
    GstHarness* harness = gst_harness_new("ulk-com-ulk-samples-levels");
    gst_harness_set_src_caps_str(harness,
                                 "video/x-raw,format=RGBA,width=24,height=10,framerate=25/1");

    GstControlSource* source = gst_interpolation_control_source_new();
    g_object_set(source, "mode", GST_INTERPOLATION_MODE_LINEAR, nullptr);
    GstTimedValueControlSource* timed = GST_TIMED_VALUE_CONTROL_SOURCE(source);
    gst_timed_value_control_source_set(timed, 0, 1.0);
    gst_timed_value_control_source_set(timed, GST_SECOND, 3.0);
    gst_object_add_control_binding(
        GST_OBJECT(harness->element),
        gst_direct_control_binding_new_absolute(GST_OBJECT(harness->element), "gain", source));

    for (int half = 0; half <= 2; ++half)  // the gain at 0, 0.5 and 1 second: 1, 2 and 3
        EXPECT_EQ(Push(harness, input.View(), half * GST_SECOND / 2),
                  LevelsWithGain(input.View(), 1.0 + half))
            << half;
    EXPECT_NE(LevelsWithGain(input.View(), 1.0), LevelsWithGain(input.View(), 3.0));
    gst_object_unref(source);
    gst_harness_teardown(harness);
}

}  // namespace
