// The render context a host hands an instance for each frame, from what the host knows:
// the frame, the clip's length, the rate, the fields and the pixel aspect.
#ifndef ULK_HOSTKIT_RENDER_CONTEXT_H
#define ULK_HOSTKIT_RENDER_CONTEXT_H

#include "ulk/ulk.h"

namespace ulk_hostkit {

/// Everything about time and fields an instance is told before it renders a frame.
struct FrameContext {
    int frame = 0;        ///< the frame being rendered
    int totalFrames = 1;  ///< frames in the clip (at least frame + 1)
    double rate = 25.0;   ///< frames per second
    ulkVideoType videoType = kVideoTypeProgressive;
    ulkFieldMode fieldMode = kFieldModeFrames;
    ulkField fieldDominance = kFieldOne;  ///< which field comes first when interlaced
    double pixelAspect = 1.0;
    double quality = 1.0;
};

/// Sets the instance's render context (current and total frames, rate, video type, field
/// mode and dominance, pixel aspect, quality).
void ApplyFrameContext(ulkHostInstance* instance, const FrameContext& context);

/// The normalised time the instance keys on at frame, given the context's clip length and
/// video type (the instance's own current frame is left as it was).
double FrameTime(ulkHostInstance* instance, const FrameContext& context, int frame);

/// The normalised time the instance keys on at frame with its own render context as it is
/// set now (its current frame is left as it was).
double FrameTime(ulkHostInstance* instance, int frame);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_RENDER_CONTEXT_H
