/*
 * Turns GStreamer stream time, durations and caps into the frame numbers and render context
 * hostkit expects. FrameClock::FrameAt rounds stream time times the caps' frame rate to a frame
 * number and remembers the next one, so buffers with no time, or caps with no rate, continue the
 * count instead. FramesIn applies the same rounding to a duration. ContextFor reads the rate,
 * interlacing, field order and pixel aspect from the same caps.
 */
#include "stream_timing.h"

#include <algorithm>

namespace ulk_gst {
namespace {

bool RateKnown(const GstVideoInfo& info) {
    return GST_VIDEO_INFO_FPS_N(&info) > 0 && GST_VIDEO_INFO_FPS_D(&info) > 0;
}

// Values above G_MAXINT become G_MAXINT, so a huge time or duration cannot wrap into a negative
// frame.
int ClampToInt(guint64 value) {
    return static_cast<int>(std::min<guint64>(value, G_MAXINT));
}

}  // namespace

int FrameClock::FrameAt(GstClockTime streamTime, const GstVideoInfo& info) {
    int frame = mNext;
    // Rounds time × rate: 1.5 s at 30000/1001 is 1.5e9 × 30000 / (1001 × 1e9) ≈ 44.96, giving
    // frame 45.
    if (GST_CLOCK_TIME_IS_VALID(streamTime) && RateKnown(info))
        frame = ClampToInt(gst_util_uint64_scale_round(
            streamTime, static_cast<guint64>(GST_VIDEO_INFO_FPS_N(&info)),
            static_cast<guint64>(GST_VIDEO_INFO_FPS_D(&info)) * GST_SECOND));
    // Stops at G_MAXINT so the guess for a buffer with no time cannot overflow.
    mNext = frame < G_MAXINT ? frame + 1 : frame;
    return frame;
}

int FramesIn(gint64 duration, const GstVideoInfo& info) {
    // A zero or negative duration gives 0, the same as an unknown rate.
    if (duration <= 0 || !RateKnown(info)) return 0;
    return ClampToInt(gst_util_uint64_scale_round(
        static_cast<guint64>(duration), static_cast<guint64>(GST_VIDEO_INFO_FPS_N(&info)),
        static_cast<guint64>(GST_VIDEO_INFO_FPS_D(&info)) * GST_SECOND));
}

ulk_hostkit::FrameContext ContextFor(const GstVideoInfo& info, int frame, int totalFrames) {
    ulk_hostkit::FrameContext context;
    context.frame = frame;
    context.totalFrames = totalFrames > 0 ? totalFrames : 0;  // 0: unknown, time 0
    if (RateKnown(info))
        context.rate =
            static_cast<double>(GST_VIDEO_INFO_FPS_N(&info)) / GST_VIDEO_INFO_FPS_D(&info);
    if (GST_VIDEO_INFO_IS_INTERLACED(&info)) {
        context.videoType = kVideoTypeInterlaced;
        // Only bottom-field-first maps to field two; every other order, including an unknown one,
        // maps to field one.
        context.fieldDominance =
            GST_VIDEO_INFO_FIELD_ORDER(&info) == GST_VIDEO_FIELD_ORDER_BOTTOM_FIELD_FIRST
                ? kFieldTwo
                : kFieldOne;
    }
    if (GST_VIDEO_INFO_PAR_N(&info) > 0 && GST_VIDEO_INFO_PAR_D(&info) > 0)
        context.pixelAspect =
            static_cast<double>(GST_VIDEO_INFO_PAR_N(&info)) / GST_VIDEO_INFO_PAR_D(&info);
    return context;
}

}  // namespace ulk_gst
