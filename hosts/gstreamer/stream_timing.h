// Where a buffer lies in the clip, in the terms a ULK instance is told: frame numbers from
// stream time, the clip's length from a duration, and the render context from the caps.
#ifndef ULK_GST_STREAM_TIMING_H
#define ULK_GST_STREAM_TIMING_H

#include <gst/video/video.h>

#include "ulk_hostkit/render_context.h"

namespace ulk_gst {

/// Counts frames through a stream: from stream time at the caps' rate when both are known,
/// otherwise one more than the last frame.
class FrameClock {
  public:
    /// The frame of a buffer at streamTime (GST_CLOCK_TIME_NONE when unknown).
    int FrameAt(GstClockTime streamTime, const GstVideoInfo& info);
    /// Starts counting again from frame 0 (a new stream).
    void Reset() { mNext = 0; }

  private:
    int mNext = 0;
};

/// The number of frames in duration at the caps' rate; 0 when either is unknown.
int FramesIn(gint64 duration, const GstVideoInfo& info);

/// The render context of frame in a clip of totalFrames from the caps: rate, progressive or
/// interlaced with the field order, pixel aspect. A length of 0 (unknown) stays 0, so the
/// effect sees the time 0 at every frame while its frame number still counts.
ulk_hostkit::FrameContext ContextFor(const GstVideoInfo& info, int frame, int totalFrames);

}  // namespace ulk_gst

#endif  // ULK_GST_STREAM_TIMING_H
