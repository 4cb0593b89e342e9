// VideoMapping: an overlay's surface pixels and the picture's own units.
//
// Mouse positions and the overlay buffer are in surface pixels; the video the
// host shows occupies the rectangle GetVidRect reports. Effects keep positions
// in picture units, 0 to 1 across and down the picture, so that one setting
// fits every resolution. A mapping made when an event arrives converts both
// ways; an empty video rectangle counts as one pixel, never a division by zero.
// It also finds the handle under the mouse and the surface pixels a rectangle
// covers, for drawing it.
#ifndef ULK_SUPPORT_OVERLAY_MAPPING_H
#define ULK_SUPPORT_OVERLAY_MAPPING_H

#include <algorithm>
#include <cmath>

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
    /// The surface position (x, y) in picture units.
    ulkPoint2D ToPicture(double x, double y) const { return {ToPictureX(x), ToPictureY(y)}; }

    /// The surface pixels a rectangle in picture units covers: its edges rounded to
    /// the nearest pixel boundary, its corners taken in order. Edges far off the
    /// surface are held a billion pixels out, so they still draw nothing.
    ulkBounds ToSurface(const ulkRect2D& r) const {
        const int x1 = Boundary(ToSurfaceX(r.x1)), x2 = Boundary(ToSurfaceX(r.x2));
        const int y1 = Boundary(ToSurfaceY(r.y1)), y2 = Boundary(ToSurfaceY(r.y2));
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) - 1, std::max(y1, y2) - 1};
    }

    /// Which of count points (picture units) lies nearest the surface position
    /// (x, y), at most reach surface pixels from it (of equally near ones, the
    /// last); -1 when none does. For picking the handle under the mouse.
    int Nearest(const ulkPoint2D* points, int count, double x, double y, double reach) const {
        int nearest = -1;
        for (int i = 0; i < count; ++i) {
            const double distance =
                std::hypot(ToSurfaceX(points[i].x) - x, ToSurfaceY(points[i].y) - y);
            if (distance <= reach) {
                reach = distance;
                nearest = i;
            }
        }
        return nearest;
    }

  private:
    static int Boundary(double v) {
        return static_cast<int>(std::lround(std::max(-1e9, std::min(v, 1e9))));
    }

    double mLeft, mTop, mWidth, mHeight;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_OVERLAY_MAPPING_H
