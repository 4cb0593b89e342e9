// ChannelPlane: where one channel's samples of an image lie, and reading and
// writing them as numbers from 0 to 1.
//
// The pixel views are built of these. A plane asks the image for the
// channel's sample in pixel (0, 0) and for the distances between pixels and
// between rows, so it addresses any order, padded rows, a separate alpha
// plane and an image that shows part of a larger frame alike. Samples are 8
// or 16 bits; 16-bit samples are read and written with memcpy, since a
// host's rows need not be 2-byte aligned.
#ifndef ULK_SUPPORT_CHANNEL_PLANE_H
#define ULK_SUPPORT_CHANNEL_PLANE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ulk/support/region.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// One channel of an image.
class ChannelPlane {
  public:
    /// Binds the plane to the image's channel slot; false when the slot holds no
    /// samples of 8 or 16 bits, or has no memory yet.
    bool Bind(const ulkImage* image, int slot) {
        mBase = nullptr;
        if (slot < 0 || slot > 7) return false;
        mBits = image->GetChannelSize(slot);
        if (mBits != 8 && mBits != 16) return false;
        mBase = static_cast<unsigned char*>(image->GetChannelPtr(slot));
        mPixelDelta = image->GetPixelDelta(slot);
        mRowDelta = image->GetRowDelta(slot);
        return mBase != nullptr;
    }
    /// Not bound: reads give `fallback` (see Read), writes do nothing.
    void Unbind() { mBase = nullptr; }
    bool IsBound() const { return mBase != nullptr; }
    /// 8 or 16.
    int Bits() const { return mBits; }

    /// The sample at step x of the row (a pixel, or a pair of 4:2:2 pixels) of row y.
    unsigned char* At(int x, int y) const {
        return mBase + static_cast<ptrdiff_t>(mPixelDelta) * x +
               static_cast<ptrdiff_t>(mRowDelta) * y;
    }
    /// Bytes from one step of the row to the next.
    int Step() const { return mPixelDelta; }

    /// The sample at p, from 0 to 1.
    float Read(const unsigned char* p) const {
        if (mBits == 8) return *p * (1.0f / 255.0f);
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v * (1.0f / 65535.0f);
    }
    /// Stores v, limited to 0..1 and rounded to the nearest sample value, at p.
    void Write(unsigned char* p, float v) const {
        if (mBits == 8) {
            *p = static_cast<unsigned char>(Clamp01(v) * 255.0f + 0.5f);
            return;
        }
        const uint16_t s = static_cast<uint16_t>(Clamp01(v) * 65535.0f + 0.5f);
        std::memcpy(p, &s, sizeof s);
    }

    /// Reads count steps of row y from step x on into out, one value every `stride` floats.
    void ReadRun(int x, int y, int count, float* out, int stride) const {
        const unsigned char* p = At(x, y);
        if (mBits == 8) {  // the depth is tested once a run, not once a sample
            for (int i = 0; i < count; ++i, p += mPixelDelta, out += stride)
                *out = *p * (1.0f / 255.0f);
            return;
        }
        for (int i = 0; i < count; ++i, p += mPixelDelta, out += stride) *out = Read(p);
    }
    /// Writes count steps of row y from step x on from in, one value every `stride` floats.
    void WriteRun(int x, int y, int count, const float* in, int stride) const {
        unsigned char* p = At(x, y);
        if (mBits == 8) {
            for (int i = 0; i < count; ++i, p += mPixelDelta, in += stride)
                *p = static_cast<unsigned char>(Clamp01(*in) * 255.0f + 0.5f);
            return;
        }
        for (int i = 0; i < count; ++i, p += mPixelDelta, in += stride) Write(p, *in);
    }

  private:
    unsigned char* mBase = nullptr;
    int mPixelDelta = 0;
    int mRowDelta = 0;
    int mBits = 8;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_CHANNEL_PLANE_H
