/*
 * Wraps a Frame as a hostkit HostFrame that points at the frame's own pixels, RGBA at its depth,
 * without copying.
 */
#include "ulk_tools/frame_image.h"

#include <cstdint>

namespace ulk_tools {

ulk_hostkit::HostFrame HostView(const Frame& frame) {
    return {const_cast<uint8_t*>(frame.Data()),
            frame.Width(),
            frame.Height(),
            frame.RowBytes(),
            {kImgFormatRGBA, frame.Bits()}};
}

}  // namespace ulk_tools
