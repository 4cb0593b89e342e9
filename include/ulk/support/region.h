// Rectangles of pixels: clipping a region to an image, its size, growing it.
//
// ulkBounds has inclusive right and bottom sides, as everywhere in ULK, so a
// region of one pixel is {x, y, x, y} and {0, 0, -1, -1} holds none.
#ifndef ULK_SUPPORT_REGION_H
#define ULK_SUPPORT_REGION_H

#include <algorithm>

#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// The region that holds no pixel.
inline ulkBounds EmptyRegion() {
    return ulkBounds{0, 0, -1, -1};
}

/// Pixels across and down (0 for an empty region).
inline int RegionWidth(const ulkBounds& r) {
    return r.right < r.left ? 0 : r.right - r.left + 1;
}
inline int RegionHeight(const ulkBounds& r) {
    return r.bottom < r.top ? 0 : r.bottom - r.top + 1;
}
inline bool IsEmpty(const ulkBounds& r) {
    return r.right < r.left || r.bottom < r.top;
}

/// The part of region (null: the whole image) inside a width x height image;
/// false when no pixel is left.
inline bool ClipRegion(const ulkBounds* region, int width, int height, ulkBounds* clipped) {
    const ulkBounds whole = {0, 0, width - 1, height - 1};
    if (!region) region = &whole;
    clipped->left = std::max(region->left, 0);
    clipped->top = std::max(region->top, 0);
    clipped->right = std::min(region->right, width - 1);
    clipped->bottom = std::min(region->bottom, height - 1);
    return !IsEmpty(*clipped);
}

/// Grows (or, negative, shrinks) every side of the region by by pixels; for
/// GetInputSize of a filter that reads around each pixel. Null is ignored, as
/// GetInputSize may be given null.
inline void GrowRegion(ulkBounds* region, int by) {
    if (!region) return;
    region->left -= by;
    region->top -= by;
    region->right += by;
    region->bottom += by;
}

/// The square of pixels reaching reach pixels around (x, y); for handles.
inline ulkBounds Around(int x, int y, int reach) {
    return ulkBounds{x - reach, y - reach, x + reach, y + reach};
}

/// Narrows region to the part that also lies in limit.
inline void IntersectRegion(ulkBounds* region, const ulkBounds& limit) {
    region->left = std::max(region->left, limit.left);
    region->top = std::max(region->top, limit.top);
    region->right = std::min(region->right, limit.right);
    region->bottom = std::min(region->bottom, limit.bottom);
}

/// v limited to 0..1.
inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_REGION_H
