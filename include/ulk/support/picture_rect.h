// Rectangles in picture units: 0 to 1 across and down the picture.
//
// A rectangle parameter (ulkPRect2D) holds two corners in picture units, so
// one setting fits every resolution. What a user or a host sets need not be
// tidy: the corners may come in either order, and values may lie past the
// picture, be infinite or not a number. These helpers read such a rectangle
// the same way everywhere: values are held to the picture's edges, NaN counts
// as 0, and a pixel belongs to the rectangle when its centre lies inside.
#ifndef ULK_SUPPORT_PICTURE_RECT_H
#define ULK_SUPPORT_PICTURE_RECT_H

#include <algorithm>
#include <array>
#include <cmath>

#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// v held to the picture, 0..1; NaN becomes 0.
inline double InPicture(double v) {
    return v > 0.0 ? std::min(v, 1.0) : 0.0;
}

/// The rectangle held to the picture, corners in order: x1 <= x2, y1 <= y2.
inline ulkRect2D OrderedInPicture(const ulkRect2D& r) {
    const double x1 = InPicture(r.x1), y1 = InPicture(r.y1);
    const double x2 = InPicture(r.x2), y2 = InPicture(r.y2);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

/// Whether the rectangle covers the whole picture.
inline bool CoversPicture(const ulkRect2D& rect) {
    const ulkRect2D r = OrderedInPicture(rect);
    return r.x1 <= 0.0 && r.y1 <= 0.0 && r.x2 >= 1.0 && r.y2 >= 1.0;
}

/// Whether p lies in the rectangle r, whose corners are in order, edges included.
inline bool Contains(const ulkRect2D& r, const ulkPoint2D& p) {
    return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
}

/// The four corners: (x1, y1), (x2, y1), (x1, y2), (x2, y2); bit 0 of the index
/// picks x2 over x1, bit 1 y2 over y1. For an overlay's corner handles.
inline std::array<ulkPoint2D, 4> Corners(const ulkRect2D& r) {
    return {{{r.x1, r.y1}, {r.x2, r.y1}, {r.x1, r.y2}, {r.x2, r.y2}}};
}

/// The pixels of a width x height image whose centres lie in the rectangle,
/// x1 <= (x + 0.5) / width < x2 (and so down); empty (right < left or bottom <
/// top) when there are none.
inline ulkBounds PixelsInside(const ulkRect2D& rect, int width, int height) {
    const ulkRect2D r = OrderedInPicture(rect);
    auto first = [](double edge, int size) {
        return static_cast<int>(std::ceil(edge * size - 0.5));
    };
    return {first(r.x1, width), first(r.y1, height), first(r.x2, width) - 1,
            first(r.y2, height) - 1};
}

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_PICTURE_RECT_H
