// One frame of an MLT service through its ULK effect: the MLT image layouts the model takes,
// the worker of the calling thread, parameters and context at the frame, and the error line
// when the frame cannot be rendered.
#ifndef ULK_MLT_RENDER_H
#define ULK_MLT_RENDER_H

#include <framework/mlt.h>

#include <cstdint>
#include <vector>

#include "frame_context.h"
#include "service_state.h"

namespace ulk_mlt {

/// The layout to ask MLT for: packed 4:2:2 when the frame already is and the model takes
/// YUYV, else RGBA.
mlt_image_format PreferredFormat(const ulk_hostkit::ModelInfo& model, mlt_image_format current);

/// An MLT image as hostkit sees it; false for layouts other than RGBA and 4:2:2.
bool ViewOf(uint8_t* image, mlt_image_format format, int width, int height,
            ulk_hostkit::HostFrame* view);

/// Renders inputs into a new image of the same size and format. On success the image is
/// returned (from mlt_pool_alloc; the caller hands it to a frame); on failure null, after one
/// log line naming the frame and the reason.
uint8_t* RenderImage(mlt_service service, mlt_frame frame, const ClipPosition& clip,
                     const std::vector<uint8_t*>& inputs, mlt_image_format format, int width,
                     int height);

/// Hands a rendered image to frame (which then owns it) and makes it the caller's image.
void SetRenderedImage(mlt_frame frame, uint8_t* rendered, mlt_image_format format, int width,
                      int height, uint8_t** image);

}  // namespace ulk_mlt

#endif  // ULK_MLT_RENDER_H
