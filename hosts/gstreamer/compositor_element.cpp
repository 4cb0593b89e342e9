// Compositor models as GstVideoAggregator elements. The aggregator keeps the inputs in step:
// for every output time it hands over the frame of each sink pad at that time, converted to
// the output format. Pad sink_N is the model's input N; an input without a frame at that
// time (not linked, or ended) gets a frame of zeros.
#include <gst/video/gstvideoaggregator.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "elements.h"
#include "ulk_hostkit/host_frame.h"
#include "video_formats.h"

namespace ulk_gst {
namespace {

// The instance struct. parent must stay first, because GObject hands out pointers to it and Self
// reinterprets them back.
struct UlkCompositor {
    GstVideoAggregator parent;
    ElementCore* core;
    ulk_hostkit::OwnedFrame* blank;  ///< the frame of zeros for missing inputs
    // Called by ElementGlue::InstanceInit after the core is created; InputFrames sizes blank once
    // the output format is known.
    static void InitInstance(UlkCompositor* self) { self->blank = new ulk_hostkit::OwnedFrame; }
};

// data is set by ElementGlue::ClassInit and is shared by every instance of the type.
struct UlkCompositorClass {
    GstVideoAggregatorClass parent;
    ElementClassData* data;
};

using Glue = ElementGlue<UlkCompositor, UlkCompositorClass>;

UlkCompositor* Self(gpointer object) {
    return reinterpret_cast<UlkCompositor*>(object);
}

GstAggregatorClass* ParentClass(gpointer object) {
    return GST_AGGREGATOR_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)));
}

// The core starts first; when it fails, the parent's start is skipped and StartCore has already
// posted the reason.
gboolean Start(GstAggregator* aggregator) {
    return StartCore(GST_ELEMENT(aggregator), Self(aggregator)->core) &&
           ParentClass(aggregator)->start(aggregator);
}

gboolean Stop(GstAggregator* aggregator) {
    Self(aggregator)->core->Stop();
    return ParentClass(aggregator)->stop(aggregator);
}

// The input index of a sink pad "sink_N".
size_t InputIndex(GstPad* pad) {
    // Relies on the names the sink_%u template gives: "sink_3" yields 3.
    const char* name = GST_PAD_NAME(pad);
    return std::strtoul(name + std::strlen("sink_"), nullptr, 10);
}

// Refuses pads beyond the model's inputs.
GstPad* RequestPad(GstElement* element, GstPadTemplate* templ, const gchar* name,
                   const GstCaps* caps) {
    const size_t inputs = Self(element)->core->Model().inputs.size();
    // numsinkpads counts the pads already made: with two inputs, the third request sees 2 >= 2 and
    // gets no pad.
    if (static_cast<size_t>(element->numsinkpads) >= inputs) {
        GST_WARNING_OBJECT(element, "the model has %zu inputs", inputs);
        return nullptr;
    }
    return GST_ELEMENT_CLASS(ParentClass(element))->request_new_pad(element, templ, name, caps);
}

// The frames of the model's inputs at this output time.
std::vector<ulk_hostkit::HostFrame> InputFrames(UlkCompositor* self, const GstVideoInfo& info) {
    const size_t inputs = self->core->Model().inputs.size();
    const ulk_hostkit::HostFrame& blank = self->blank->View();
    ulk_hostkit::PixelFormat format;
    PixelFormatOf(GST_VIDEO_INFO_FORMAT(&info), &format);
    // blank is reallocated only when the output size or format changes, so successive frames reuse
    // it.
    if (blank.width != GST_VIDEO_INFO_WIDTH(&info) ||
        blank.height != GST_VIDEO_INFO_HEIGHT(&info) || blank.format != format)
        self->blank->Allocate(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info), format);
    // Every input starts as the blank frame, and only pads with a prepared frame replace theirs.
    std::vector<ulk_hostkit::HostFrame> frames(inputs, self->blank->View());
    // The object lock keeps the sinkpads list from changing while it is walked.
    GST_OBJECT_LOCK(self);
    for (GList* item = GST_ELEMENT(self)->sinkpads; item; item = item->next) {
        GstPad* pad = GST_PAD(item->data);
        GstVideoFrame* frame =
            gst_video_aggregator_pad_get_prepared_frame(GST_VIDEO_AGGREGATOR_PAD(pad));
        const size_t index = InputIndex(pad);
        // The index check keeps a pad whose number lies past the model's inputs from writing
        // outside frames.
        if (frame && index < inputs) frames[index] = HostFrameOf(*frame);
    }
    GST_OBJECT_UNLOCK(self);
    return frames;
}

