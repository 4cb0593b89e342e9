// RgbView: an image's red, green, blue and alpha samples as floats.
//
// The view binds to any interleaved RGB image the library lays out (RGB, BGR,
// RGBA, BGRA, ARGB, ABGR) at 8 or 16 bits. It never assumes an order or a
// tight row: it asks the image which slot holds each colour and how far apart
// pixels and rows lie, so padded rows and images over part of a host's frame
// work as they are. An effect reads rows into floats, four a pixel in R, G,
// B, A order from 0 to 1, works on those and writes them back: written once,
// it runs on every order and depth. An image without alpha reads as opaque
// and keeps no alpha on writing.
//
// Part() gives a view of a rectangle of the image whose pixel (0, 0) is the
// rectangle's top-left corner. Views copy freely; they own no memory, and the
// image must outlive them. A view is used by one thread at a time.
#ifndef ULK_SUPPORT_RGB_VIEW_H
#define ULK_SUPPORT_RGB_VIEW_H

#include "ulk/support/channel_plane.h"
#include "ulk/support/region.h"
#include "ulk/support/view_base.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// Positions of the channels in an RgbView's float pixels.
enum RgbChannel { kRed = 0, kGreen = 1, kBlue = 2, kAlpha = 3 };

/// A view of an RGB image's samples.
class RgbView : public ViewBase<RgbView> {
  public:
    /// Binds the view to media; false when it is not an RGB image of 8 or 16 bits
    /// with red, green and blue (of one depth) and memory.
    bool Bind(ulkMediaObject* media) {
        ulkImage* image = dynamic_cast<ulkImage*>(media);
        SetImage(image);
        if (!image || image->GetColorspace() != kColorspaceRGB) return false;
        const ulkImgChannel types[4] = {kImgChannelRV, kImgChannelG, kImgChannelBU, kImgChannelA};
        for (int c = 0; c < 4; ++c) {
            const int slot = image->GetChannel(types[c]);
            if (c == kAlpha && (slot < 0 || slot >= image->GetNumChannels())) {
                mPlanes[c].Unbind();  // no alpha: opaque
                continue;
            }
            if (!mPlanes[c].Bind(image, slot) || mPlanes[c].Bits() != mPlanes[0].Bits())
                return false;
        }
        return true;
    }

    /// Bits per sample: 8 or 16.
    int Bits() const { return mPlanes[0].Bits(); }
    bool HasAlpha() const { return mPlanes[kAlpha].IsBound(); }

    /// Reads count pixels of row y, from column x on, into rgba (4 floats a pixel).
    void ReadRow(int x, int y, int count, float* rgba) const {
        for (int c = 0; c < 4; ++c) {
            if (mPlanes[c].IsBound()) {
                mPlanes[c].ReadRun(OriginX() + x, OriginY() + y, count, rgba + c, 4);
            } else {
                for (int i = 0; i < count; ++i) rgba[4 * i + c] = 1.0f;
            }
        }
    }
    /// Writes count pixels to row y from column x on; values are limited to 0..1
    /// and rounded to the nearest sample value.
    void WriteRow(int x, int y, int count, const float* rgba) const {
        for (int c = 0; c < 4; ++c)
            if (mPlanes[c].IsBound())
                mPlanes[c].WriteRun(OriginX() + x, OriginY() + y, count, rgba + c, 4);
    }
    /// One pixel (x, y must lie inside the view).
    void Get(int x, int y, float rgba[4]) const { ReadRow(x, y, 1, rgba); }
    void Put(int x, int y, const float rgba[4]) const { WriteRow(x, y, 1, rgba); }

  private:
    ChannelPlane mPlanes[4];
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_RGB_VIEW_H
