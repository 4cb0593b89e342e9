// Title models as GstPushSrc elements: frame after frame of the negotiated size and rate,
// 640x480 at 25 frames a second unless downstream asks otherwise. A rate of 0 makes one
// frame. The clip's length for key times is total-frames, else num-buffers.
#include <gst/base/gstpushsrc.h>

#include <algorithm>

#include "elements.h"
#include "video_formats.h"

namespace ulk_gst {
namespace {

// info holds the negotiated caps that SetCaps fills in, and next counts the frames handed out
// since Start or the last seek.
struct UlkSource {
    GstPushSrc parent;
    ElementCore* core;
    GstVideoInfo info;
    gint64 next;  ///< the frame the next buffer holds
    static void InitInstance(UlkSource* self) {
        gst_video_info_init(&self->info);
        // A time format means segments, seeks and positions are all in nanoseconds.
        gst_base_src_set_format(GST_BASE_SRC(self), GST_FORMAT_TIME);
    }
};

struct UlkSourceClass {
    GstPushSrcClass parent;
    ElementClassData* data;
};

using Glue = ElementGlue<UlkSource, UlkSourceClass>;

UlkSource* Self(gpointer object) {
    return reinterpret_cast<UlkSource*>(object);
}

gboolean Start(GstBaseSrc* source) {
    // Each start counts frames from 0 again.
    Self(source)->next = 0;
    return StartCore(GST_ELEMENT(source), Self(source)->core);
}

gboolean Stop(GstBaseSrc* source) {
    Self(source)->core->Stop();
    return TRUE;
}

GstCaps* Fixate(GstBaseSrc* source, GstCaps* caps) {
    caps = gst_caps_make_writable(caps);
    GstStructure* structure = gst_caps_get_structure(caps, 0);
    // Where downstream allows a range, width, height and rate are fixed to the values nearest 640,
    // 480 and 25/1.
    gst_structure_fixate_field_nearest_int(structure, "width", 640);
    gst_structure_fixate_field_nearest_int(structure, "height", 480);
    gst_structure_fixate_field_nearest_fraction(structure, "framerate", 25, 1);
    // Pixel aspect ratio is fixated only when the caps carry it.
    if (gst_structure_has_field(structure, "pixel-aspect-ratio"))
        gst_structure_fixate_field_nearest_fraction(structure, "pixel-aspect-ratio", 1, 1);
    GstBaseSrcClass* parent =
        GST_BASE_SRC_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(source)));
    // The parent class fixates every field still left open.
    return parent->fixate(source, caps);
}

gboolean SetCaps(GstBaseSrc* source, GstCaps* caps) {
    UlkSource* self = Self(source);
    if (!gst_video_info_from_caps(&self->info, caps)) return FALSE;
    // The block size is one frame's size, so each buffer the base class allocates holds exactly
    // one frame.
    gst_base_src_set_blocksize(source, static_cast<guint>(GST_VIDEO_INFO_SIZE(&self->info)));
    return TRUE;
}

GstClockTime FrameStart(const GstVideoInfo& info, gint64 frame) {
    // A rate of 0 puts every frame at time 0.
    if (GST_VIDEO_INFO_FPS_N(&info) <= 0) return 0;
    // The start is frame times D seconds over N: frame 50 at 25/1 is 2 s, and frame 1 at
    // 30000/1001 rounds down to 33366666 ns.
    return gst_util_uint64_scale(static_cast<guint64>(frame),
                                 static_cast<guint64>(GST_VIDEO_INFO_FPS_D(&info)) * GST_SECOND,
                                 static_cast<guint64>(GST_VIDEO_INFO_FPS_N(&info)));
}

