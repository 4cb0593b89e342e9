// VideoMapping: an overlay's surface pixels and the picture's own units.
//
// Mouse positions and the overlay buffer are in surface pixels; the video the
// host shows occupies the rectangle GetVidRect reports. Effects keep positions
// in picture units, 0 to 1 across and down the picture, so that one setting
// fits every resolution. A mapping made when an event arrives converts both
// ways; an empty video rectangle counts as one pixel, never a division by zero.
#ifndef ULK_SUPPORT_OVERLAY_MAPPING_H
#define ULK_SUPPORT_OVERLAY_MAPPING_H

#include <algorithm>

#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// Surface pixels <-> picture units through the video rectangle.
class VideoMapping {
  public:
    /// The mapping of the overlay's video rectangle at this moment.
    explicit VideoMapping(ulkOverlay_v1* overlay) {
        ulkBounds video = {0, 0, 0, 0};
        overlay->GetVidRect(video);
        mLeft = video.left;
        mTop = video.top;
        mWidth = std::max(1.0, double(video.right) - video.left + 1);
        mHeight = std::max(1.0, double(video.bottom) - video.top + 1);
    }
    double ToSurfaceX(double u) const { return mLeft + u * mWidth; }
    double ToSurfaceY(double v) const { return mTop + v * mHeight; }
    double ToPictureX(double x) const { return (x - mLeft) / mWidth; }
    double ToPictureY(double y) const { return (y - mTop) / mHeight; }

  private:
    double mLeft, mTop, mWidth, mHeight;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_OVERLAY_MAPPING_H
