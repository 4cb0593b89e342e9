// Frames as the library and hostkit see them: an owner for images made by ulkImage::New, and
// a frame's pixels as a hostkit host frame, which hostkit's frame runner hands to effects as
// they are or converted.
#ifndef ULK_TOOLS_FRAME_IMAGE_H
#define ULK_TOOLS_FRAME_IMAGE_H

#include <memory>
#include <string>

#include "ulk/image/image.h"
#include "ulk_hostkit/host_frame.h"
#include "ulk_tools/frame.h"

namespace ulk_tools {

/// Releases an image made by ulkImage::New (its pixels stay where they are).
struct ImageDeleter {
    void operator()(ulkImage* image) const { ulkImage::Delete(image); }
};

/// An owned ulkImage; its pixel memory belongs to someone else.
using ImagePtr = std::unique_ptr<ulkImage, ImageDeleter>;

/// hostkit's view of frame's pixels: RGBA at the frame's depth (no copy).
ulk_hostkit::HostFrame HostView(const Frame& frame);

}  // namespace ulk_tools

#endif  // ULK_TOOLS_FRAME_IMAGE_H
