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

/// Whether the format is packed 4:2:2 followed by a plane of one alpha sample a pixel.
inline bool HasAlphaPlane(ulkImgFormat format) {
    return format == kImgFormatUYVYAlpha || format == kImgFormatYUYVAlpha;
}

/// Samples a pixel takes in its rows: packed 4:2:2 pairs two pixels in four samples.
inline int SamplesPerPixel(ulkImgFormat format) {
    if (format == kImgFormatUYVY || format == kImgFormatYUYV || format == kImgFormatYUV422 ||
        HasAlphaPlane(format))
        return 2;
    return OrderOf(format)[3] < 0 ? 3 : 4;
}

/// An image of its own memory, padded rows guarded by a marker: any RGB order, read and
/// written by R, G, B, A, or packed 4:2:2 (with its alpha plane right after the rows, at
/// row delta x height, where the library places it), read and written sample by sample.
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
          mPlane(static_cast<size_t>(mRowDelta) * height),
          mPixels(mPlane + (HasAlphaPlane(format) ? size_t(width) * height * mBytes : 0),
                  kPadMarker),
          mImage(ulkImage::New()) {
        ulkImageFormat description;
        description.SetFormat(format);
        description.SetBitDepth(bits);
        mImage->SetFormat(&description);
        mImage->SetSize(width, height);
        mImage->SetRowDelta(mRowDelta);
        mImage->SetData(mPixels.data());
        Fill(static_cast<unsigned char>(0));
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

    /// Byte offset of sample i of row y, and of the alpha plane's sample of pixel (x, y).
    size_t At(int y, int i) const { return size_t(y) * mRowDelta + size_t(i) * mBytes; }
    size_t AlphaAt(int x, int y) const { return mPlane + (size_t(y) * mWidth + x) * mBytes; }
    /// The sample at a byte offset, of one or two bytes.
    int Sample(size_t at) const {
        uint16_t v = mPixels[at];
        if (mBytes == 2) std::memcpy(&v, &mPixels[at], 2);
        return v;
    }
    void SetSample(size_t at, int value) {
        const uint16_t v = static_cast<uint16_t>(value);
        if (mBytes == 2) std::memcpy(&mPixels[at], &v, 2);
        if (mBytes == 1) mPixels[at] = static_cast<unsigned char>(v);
    }

    Rgba Get(int x, int y) const {
        Rgba value{0, 0, 0, 255};
        for (int c = 0; c < mSamples; ++c) value[c] = Sample(Offset(x, y, c));
        return value;
    }
    void Put(int x, int y, const Rgba& value) {
        for (int c = 0; c < mSamples; ++c) SetSample(Offset(x, y, c), value[c]);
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
            if ((at >= mPlane || at % static_cast<size_t>(mRowDelta) < used) == pixels) visit(at);
    }

    size_t Offset(int x, int y, int c) const { return At(y, x * mSamples + OrderOf(mFormat)[c]); }

    ulkImgFormat mFormat;
    int mWidth, mHeight, mBytes, mSamples, mRowDelta;
    size_t mPlane;  // where the alpha plane starts: the bytes of the rows
    std::vector<unsigned char> mPixels;
    ulkImage* mImage;
};

/// The four-byte orders every sample plug-in accepts, for tests over each.
const ulkImgFormat kSampleFormats[] = {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB};

#endif  // ULK_TEST_HOST_IMAGE_H
