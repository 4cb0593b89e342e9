/*
 * Maps GStreamer's packed video formats to hostkit pixel layouts through one table, and builds
 * caps from it. ModelCaps keeps the table entries a model accepts, in table order, and falls back
 * to every entry when none match. PixelFormatOf and HostFrameOf look up the same table to describe
 * a mapped frame to hostkit.
 */
#include "video_formats.h"

namespace ulk_gst {
namespace {

// One table row: a GStreamer format and the hostkit code and bit depth that carry it.
struct FormatPair {
    GstVideoFormat gst;
    ulk_hostkit::PixelFormat ulk;
};

// In the order caps list them: the first is the one GStreamer prefers.
const FormatPair kFormats[] = {
    {GST_VIDEO_FORMAT_RGBA, {kImgFormatRGBA, 8}},
    {GST_VIDEO_FORMAT_BGRA, {kImgFormatBGRA, 8}},
    {GST_VIDEO_FORMAT_ARGB, {kImgFormatARGB, 8}},
    {GST_VIDEO_FORMAT_ABGR, {kImgFormatABGR, 8}},
    {GST_VIDEO_FORMAT_RGB, {kImgFormatRGB, 8}},
    {GST_VIDEO_FORMAT_BGR, {kImgFormatBGR, 8}},
    {GST_VIDEO_FORMAT_UYVY, {kImgFormatUYVY, 8}},
    {GST_VIDEO_FORMAT_YUY2, {kImgFormatYUYV, 8}},
#if G_BYTE_ORDER == G_LITTLE_ENDIAN
    // hostkit's 16-bit samples are in the machine's byte order.
    {GST_VIDEO_FORMAT_RGBA64_LE, {kImgFormatRGBA, 16}},
#endif
};

// A model entry with code 0 or depth 0 matches any code or depth; for example, {0, 16} accepts
// only the 16-bit RGBA row.
bool Accepts(const ulk_hostkit::ModelInfo& model, const ulk_hostkit::PixelFormat& pixels) {
    for (const ulk_hostkit::FormatInfo& format : model.formats) {
        const bool code = format.code == 0 || format.code == pixels.code;
        const bool depth = format.bitDepth == 0 || format.bitDepth == pixels.bitDepth;
        if (code && depth) return true;
    }
    return false;
}

// Appends the format's name as a string; the list takes over item's contents, so item is not unset
// here.
void AppendFormat(GValue* list, GstVideoFormat format) {
    GValue item = G_VALUE_INIT;
    g_value_init(&item, G_TYPE_STRING);
    g_value_set_static_string(&item, gst_video_format_to_string(format));
    gst_value_list_append_and_take_value(list, &item);
}

}  // namespace

bool PixelFormatOf(GstVideoFormat format, ulk_hostkit::PixelFormat* pixels) {
    for (const FormatPair& pair : kFormats) {
        if (pair.gst != format) continue;
        *pixels = pair.ulk;
        return true;
    }
    return false;
}

GstCaps* ModelCaps(const ulk_hostkit::ModelInfo& model) {
    GValue list = G_VALUE_INIT;
    g_value_init(&list, GST_TYPE_LIST);
    for (const FormatPair& pair : kFormats)
        if (Accepts(model, pair.ulk)) AppendFormat(&list, pair.gst);
    // When the model accepts no table format, every format is listed, so the caps never end up
    // with an empty format list.
    if (gst_value_list_get_size(&list) == 0)
        for (const FormatPair& pair : kFormats) AppendFormat(&list, pair.gst);

    // Any width and height from 1 to G_MAXINT, and any frame rate from 0/1 to G_MAXINT/1.
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "width", GST_TYPE_INT_RANGE, 1, G_MAXINT,
                                        "height", GST_TYPE_INT_RANGE, 1, G_MAXINT, "framerate",
                                        GST_TYPE_FRACTION_RANGE, 0, 1, G_MAXINT, 1, nullptr);
    // The caps keep their own copy of the list, so the local list is unset afterwards.
    gst_caps_set_value(caps, "format", &list);
    g_value_unset(&list);
    return caps;
}

ulk_hostkit::HostFrame HostFrameOf(const GstVideoFrame& frame) {
    ulk_hostkit::HostFrame view;
    // Describes plane 0 with its stride, which holds the whole image for the packed formats in the
    // table.
    view.data = GST_VIDEO_FRAME_PLANE_DATA(&frame, 0);
    view.width = GST_VIDEO_FRAME_WIDTH(&frame);
    view.height = GST_VIDEO_FRAME_HEIGHT(&frame);
    view.rowBytes = static_cast<size_t>(GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0));
    // For a format outside the table, view.format keeps the value HostFrame starts with.
    PixelFormatOf(GST_VIDEO_FRAME_FORMAT(&frame), &view.format);
    return view;
}

}  // namespace ulk_gst
