// ViewBase: what every pixel view has, whatever its pixels: the image it is
// bound to, the rectangle of it that the view shows and Part() to narrow that,
// and the work done in whole rows: filling a rectangle with one colour,
// drawing its outline and copying pixels to another view.
//
// A view's pixel (0, 0) is the top-left corner of its rectangle; the derived
// view adds Origin() to the coordinates it is given before it addresses
// samples. Views copy freely and own no memory: the image must outlive them.
#ifndef ULK_SUPPORT_VIEW_BASE_H
#define ULK_SUPPORT_VIEW_BASE_H

#include <algorithm>
#include <vector>

#include "ulk/support/region.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// The geometry of a view of type View (RgbView, YuvView).
template <class View>
class ViewBase {
  public:
    /// The image bound (the whole frame, also for a Part).
    ulkImage* Image() const { return mImage; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    /// Whether both views have the same width and height.
    bool SameSize(const ViewBase& other) const {
        return mWidth == other.mWidth && mHeight == other.mHeight;
    }
    /// The rectangle of this view (clipped to it) as a view of its own.
    View Part(const ulkBounds& rect) const {
        View part = static_cast<const View&>(*this);
        ulkBounds r;
        if (!ClipRegion(&rect, mWidth, mHeight, &r)) r = EmptyRegion();
        part.mX = mX + r.left;
        part.mY = mY + r.top;
        part.mWidth = RegionWidth(r);
        part.mHeight = RegionHeight(r);
        return part;
    }

    /// Paints the part of rect inside the view with one colour, 4 floats in the
    /// view's channel order (R, G, B, A or Y, U, V, A).
    void Fill(const ulkBounds& rect, const float colour[4]) const {
        ulkBounds r;
        if (!ClipRegion(&rect, mWidth, mHeight, &r)) return;
        std::vector<float> row(static_cast<size_t>(RegionWidth(r)) * 4);
        for (size_t i = 0; i < row.size(); ++i) row[i] = colour[i % 4];
        for (int y = r.top; y <= r.bottom; ++y)
            static_cast<const View&>(*this).WriteRow(r.left, y, RegionWidth(r), row.data());
    }
    /// Draws the edge of rect, one pixel wide, where it lies inside the view; for
    /// outlines in an overlay.
    void Outline(const ulkBounds& rect, const float colour[4]) const {
        const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
        for (const ulkBounds& side : {ulkBounds{l, t, r, t}, ulkBounds{l, b, r, b},
                                      ulkBounds{l, t, l, b}, ulkBounds{r, t, r, b}})
            Fill(side, colour);
    }
    /// Copies the pixels of this view to the same places of to, as far as both reach.
    void CopyTo(const View& to) const {
        const int width = std::min(mWidth, to.Width()), height = std::min(mHeight, to.Height());
        std::vector<float> row(static_cast<size_t>(std::max(width, 0)) * 4);
        for (int y = 0; y < height; ++y) {
            static_cast<const View&>(*this).ReadRow(0, y, width, row.data());
            to.WriteRow(0, y, width, row.data());
        }
    }

  protected:
    /// Shows the whole of image (null: nothing).
    void SetImage(ulkImage* image) {
        mImage = image;
        mX = mY = 0;
        mWidth = image ? image->GetWidth() : 0;
        mHeight = image ? image->GetHeight() : 0;
    }
    /// Where the view's pixel (0, 0) lies in the image.
    int OriginX() const { return mX; }
    int OriginY() const { return mY; }

  private:
    ulkImage* mImage = nullptr;
    int mX = 0, mY = 0;
    int mWidth = 0, mHeight = 0;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_VIEW_BASE_H
