// Filter models as GstVideoFilter elements.
#include <gst/video/gstvideofilter.h>

#include "elements.h"
#include "video_formats.h"

namespace ulk_gst {
namespace {

// parent must stay the first member, so the reinterpret_cast in Self and GObject's casts see the
// same address.
struct UlkFilter {
    GstVideoFilter parent;
    ElementCore* core;
    static void InitInstance(UlkFilter*) {}
};

struct UlkFilterClass {
    GstVideoFilterClass parent;
    ElementClassData* data;
};

using Glue = ElementGlue<UlkFilter, UlkFilterClass>;

UlkFilter* Self(gpointer object) {
    return reinterpret_cast<UlkFilter*>(object);
}

gboolean Start(GstBaseTransform* transform) {
    return StartCore(GST_ELEMENT(transform), Self(transform)->core);
}

gboolean Stop(GstBaseTransform* transform) {
    Self(transform)->core->Stop();
    return TRUE;
}

GstClockTime StreamTime(GstBaseTransform* transform, GstBuffer* buffer) {
    // An invalid PTS, or one outside the segment, yields GST_CLOCK_TIME_NONE, which
    // BeforeTransform skips.
    return gst_segment_to_stream_time(&transform->segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
}

// The controller's values at the buffer's time, before the frame is rendered.
void BeforeTransform(GstBaseTransform* transform, GstBuffer* buffer) {
    const GstClockTime time = StreamTime(transform, buffer);
    // Pushes the controller's values into the element's properties at this buffer's stream time,
    // so Render sees them.
    if (GST_CLOCK_TIME_IS_VALID(time)) gst_object_sync_values(GST_OBJECT(transform), time);
}

gboolean SetInfo(GstVideoFilter* filter, GstCaps*, GstVideoInfo*, GstCaps*, GstVideoInfo*) {
    // Models that render in place get the input buffer as output too.
    gst_base_transform_set_in_place(GST_BASE_TRANSFORM(filter), Self(filter)->core->InPlace());
    return TRUE;
}

GstFlowReturn Render(GstVideoFilter* filter, GstVideoFrame* in, GstVideoFrame* out) {
    ElementCore* core = Self(filter)->core;
    GstBaseTransform* transform = GST_BASE_TRANSFORM(filter);
    // The frame number comes from the input buffer's stream time and the negotiated input rate.
    const int frame = core->Clock().FrameAt(StreamTime(transform, in->buffer), filter->in_info);
    // The sink pad's peer is asked for the stream duration when total-frames is not set.
    const int total = core->ClipFrames(GST_BASE_TRANSFORM_SINK_PAD(transform), filter->in_info);
    std::string error;
    if (!core->Render({HostFrameOf(*in)}, HostFrameOf(*out),
                      ContextFor(filter->in_info, frame, total), &error))
        return RenderFailed(GST_ELEMENT(filter), error);
    return GST_FLOW_OK;
}

GstFlowReturn RenderInPlace(GstVideoFilter* filter, GstVideoFrame* frame) {
    // In place, the one mapped frame serves as both input and output.
    return Render(filter, frame, frame);
}

void ClassInit(gpointer klass, gpointer data) {
    auto* self = static_cast<UlkFilterClass*>(klass);
    auto* classData = static_cast<ElementClassData*>(data);
    Glue::ClassInit(self, classData, "Filter/Effect/Video");
    AddPadTemplates(GST_ELEMENT_CLASS(klass), classData->model, "sink", GST_PAD_ALWAYS);
    GstBaseTransformClass* transform = GST_BASE_TRANSFORM_CLASS(klass);
    transform->start = Start;
    transform->stop = Stop;
    transform->before_transform = BeforeTransform;
    GstVideoFilterClass* filter = GST_VIDEO_FILTER_CLASS(klass);
    filter->set_info = SetInfo;
    // transform_frame and transform_frame_ip share Render, so both paths count frames and apply
    // values the same way.
    filter->transform_frame = Render;
    filter->transform_frame_ip = RenderInPlace;
}

}  // namespace

GType FilterElementType(ElementClassData* data) {
    // Registers a GstVideoFilter subclass whose class init receives data.
    return Glue::Register(GST_TYPE_VIDEO_FILTER, ClassInit, data);
}

}  // namespace ulk_gst
