// Image layout arithmetic: format code, bit depth, size and row delta from fuzz bytes, then
// CreateBuffer, a sample written through every pointer GetPixelPtr gives at the corners (a
// row's pointer must be its first pixel's), a Copy between two such images, FreeBuffer.
// A sample takes bit depth / 8 bytes, none under 8 bits. AddressSanitizer reports a sample
// outside the library's own buffer; the fuzzer itself aborts on a channel pointer beyond its
// end, and on a buffer without a row delta whose size is not the tight one.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "ulk/ulk.h"

namespace {

// Sides up to 255 pixels: enough for every rounding case, small enough to stay fast.
struct Shape {
    int32_t format;
    int32_t bits;
    int width;
    int height;
    bool hasRowDelta;
    int32_t rowDelta;
};

Shape TakeShape(FuzzInput& input) {
    Shape shape;
    shape.format = input.Take<int8_t>();
    const uint8_t depth = input.Take<uint8_t>();
    shape.bits = depth < 200 ? 8 << (depth % 3) : depth - 200;  // mostly 8, 16, 32
    shape.width = input.Take<int16_t>() % 256;
    shape.height = input.Take<int16_t>() % 256;
    const uint8_t flags = input.Take<uint8_t>();
    shape.hasRowDelta = flags & 1;
    shape.rowDelta = input.Take<int16_t>();
    if (flags & 2) shape.rowDelta *= 16;  // rows far apart
    return shape;
}

class FuzzImage {
  public:
    explicit FuzzImage(const Shape& shape) : mImage(ulkImage::New()) {
        if (!mImage) return;
        ulkImageFormat format;
        format.SetFormat(static_cast<ulkImgFormat>(shape.format));
        format.SetBitDepth(shape.bits);
        mImage->SetFormat(&format);
        mImage->SetSize(shape.width, shape.height);
        if (shape.hasRowDelta) mImage->SetRowDelta(shape.rowDelta);
        mBuffer = mImage->CreateBuffer();
    }
    ~FuzzImage() {
        if (!mImage) return;
        mImage->FreeBuffer(mBuffer);
        ulkImage::Delete(mImage);
    }
    FuzzImage(const FuzzImage&) = delete;
    FuzzImage& operator=(const FuzzImage&) = delete;

    ulkImage* get() const { return mImage; }
    bool HasData() const { return mImage && mBuffer; }

    /// Aborts on a channel pointer outside the buffer or, without a row delta, a buffer of
    /// any other size than the tight one (larger only to reach a channel pointer).
    void CheckSize(const Shape& shape) const {
        const int64_t size = Size();
        const int count = mImage->GetNumChannels();
        int64_t furthest = 0;
        for (int i = 0; i < count; ++i) {
            void* pointer = mImage->GetChannelPtr(i);
            if (!pointer) continue;
            const int64_t offset = static_cast<unsigned char*>(pointer) - Start();
            if (offset < 0 || offset > size) std::abort();
            furthest = std::max(furthest, offset);
        }
        if (shape.hasRowDelta || count == 0) return;
        const int samples = shape.format >= kImgFormatYUV422 ? count - 2 : count;
        const int64_t tight = int64_t{shape.bits / 8} * shape.width * shape.height * samples;
        // The sanitizer's allocator counts a zero-byte buffer as one byte.
        if (size != std::max({tight, furthest, int64_t{1}})) std::abort();
    }

    /// Writes through every non-null pixel pointer at the corners and the middle column.
    void TouchCorners() const {
        const int w = mImage->GetWidth(), h = mImage->GetHeight();
        const int xs[] = {0, w - 1, w / 2 - 1, w / 2}, ys[] = {0, h - 1};
        for (int channel = -1; channel <= ulkImage::kMaxChannels; ++channel) {
            const int bytes = std::max(mImage->GetChannelSize(channel), 0) / 8;
            for (int y : ys) {
                for (int x : xs) Touch(mImage->GetPixelPtr(x, y, channel), bytes);
                // A row starts at its first pixel.
                void* first = mImage->GetPixelPtr(0, y, channel);
                if (first && mImage->GetRowPtr(y, channel) != first) std::abort();
            }
        }
    }

  private:
    unsigned char* Start() const { return static_cast<unsigned char*>(mBuffer); }
    int64_t Size() const { return static_cast<int64_t>(__sanitizer_get_allocated_size(mBuffer)); }

    // A sample of no bytes may lie at the buffer's end, never beyond it.
    void Touch(void* pointer, int bytes) const {
        if (!pointer) return;
        auto* p = static_cast<volatile unsigned char*>(pointer);
        const int64_t offset = static_cast<unsigned char*>(pointer) - Start();
        if (offset < 0 || offset + bytes > Size()) std::abort();
        for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(p[i] + 1);
    }

    ulkImage* mImage;
    void* mBuffer = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const Shape first = TakeShape(input);
    Shape second = first;
    const uint8_t variant = input.Take<uint8_t>();
    if (variant & 1) second.rowDelta = input.Take<int16_t>();
    if (variant & 2) second.hasRowDelta = !second.hasRowDelta;
    if (variant & 4) second = TakeShape(input);

    FuzzImage to(first), from(second);
    for (const FuzzImage* image : {&to, &from}) {
        if (!image->HasData()) continue;
        image->CheckSize(image == &to ? first : second);
        image->TouchCorners();
    }
    if (to.get() && from.get()) {
        const ulkBounds region = {0, 0, first.width - 1, first.height - 1};
        to.get()->Copy(from.get(), &region);
        to.get()->Copy(to.get(), nullptr);
    }
    return 0;
}