GstFlowReturn AggregateFrames(GstVideoAggregator* aggregator, GstBuffer* outbuf) {
    UlkCompositor* self = Self(aggregator);
    const GstVideoInfo& info = aggregator->info;
    GstSegment* segment = &GST_AGGREGATOR_PAD(GST_AGGREGATOR_SRC_PAD(aggregator))->segment;
    // Converts the buffer timestamp to stream time in the src pad's segment, so controlled
    // properties take their values for this frame; with an invalid time the values stay as they
    // were.
    const GstClockTime time =
        gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(outbuf));
    if (GST_CLOCK_TIME_IS_VALID(time)) gst_object_sync_values(GST_OBJECT(aggregator), time);

    GstVideoFrame out;
    if (!gst_video_frame_map(&out, &info, outbuf, GST_MAP_WRITE))
        return RenderFailed(GST_ELEMENT(aggregator), "cannot map the output buffer");
    const int frame = self->core->Clock().FrameAt(time, info);
    GstPad* first = GST_ELEMENT(aggregator)->sinkpads
                        ? GST_PAD(GST_ELEMENT(aggregator)->sinkpads->data)
                        : nullptr;
    // The clip length is read from the first sink pad, or from no pad when the element has none.
    const int total = self->core->ClipFrames(first, info);
    std::string error;
    // Render writes into the mapped output, so the unmap waits until it returns and happens on
    // success and failure alike.
    const bool ok = self->core->Render(InputFrames(self, info), HostFrameOf(out),
                                       ContextFor(info, frame, total), &error);
    gst_video_frame_unmap(&out);
    return ok ? GST_FLOW_OK : RenderFailed(GST_ELEMENT(aggregator), error);
}

// Frees the blank frame, then lets the glue delete the core and chain to the parent's finalize.
void Finalize(GObject* object) {
    delete Self(object)->blank;
    Self(object)->blank = nullptr;
    Glue::Finalize(object);
}

// Replaces the glue's finalize with the one above. The templates are built here rather than by
// AddPadTemplates because the sink pads must be convert pads, which bring every input to the
// output format.
void ClassInit(gpointer klass, gpointer data) {
    auto* self = static_cast<UlkCompositorClass*>(klass);
    auto* classData = static_cast<ElementClassData*>(data);
    Glue::ClassInit(self, classData, "Filter/Editor/Video/Compositor");
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    GstElementClass* element = GST_ELEMENT_CLASS(klass);
    GstCaps* caps = ModelCaps(classData->model);
    gst_element_class_add_pad_template(
        element, gst_pad_template_new_with_gtype("src", GST_PAD_SRC, GST_PAD_ALWAYS, caps,
                                                 GST_TYPE_AGGREGATOR_PAD));
    gst_element_class_add_pad_template(
        element, gst_pad_template_new_with_gtype("sink_%u", GST_PAD_SINK, GST_PAD_REQUEST, caps,
                                                 GST_TYPE_VIDEO_AGGREGATOR_CONVERT_PAD));
    gst_caps_unref(caps);
    element->request_new_pad = RequestPad;
    GstAggregatorClass* aggregator = GST_AGGREGATOR_CLASS(klass);
    aggregator->start = Start;
    aggregator->stop = Stop;
    GST_VIDEO_AGGREGATOR_CLASS(klass)->aggregate_frames = AggregateFrames;
}

}  // namespace

GType CompositorElementType(ElementClassData* data) {
    return Glue::Register(GST_TYPE_VIDEO_AGGREGATOR, ClassInit, data);
}

}  // namespace ulk_gst
