// Values that change over time in a GstHarness: GStreamer's controller animates parameters as
// key frames would. (ULK key files and total-frames are shown through gst-launch-1.0, and the
// elements' pixels against hostkit's own renders.)
#include <gst/check/gstharness.h>
#include <gst/controller/gstdirectcontrolbinding.h>
#include <gst/controller/gstinterpolationcontrolsource.h>
#include <gtest/gtest.h>

#include "gst_test_environment.h"

namespace {

// Pushes input at pts and answers the output's pixels (empty on a flow error).
std::vector<uint8_t> Push(GstHarness* harness, const std::vector<uint8_t>& input,
                          GstClockTime pts) {
    GstBuffer* buffer = gst_buffer_new_memdup(input.data(), input.size());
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

// The gain animated from 1 at 0 s to 3 at 1 s is 1, 2 and 3 at 0, 0.5 and 1 s: each frame comes
// out as it does with that gain set for the whole clip.
TEST(HarnessTime, ControllerValuesAnimateLikeKeyFrames) {
    gst_test::InitGstreamerForHarness();
    std::vector<uint8_t> input(24 * 10 * 4);
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(i * 37 % 251);
    GstHarness* animated = gst_harness_new("ulk-com-ulk-samples-levels");
    GstHarness* fixed = gst_harness_new("ulk-com-ulk-samples-levels");
    for (GstHarness* harness : {animated, fixed})
        gst_harness_set_src_caps_str(harness,
                                     "video/x-raw,format=RGBA,width=24,height=10,framerate=25/1");
    GstControlSource* source = gst_interpolation_control_source_new();
    g_object_set(source, "mode", GST_INTERPOLATION_MODE_LINEAR, nullptr);
    GstTimedValueControlSource* timed = GST_TIMED_VALUE_CONTROL_SOURCE(source);
    gst_timed_value_control_source_set(timed, 0, 1.0);
    gst_timed_value_control_source_set(timed, GST_SECOND, 3.0);
    gst_object_add_control_binding(
        GST_OBJECT(animated->element),
        gst_direct_control_binding_new_absolute(GST_OBJECT(animated->element), "gain", source));

    for (int half = 0; half <= 2; ++half) {
        const GstClockTime pts = half * GST_SECOND / 2;
        g_object_set(fixed->element, "gain", 1.0 + half, nullptr);
        const std::vector<uint8_t> expected = Push(fixed, input, pts);
        EXPECT_EQ(Push(animated, input, pts), expected) << half;
        EXPECT_EQ(expected == input, half == 0) << "gain " << 1.0 + half;
    }
    gst_object_unref(source);
    gst_harness_teardown(animated);
    gst_harness_teardown(fixed);
}

}  // namespace
