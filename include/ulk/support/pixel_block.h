// PixelBlock: a rectangle of an image's pixels as floats in the host's memory.
//
// Filters that look at a pixel's neighbours, or make several passes over a
// picture, work on a copy: a PixelBlock holds 4 floats a pixel (in the order
// the view reads them: R, G, B, A for an RgbView, Y, U, V, A for a YuvView)
// for every pixel of its rectangle, row after row, and is addressed in the
// image's own coordinates. Read fills it from a view, Write puts part of it
// back. The memory comes from the instance's AllocMem through HostMemory and
// goes back when the block goes out of scope; without it Read and Write
// answer false and the instance's error record says why. One thread at a
// time; not copyable.
#ifndef ULK_SUPPORT_PIXEL_BLOCK_H
#define ULK_SUPPORT_PIXEL_BLOCK_H

#include <cstddef>

#include "ulk/support/host_memory.h"
#include "ulk/support/region.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// The floats of a rectangle of pixels.
class PixelBlock {
  public:
    /// Asks the instance's host for the floats of rect; an empty rectangle gets none.
    PixelBlock(ulkInstance_v1* instance, const ulkBounds& rect)
        : mRect(rect),
          mWidth(RegionWidth(rect)),
          mMemory(instance, static_cast<size_t>(mWidth) * RegionHeight(rect) * 4) {}

    /// Whether the host gave the memory.
    explicit operator bool() const { return static_cast<bool>(mMemory); }
    /// The rectangle held, in image coordinates.
    const ulkBounds& Rect() const { return mRect; }
    /// Pixels across and down.
    int Width() const { return mWidth; }
    int Height() const { return RegionHeight(mRect); }
    /// Floats from one row of the block to the next.
    size_t RowStep() const { return static_cast<size_t>(mWidth) * 4; }
    /// The 4 floats of pixel (x, y) of the image, which must lie in the rectangle.
    float* At(int x, int y) const {
        return mMemory.get() + static_cast<size_t>(y - mRect.top) * RowStep() +
               static_cast<size_t>(x - mRect.left) * 4;
    }

    /// Reads the rectangle's pixels from view, which must hold all of them.
    template <class View>
    bool Read(const View& view) const {
        if (!mMemory) return false;
        for (int y = mRect.top; y <= mRect.bottom; ++y)
            view.ReadRow(mRect.left, y, mWidth, At(mRect.left, y));
        return true;
    }
    /// Writes the pixels of part (as far as the block holds them) to the same places of view.
    template <class View>
    bool Write(const View& view, const ulkBounds& part) const {
        if (!mMemory) return false;
        ulkBounds r = part;
        IntersectRegion(&r, mRect);
        if (IsEmpty(r)) return true;
        for (int y = r.top; y <= r.bottom; ++y)
            view.WriteRow(r.left, y, RegionWidth(r), At(r.left, y));
        return true;
    }

  private:
    ulkBounds mRect;
    int mWidth;
    HostMemory<float> mMemory;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_PIXEL_BLOCK_H
