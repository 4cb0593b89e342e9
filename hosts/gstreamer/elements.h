// The element types: one GStreamer base class per kind of model.
#ifndef ULK_GST_ELEMENTS_H
#define ULK_GST_ELEMENTS_H

#include <glib-object.h>

#include "element_class.h"

namespace ulk_gst {

/// A filter model as a GstVideoFilter: one sink pad, one source pad, in place when the model
/// renders in place.
GType FilterElementType(ElementClassData* data);
/// A compositor model as a GstVideoAggregator with request pads sink_0 (the first input) and
/// sink_1 (the second), frames taken in step by time.
GType CompositorElementType(ElementClassData* data);
/// A title model as a GstPushSrc making frames of the negotiated size and rate.
GType SourceElementType(ElementClassData* data);

}  // namespace ulk_gst

#endif  // ULK_GST_ELEMENTS_H
