// When in a clip a frame is rendered: three progressive times, then both fields of the middle
// frame of interlaced video. The clip has 101 frames at 25 frames a second, so frames 0, 50
// and 100 are the times 0, 0.5 and 1.
#ifndef ULK_VALIDATE_CLIP_TIMING_H
#define ULK_VALIDATE_CLIP_TIMING_H

#include "ulk/ulk.h"

namespace ulk_validate {

/// One place in the clip.
struct Timing {
    const char* label;  ///< "t=0.5", "field 2": how a report names it
    bool interlaced;    ///< interlaced video rendered field by field
    int frame;          ///< the current frame
    ulkField field;     ///< the field being rendered
};

/// Every timing a small frame is rendered at, in order; kMiddle is one of them.
constexpr int kTimingCount = 5;
extern const Timing kTimings[kTimingCount];
/// The progressive middle of the clip (t=0.5), where large frames and overlays are tried.
extern const Timing& kMiddle;

/// Tells the instance about the clip and where in it the next frame lies.
void ApplyTiming(ulkHostInstance* instance, const Timing& timing);

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_CLIP_TIMING_H
