// Each sample filter in a GstHarness, fed buffers whose rows are padded: the output must
// equal what hostkit renders directly from the same frame with the same values, in every
// format the samples take, in place or not as the model says.
#include <gst/check/gstharness.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include "gst_test_environment.h"

namespace {

using gst_test::NumberValue;

// A property of the element and the value it stands for.
struct PropertyValue {
    // property is the element's GObject property name, and value is the same setting as hostkit
    // sees it. For example, "tint-green" stands for channel 1 of parameter tint.
    const char* property;
    NumberValue value;
};

struct FilterCase {
    const char* key;
    std::vector<PropertyValue> values;
    // Whether the element writes into the incoming buffer, which the test detects by the output
    // keeping the input's padded stride.
    bool inPlace;
    bool identity = false;  ///< the values change nothing
};

// Names the case by its model in test listings.
void PrintTo(const FilterCase& filter, std::ostream* out) { *out << filter.key; }

std::string ElementOf(const std::string& key) {
    std::string name = "ulk-";
    // Letters are lowercased and every other non-alphanumeric character becomes '-', so
    // "com.ulk.samples.levels" gives "ulk-com-ulk-samples-levels".
    for (char c : key) name += g_ascii_isalnum(c) ? g_ascii_tolower(c) : '-';
    return name;
}

// A harness on the element of key with values set and caps of format at width x height.
GstHarness* MakeHarness(const std::string& key, const std::vector<PropertyValue>& values,
                        const char* format, int width, int height) {
    GstHarness* harness = gst_harness_new(ElementOf(key).c_str());
    for (const PropertyValue& value : values)
        g_object_set(harness->element, value.property, value.value.value, nullptr);
    gchar* caps = g_strdup_printf("video/x-raw,format=%s,width=%d,height=%d,framerate=25/1", format,
                                  width, height);
    gst_harness_set_src_caps_str(harness, caps);
    g_free(caps);
    return harness;
}

// A buffer of info's format whose rows are padding bytes longer than they need be.
GstBuffer* PaddedBuffer(const GstVideoInfo& info, int padding, uint32_t seed,
                        ulk_hostkit::HostFrame* view) {
    // Pixel stride times width plus padding: RGBA at width 37 with padding 12 gives 4 * 37 + 12 =
    // 160 bytes per row, and 160 * 21 rows make a 3360-byte buffer.
    const gint stride =
        GST_VIDEO_INFO_COMP_PSTRIDE(&info, 0) * GST_VIDEO_INFO_WIDTH(&info) + padding;
    const gsize size = static_cast<gsize>(stride) * GST_VIDEO_INFO_HEIGHT(&info);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
    gsize offset[GST_VIDEO_MAX_PLANES] = {0};
    // One plane at offset 0, so only the first stride is set.
    gint strides[GST_VIDEO_MAX_PLANES] = {stride};
    // The video meta carries the padded stride on the buffer, so an element that reads it finds
    // rows 160 bytes apart rather than the packed stride the caps describe.
    gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_INFO_FORMAT(&info),
                                   GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info), 1,
                                   offset, strides);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    const GstVideoFormat format = GST_VIDEO_INFO_FORMAT(&info);
    *view = {map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
             static_cast<size_t>(stride),
             {format == GST_VIDEO_FORMAT_BGRA ? kImgFormatBGRA : kImgFormatRGBA,
              format == GST_VIDEO_FORMAT_RGBA64_LE ? 16 : 8}};
    gst_test::FillFrame(*view, seed);
    gst_buffer_unmap(buffer, &map);
    return buffer;
}

class HarnessFilter : public ::testing::TestWithParam<FilterCase> {
  protected:
    // InitGstreamerForHarness returns at once after its first call, so running it before every
    // test is cheap.
    void SetUp() override { gst_test::InitGstreamerForHarness(); }
};

