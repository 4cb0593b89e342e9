// Images over memory the test owns: rows of whole pixels plus padding bytes holding a guard
// marker no plug-in may overwrite, read and written by R, G, B, A whatever the order in memory.
#ifndef ULK_TEST_HOST_IMAGE_H
#define ULK_TEST_HOST_IMAGE_H

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ulk/ulk.h"

/// R, G, B, A sample values, whatever the order in memory.
using Rgba = std::array<int, 4>;

/// Byte position of R, G, B and A inside a pixel, written out by hand (not asked of the
/// library under test); -1: no alpha.
inline std::array<int, 4> OrderOf(ulkImgFormat format) {
    switch (format) {
        case kImgFormatBGRA:
            return {2, 1, 0, 3};
        case kImgFormatARGB:
            return {1, 2, 3, 0};
        case kImgFormatABGR:
            return {3, 2, 1, 0};
        case kImgFormatRGB:
            return {0, 1, 2, -1};
        case kImgFormatBGR:
            return {2, 1, 0, -1};
        default:
            return {0, 1, 2, 3};  // RGBA
    }
}

/// Bytes a pixel takes at 8 bits: packed 4:2:2 pairs two pixels in four bytes.
inline int SamplesPerPixel(ulkImgFormat format) {
    if (format == kImgFormatUYVY || format == kImgFormatYUYV || format == kImgFormatYUV422)
        return 2;
    return OrderOf(format)[3] < 0 ? 3 : 4;
}

/// An image of its own memory, padded rows guarded by a marker: any RGB order, read and
/// written by R, G, B, A, or packed 4:2:2, filled byte by byte.
class HostImage {
  public:
    static constexpr unsigned char kPadMarker = 0xA5;

    HostImage(ulkImgFormat format, int width, int height, int bits = 8, int padding = 0)
        : mFormat(format),
          mWidth(width),
          mHeight(height),
          mBytes(bits / 8),
          mSamples(SamplesPerPixel(format)),
          mRowDelta(width * mSamples * (bits / 8) + padding),
          mPixels(static_cast<size_t>(mRowDelta) * height, kPadMarker),
          mImage(ulkImage::New()) {
        ulkImageFormat description;
        description.SetFormat(format);
        description.SetBitDepth(bits);
        mImage->SetFormat(&description);
        mImage->SetSize(width, height);
        mImage->SetRowDelta(mRowDelta);
        mImage->SetData(mPixels.data());
        Fill({0, 0, 0, 0});
    }
    ~HostImage() { ulkImage::Delete(mImage); }
    HostImage(const HostImage&) = delete;
    HostImage& operator=(const HostImage&) = delete;

    ulkImage* get() const { return mImage; }
    ulkImgFormat format() const { return mFormat; }
    unsigned char* data() { return mPixels.data(); }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    /// Every byte, padding included.
    size_t size() const { return mPixels.size(); }
    const std::vector<unsigned char>& Bytes() const { return mPixels; }

    Rgba Get(int x, int y) const {
        Rgba value{0, 0, 0, 255};
        for (int c = 0; c < mSamples; ++c) {
            uint16_t v = mPixels[Offset(x, y, c)];
            if (mBytes == 2) std::memcpy(&v, &mPixels[Offset(x, y, c)], 2);
            value[c] = v;
        }
        return value;
    }
    void Put(int x, int y, const Rgba& value) {
        for (int c = 0; c < mSamples; ++c) {
            const uint16_t v = static_cast<uint16_t>(value[c]);
            if (mBytes == 2) std::memcpy(&mPixels[Offset(x, y, c)], &v, 2);
            if (mBytes == 1) mPixels[Offset(x, y, c)] = static_cast<unsigned char>(v);
        }
    }
    /// Puts pixel(x, y) everywhere.
    template <typename Pixel>
    void Paint(Pixel pixel) {
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x) Put(x, y, pixel(x, y));
    }
    void Fill(const Rgba& value) {
        Paint([&](int, int) { return value; });
    }
    /// Every pixel byte (not the padding) set to value.
    void Fill(unsigned char value) {
        ForEachByte(true, [&](size_t at) { mPixels[at] = value; });
    }
    /// Byte i of every pixel byte (not the padding) becomes seed + 7 i (mod 256).
    void FillPattern(int seed) {
        ForEachByte(true,
                    [&](size_t at) { mPixels[at] = static_cast<unsigned char>(seed + 7 * at); });
    }
    /// True when every padding byte still holds the marker.
    bool PaddingIntact() const {
        bool intact = true;
        ForEachByte(false, [&](size_t at) { intact = intact && mPixels[at] == kPadMarker; });
        return intact;
    }

  private:
    /// Calls visit(offset) for every pixel byte (pixels true) or every padding byte.
    template <typename Visit>
    void ForEachByte(bool pixels, Visit visit) const {
        const size_t used = static_cast<size_t>(mWidth) * mSamples * mBytes;
        for (size_t at = 0; at < mPixels.size(); ++at)
            if ((at % static_cast<size_t>(mRowDelta) < used) == pixels) visit(at);
    }

    size_t Offset(int x, int y, int c) const {
        return static_cast<size_t>(y) * mRowDelta +
               (static_cast<size_t>(x) * mSamples + OrderOf(mFormat)[c]) * mBytes;
    }

    ulkImgFormat mFormat;
    int mWidth, mHeight, mBytes, mSamples, mRowDelta;
    std::vector<unsigned char> mPixels;
    ulkImage* mImage;
};

/// The four-byte orders every sample plug-in accepts, for tests over each.
const ulkImgFormat kSampleFormats[] = {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB};

#endif  // ULK_TEST_HOST_IMAGE_H
