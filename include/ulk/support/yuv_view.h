// YuvView: the samples of a packed 4:2:2 image as floats, pixel by pixel.
//
// Binds UYVY, YUYV (and the library's other 4:2:2 code, kImgFormatYUV422),
// with or without the separate alpha plane, at 8 or 16 bits. In these
// formats two neighbouring pixels share one U and one V sample; the view
// hides that: it reads rows into floats, four a pixel in Y, U, V, A order from
// 0 to 1 (chroma 0.5 is grey), each pixel of a pair getting the pair's U and
// V, and on writing gives a pair the mean chroma of its two pixels. A pair
// the written run covers only half (the run starts or ends between its
// pixels) gets the mean of the written pixel's chroma and the chroma it held,
// so the pixel outside the run keeps half its colour. An image without the
// alpha plane reads as opaque and keeps no alpha on writing.
//
// Like RgbView it honours row strides and offers Part() for a rectangle of the
// image; views copy freely, own no memory, and serve one thread at a time.
#ifndef ULK_SUPPORT_YUV_VIEW_H
#define ULK_SUPPORT_YUV_VIEW_H

#include "ulk/support/channel_plane.h"
#include "ulk/support/region.h"
#include "ulk/support/view_base.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// Positions of the channels in a YuvView's float pixels.
enum YuvChannel { kLuma = 0, kChromaU = 1, kChromaV = 2, kYuvAlpha = 3 };

/// A view of a packed 4:2:2 image's samples.
class YuvView : public ViewBase<YuvView> {
  public:
    /// Binds the view to media; false when it is not a 4:2:2 image of 8 or 16
    /// bits with memory.
    bool Bind(ulkMediaObject* media) {
        ulkImage* image = dynamic_cast<ulkImage*>(media);
        SetImage(image);
        if (!image) return false;
        const ulkImgFormat code = image->GetImgFormat();
        if (code != kImgFormatUYVY && code != kImgFormatYUYV && code != kImgFormatYUV422 &&
            code != kImgFormatUYVYAlpha && code != kImgFormatYUYVAlpha)
            return false;
        const ulkImgChannel types[4] = {kImgChannelY0, kImgChannelY1, kImgChannelBU, kImgChannelRV};
        for (int i = 0; i < 4; ++i)
            if (!mPlanes[i].Bind(image, image->GetChannel(types[i])) ||
                mPlanes[i].Bits() != mPlanes[0].Bits())
                return false;
        const bool alpha = code == kImgFormatUYVYAlpha || code == kImgFormatYUYVAlpha;
        if (!alpha) {
            mPlanes[kAlphaPlane].Unbind();
        } else if (!mPlanes[kAlphaPlane].Bind(image, 4) ||
                   mPlanes[kAlphaPlane].Bits() != mPlanes[0].Bits()) {
            return false;
        }
        return true;
    }

    /// Bits per sample: 8 or 16.
    int Bits() const { return mPlanes[0].Bits(); }
    bool HasAlpha() const { return mPlanes[kAlphaPlane].IsBound(); }

    /// Reads count pixels of row y, from column x on, into yuva (4 floats a pixel).
    void ReadRow(int x, int y, int count, float* yuva) const {
        for (int i = 0; i < count; ++i, yuva += 4) {
            const int column = OriginX() + x + i, pair = column / 2;
            const int row = OriginY() + y;
            const ChannelPlane& luma = mPlanes[column % 2 == 0 ? kY0 : kY1];
            yuva[kLuma] = luma.Read(luma.At(pair, row));
            yuva[kChromaU] = mPlanes[kU].Read(mPlanes[kU].At(pair, row));
            yuva[kChromaV] = mPlanes[kV].Read(mPlanes[kV].At(pair, row));
            const ChannelPlane& alpha = mPlanes[kAlphaPlane];
            yuva[kYuvAlpha] = alpha.IsBound() ? alpha.Read(alpha.At(column, row)) : 1.0f;
        }
    }

    /// Writes count pixels to row y from column x on; values are limited to 0..1
    /// and rounded to the nearest sample value.
    void WriteRow(int x, int y, int count, const float* yuva) const {
        const int row = OriginY() + y, first = OriginX() + x, last = OriginX() + x + count - 1;
        for (int column = first; column <= last; ++column) {
            const float* pixel = yuva + 4 * (column - first);
            const ChannelPlane& luma = mPlanes[column % 2 == 0 ? kY0 : kY1];
            luma.Write(luma.At(column / 2, row), pixel[kLuma]);
            if (mPlanes[kAlphaPlane].IsBound())
                mPlanes[kAlphaPlane].Write(mPlanes[kAlphaPlane].At(column, row), pixel[kYuvAlpha]);
            // Chroma once a pair: at its second pixel, or at the run's last pixel.
            if (column % 2 == 0 && column != last) continue;
            const bool whole = column % 2 == 1 && column != first;
            for (int c : {kChromaU, kChromaV}) {
                const ChannelPlane& plane = mPlanes[c == kChromaU ? kU : kV];
                unsigned char* p = plane.At(column / 2, row);
                const float other = whole ? pixel[c - 4] : plane.Read(p);
                plane.Write(p, (pixel[c] + other) * 0.5f);
            }
        }
    }
    /// One pixel (x, y must lie inside the view).
    void Get(int x, int y, float yuva[4]) const { ReadRow(x, y, 1, yuva); }
    void Put(int x, int y, const float yuva[4]) const { WriteRow(x, y, 1, yuva); }

  private:
    enum Plane { kY0 = 0, kY1 = 1, kU = 2, kV = 3, kAlphaPlane = 4 };

    ChannelPlane mPlanes[5];
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_YUV_VIEW_H
