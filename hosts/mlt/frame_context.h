// The render context of an MLT frame: what an instance is told about time and fields.
#ifndef ULK_MLT_FRAME_CONTEXT_H
#define ULK_MLT_FRAME_CONTEXT_H

#include <framework/mlt.h>

#include "ulk_hostkit/render_context.h"

namespace ulk_mlt {

/// Where a frame lies in the service's clip: MLT's position and length, as its animation
/// functions take them.
struct ClipPosition {
    int position = 0;  ///< frames from the service's in point
    int length = 1;    ///< frames from the in point to the out point
};

/// The context for the frame at clip: frame = position, total frames = length (the length of
/// the frame's producer when MLT gives none; a "total_frames" property of the service
/// overrides both), the profile's frame rate and pixel
/// aspect, and the frame's own "progressive" and "top_field_first" flags (the profile's when the
/// frame has none). Field one is the top field.
ulk_hostkit::FrameContext MltFrameContext(mlt_service service, mlt_frame frame,
                                          const ClipPosition& clip);

}  // namespace ulk_mlt

#endif  // ULK_MLT_FRAME_CONTEXT_H