gboolean DoSeek(GstBaseSrc* source, GstSegment* segment) {
    UlkSource* self = Self(source);
    const GstVideoInfo& info = self->info;
    // Setting time to the segment start makes stream time equal to the position sought.
    segment->time = segment->start;
    // The position is converted back to a frame by the same scale: a seek to 2 s at 25/1 sets next
    // to 50.
    self->next = GST_VIDEO_INFO_FPS_N(&info) > 0
                     ? static_cast<gint64>(gst_util_uint64_scale(
                           segment->position, static_cast<guint64>(GST_VIDEO_INFO_FPS_N(&info)),
                           static_cast<guint64>(GST_VIDEO_INFO_FPS_D(&info)) * GST_SECOND))
                     : 0;
    return TRUE;
}

gboolean IsSeekable(GstBaseSrc*) {
    return TRUE;
}

GstFlowReturn Fill(GstPushSrc* push, GstBuffer* buffer) {
    UlkSource* self = Self(push);
    GstBaseSrc* source = GST_BASE_SRC(push);
    const GstVideoInfo& info = self->info;
    // At a rate of 0, the first frame is produced and then the stream ends.
    if (GST_VIDEO_INFO_FPS_N(&info) <= 0 && self->next > 0) return GST_FLOW_EOS;
    const GstClockTime start = FrameStart(info, self->next);
    const GstClockTime time = gst_segment_to_stream_time(&source->segment, GST_FORMAT_TIME, start);
    // Controlled properties take their values at this frame's stream time before it is rendered.
    if (GST_CLOCK_TIME_IS_VALID(time)) gst_object_sync_values(GST_OBJECT(push), time);

    GstVideoFrame out;
    if (!gst_video_frame_map(&out, &info, buffer, GST_MAP_WRITE))
        return RenderFailed(GST_ELEMENT(push), "cannot map the output buffer");
    // Frame numbers past G_MAXINT are clamped to it, because the render context takes an int.
    const int frame = static_cast<int>(std::min<gint64>(self->next, G_MAXINT));
    // With no pad to query, the clip length is total-frames, else num-buffers; an unlimited count
    // of -1 gives 0.
    const int total = self->core->ClipFrames(nullptr, info, source->num_buffers);
    std::string error;
    const bool ok =
        self->core->Render({}, HostFrameOf(out), ContextFor(info, frame, total), &error);
    // The frame is unmapped before the result is checked, so the buffer is unmapped on both paths.
    gst_video_frame_unmap(&out);
    if (!ok) return RenderFailed(GST_ELEMENT(push), error);

    GST_BUFFER_PTS(buffer) = start;
    GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
    // The offsets are the frame number, so a buffer covers frames next to next+1.
    GST_BUFFER_OFFSET(buffer) = static_cast<guint64>(self->next);
    ++self->next;
    GST_BUFFER_OFFSET_END(buffer) = static_cast<guint64>(self->next);
    // Taking the duration as the difference between consecutive starts keeps rounding from piling
    // up: at 30000/1001 the first two durations are 33366666 and 33366667 ns.
    if (GST_VIDEO_INFO_FPS_N(&info) > 0)
        GST_BUFFER_DURATION(buffer) = FrameStart(info, self->next) - start;
    return GST_FLOW_OK;
}

void ClassInit(gpointer klass, gpointer data) {
    auto* self = static_cast<UlkSourceClass*>(klass);
    auto* classData = static_cast<ElementClassData*>(data);
    Glue::ClassInit(self, classData, "Source/Video");
    AddPadTemplates(GST_ELEMENT_CLASS(klass), classData->model, nullptr, GST_PAD_ALWAYS);
    GstBaseSrcClass* source = GST_BASE_SRC_CLASS(klass);
    source->start = Start;
    source->stop = Stop;
    source->fixate = Fixate;
    source->set_caps = SetCaps;
    source->do_seek = DoSeek;
    source->is_seekable = IsSeekable;
    GST_PUSH_SRC_CLASS(klass)->fill = Fill;
}

}  // namespace

GType SourceElementType(ElementClassData* data) {
    // Registers a GstPushSrc subclass whose class init receives data.
    return Glue::Register(GST_TYPE_PUSH_SRC, ClassInit, data);
}

}  // namespace ulk_gst