TEST_P(HarnessFilter, PaddedRowsRenderAsHostkitDoes) {
    const FilterCase& filter = GetParam();
    std::vector<NumberValue> numbers;
    for (const PropertyValue& value : filter.values) numbers.push_back(value.value);
    for (const char* format : {"RGBA", "BGRA", "RGBA64_LE"}) {
        SCOPED_TRACE(format);
        const int width = 37, height = 21;
        GstHarness* harness = MakeHarness(filter.key, filter.values, format, width, height);
        GstVideoInfo info;
        gst_video_info_set_format(&info, gst_video_format_from_string(format), width, height);
        // Two frames with seeds 1 and 2 and context.frame 0 and 1, pushed through the same
        // harness.
        for (int frame = 0; frame < 2; ++frame) {
            ulk_hostkit::HostFrame in;
            GstBuffer* buffer = PaddedBuffer(info, 12, static_cast<uint32_t>(frame + 1), &in);
            GstMapInfo map;
            gst_buffer_map(buffer, &map, GST_MAP_READ);
            // PaddedBuffer unmapped its memory, so the view's pointer is refreshed from this read
            // map before hostkit reads it.
            in.data = map.data;
            ulk_hostkit::OwnedFrame expected;
            std::string error;
            ulk_hostkit::FrameContext context;
            context.frame = frame;
            ASSERT_TRUE(
                gst_test::RenderDirect(filter.key, numbers, {in}, context, &expected, &error))
                << error;
            // The input's tight bytes are taken while the buffer is still mapped; identity cases
            // compare the output with them.
            const std::vector<uint8_t> original = gst_test::TightBytes(in);
            // Cleared before unmapping so that the view holds no pointer into released memory.
            in.data = nullptr;
            gst_buffer_unmap(buffer, &map);
            // PTS advances by 1/25 s per frame, matching framerate=25/1 in the caps.
            GST_BUFFER_PTS(buffer) = static_cast<GstClockTime>(frame) * GST_SECOND / 25;

            // The harness takes ownership of buffer; a null result means no output came back.
            GstBuffer* out = gst_harness_push_and_pull(harness, buffer);
            ASSERT_NE(out, nullptr);
            GstVideoFrame mapped;
            ASSERT_TRUE(gst_video_frame_map(&mapped, &info, out, GST_MAP_READ));
            // A fresh output buffer has info's packed stride (148 bytes for RGBA here), while an
            // in-place one keeps the input's 160. A stride mismatch therefore means the element
            // worked in place.
            const bool padded =
                GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0) != GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
            EXPECT_EQ(padded, filter.inPlace) << "in place keeps the input's padded rows";
            // Size and format come from the expected frame, and data and stride from the mapped
            // output, so TightBytes strips whatever padding the output has.
            ulk_hostkit::HostFrame got = expected.View();
            got.data = GST_VIDEO_FRAME_PLANE_DATA(&mapped, 0);
            got.rowBytes = static_cast<size_t>(GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0));
            EXPECT_EQ(gst_test::TightBytes(got), gst_test::TightBytes(expected.View()));
            if (filter.identity) {
                EXPECT_EQ(gst_test::TightBytes(got), original);
            }
            gst_video_frame_unmap(&mapped);
            gst_buffer_unref(out);
        }
        gst_harness_teardown(harness);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, HarnessFilter,
    ::testing::Values(FilterCase{"com.ulk.samples.levels",
                                 {{"gain", {"gain", 0, 1.5}}, {"tint-green", {"tint", 1, 0.5}}},
                                 true},
                      FilterCase{"com.ulk.samples.blur", {{"radius", {"radius", 0, 2.5}}}, false},
                      FilterCase{"com.ulk.samples.crop",
                                 {{"rect-x1", {"rect", 0, 0.25}}, {"rect-y2", {"rect", 3, 0.75}}},
                                 false},
                      // Settings that change nothing: the frame comes out as it went in.
                      FilterCase{"com.ulk.samples.levels", {}, true, true},
                      FilterCase{
                          "com.ulk.samples.blur", {{"radius", {"radius", 0, 0.0}}}, false, true}),
    [](const ::testing::TestParamInfo<FilterCase>& info) {
        // Dropping the 20 characters of "ulk-com-ulk-samples-" leaves the model name, for example
        // "levels". The suffix keeps the two levels and the two blur cases distinct.
        std::string name = ElementOf(info.param.key).substr(20);
        return name + (info.param.identity ? "_no_effect" : "");
    });

}  // namespace
