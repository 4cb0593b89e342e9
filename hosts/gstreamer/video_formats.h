// GStreamer's raw video formats that ULK effects can take directly, and caps made from what
// a model accepts.
#ifndef ULK_GST_VIDEO_FORMATS_H
#define ULK_GST_VIDEO_FORMATS_H

#include <gst/video/video.h>

#include <string>

#include "ulk_hostkit/description.h"
#include "ulk_hostkit/host_frame.h"

namespace ulk_gst {

/// The hostkit layout of a GStreamer format; false for formats the plug-in does not carry.
bool PixelFormatOf(GstVideoFormat format, ulk_hostkit::PixelFormat* pixels);

/// "video/x-raw" caps of every size and rate in the formats both GStreamer and the model take:
/// RGBA, BGRA, ARGB, ABGR, RGB, BGR, UYVY and YUY2 at 8 bits, RGBA64_LE where the model takes
/// 16-bit RGBA. A model that takes none of them gets them all (hostkit converts).
GstCaps* ModelCaps(const ulk_hostkit::ModelInfo& model);

/// A hostkit view of a mapped packed frame (plane 0 with its stride).
ulk_hostkit::HostFrame HostFrameOf(const GstVideoFrame& frame);

}  // namespace ulk_gst

#endif  // ULK_GST_VIDEO_FORMATS_H
