// ulkImage: channel layouts, placement in memory, buffers, copies and index checks.
#include "ulk/image/image.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The image test program replaces the non-throwing array allocation libulk uses, to see how
// many bytes CreateBuffer asked for.
namespace {
// Holds the size of the last nothrow array allocation. Each case resets it to 0 first, so a stale
// size cannot pass.
size_t gLastArraySize = 0;
}  // namespace

// Forwards to the throwing array new and turns any exception into null, as the non-throwing form
// must.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    gLastArraySize = size;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

unsigned char* Bytes(void* p) {
    return static_cast<unsigned char*>(p);
}

using ImagePtr = std::unique_ptr<ulkImage, decltype(&ulkImage::Delete)>;

// Gives a format code, a depth and a size but no buffer. The unique_ptr releases the image through
// ulkImage::Delete.
ImagePtr MakeImage(ulkImgFormat code, int bits, int width, int height) {
    ImagePtr image(ulkImage::New(), &ulkImage::Delete);
    ulkImageFormat format;
    format.SetFormat(code);
    format.SetBitDepth(bits);
    image->SetFormat(&format);
    image->SetSize(width, height);
    return image;
}

// A buffer of a fill byte with guard bytes on both sides, to see that nothing is written outside.
struct GuardedBuffer {
    // 64 fill bytes guard each side, which is why 128 bytes are added; data() points past the
    // front guard.
    GuardedBuffer(size_t size, unsigned char fill) : bytes(size + 128, fill), fill(fill) {}
    unsigned char* data() { return bytes.data() + 64; }
    bool GuardsIntact() const {
        return std::count(bytes.begin(), bytes.begin() + 64, fill) == 64 &&
               std::count(bytes.end() - 64, bytes.end(), fill) == 64;
    }
    std::vector<unsigned char> bytes;
    unsigned char fill;
};

unsigned char Pattern(int x, int y, int c, int k) {
    // Values wrap modulo 256, so two samples can hold the same byte. The check is that each byte
    // holds the value for its own x, y, channel and byte index.
    return static_cast<unsigned char>(x * 7 + y * 31 + c * 59 + k * 101 + 1);
}

// Visits every byte of every sample of every channel through GetPixelPtr (packed 4:2:2
// channels count pairs) and writes Pattern, or counts the bytes that differ from it.
int PaintOrCount(ulkImage* image, bool paint) {
    // For the packed 4:2:2 codes, the first four channels hold one sample per pair of pixels,
    // hence width / 2 columns; channel 4, the alpha plane, stays full width. bytes comes from
    // channel 0's size in bits, so depths under 8 visit nothing.
    const int32_t code = image->GetImgFormat();
    const bool packed =
        code >= kImgFormatYUV422 && code != kImgFormatYUVA && code != kImgFormatAVUY;
    const int bytes = image->GetChannelSize(0) / 8;
    int bad = 0;
    for (int c = 0; c < image->GetNumChannels(); ++c) {
        const int columns = packed && c < 4 ? image->GetWidth() / 2 : image->GetWidth();
        for (int y = 0; y < image->GetHeight(); ++y)
            for (int x = 0; x < columns; ++x)
                for (int k = 0; k < bytes; ++k) {
                    unsigned char* sample = Bytes(image->GetPixelPtr(x, y, c)) + k;
                    if (paint)
                        *sample = Pattern(x, y, c, k);
                    else if (*sample != Pattern(x, y, c, k))
                        ++bad;
                }
    }
    return bad;
}

}  // namespace

TEST(ImageTest, CreateBufferHoldsEveryPixelOfEveryLayout) {
    const struct {
        ulkImgFormat code;
        int bits, width, height, rowDelta;  // rowDelta 0: none set
        size_t bytes;                       // what CreateBuffer allocates
        int rows;                           // row delta of the placed slots
        long alphaPlane;                    // offset of the alpha plane, or -1
    } cases[] = {{kImgFormatRGBA, 8, 640, 480, 0, 1228800, 2560, -1},
                 {kImgFormatBGR, 16, 3, 2, 0, 36, 18, -1},
                 {kImgFormatUYVY, 8, 720, 486, 0, 699840, 1440, -1},
                 {kImgFormatYUYV, 16, 6, 3, 0, 72, 24, -1},
                 {kImgFormatUYVYAlpha, 8, 720, 486, 0, 1049760, 1440, 699840},
                 {kImgFormatRGBA, 8, 10, 4, 64, 256, 64, -1},
                 {kImgFormatUYVYAlpha, 8, 8, 4, 40, 40 * 4 + 8 * 4, 40, 160},
                 {kImgFormatYUYVAlpha, 8, 10, 3, 0, 60 + 30, 20, 60},
                 // 10- and 12-bit samples take one byte each, as the steps place them.
                 {kImgFormatRGBA, 10, 4, 4, 0, 64, 16, -1},
                 {kImgFormatUYVYAlpha, 12, 4, 2, 0, 16 + 8, 8, 16},
                 // Under 8 bits a sample takes no bytes: an empty alpha plane at the end.
                 {kImgFormatUYVYAlpha, 1, 40, 3, 8, 24, 8, 24},
                 {kImgFormatYUYVAlpha, 7, 40, 3, 8, 24, 8, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.code << " " << c.width << "x" << c.height
                                        << " row delta " << c.rowDelta);
        ImagePtr image = MakeImage(c.code, c.bits, c.width, c.height);
        if (c.rowDelta) image->SetRowDelta(c.rowDelta);
        gLastArraySize = 0;
        unsigned char* p = Bytes(image->CreateBuffer());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(gLastArraySize, c.bytes);
        // With an alpha plane, only the four interleaved slots share the pixel block, and slot i
        // starts i sample widths into it.
        const int placed = c.alphaPlane >= 0 ? 4 : image->GetNumChannels();
        for (int i = 0; i < placed; ++i) {
            EXPECT_EQ(Bytes(image->GetChannelPtr(i)), p + i * (c.bits / 8)) << i;
            EXPECT_EQ(image->GetRowDelta(i), c.rows) << i;
        }
        if (c.alphaPlane >= 0) {
            EXPECT_EQ(Bytes(image->GetChannelPtr(4)), p + c.alphaPlane);
            const int bytes = c.bits / 8;
            EXPECT_EQ(image->GetRowDelta(4), c.width * bytes);
            // The last alpha sample is the buffer's last byte. With zero-byte samples it sits
            // exactly at the end of the buffer.
            EXPECT_EQ(Bytes(image->GetPixelPtr(c.width - 1, c.height - 1, 4)),
                      p + c.bytes - (bytes ? 1 : 0));
        }
        PaintOrCount(image.get(), true);  // ASan sees a sample outside the buffer
        EXPECT_EQ(PaintOrCount(image.get(), false), 0) << "no two samples share a byte";
        image->FreeBuffer(p);
        if (c.rowDelta) {  // a row delta holds for one buffer only: the next rows are tight
            p = Bytes(image->CreateBuffer());
            EXPECT_LT(image->GetRowDelta(0), c.rowDelta);
            image->FreeBuffer(p);
        }
    }
}

// The channels of the RGB layouts in the order the format table's text names them.
TEST(ImageTest, RgbChannelsFollowTheFormatsOrderText) {
    for (int32_t code = kImgFormatRGB; code <= kImgFormatBGRA; ++code) {
        ImagePtr image = MakeImage(static_cast<ulkImgFormat>(code), 8, 2, 2);
        std::string types;  // channel type t as letter t of "ARGB"
        for (int i = 0; i < image->GetNumChannels(); ++i) {
            const int t = image->GetChannelType(i);
            types += t >= 0 && t < 4 ? "ARGB"[t] : '?';
        }
        EXPECT_EQ(types, image->GetFormat()->GetOrder());
    }
}

TEST(ImageTest, IndexesOutsideTheImageAnswerNothing) {
    ImagePtr image = MakeImage(kImgFormatRGB, 8, 5, 3);
    unsigned char* p = Bytes(image->CreateBuffer());
    // Nine is cut to eight, and the count then goes back to three so that index 8 lies outside.
    image->SetNumChannels(9);
    EXPECT_EQ(image->GetNumChannels(), 8) << "at most eight channels";
    image->SetNumChannels(3);
    for (int index : {-1, 8, 1000, -1000}) {
        EXPECT_EQ(image->GetChannelType(index), kImgChannelNone) << index;
        EXPECT_EQ(image->GetChannelSize(index), 0) << index;
        EXPECT_EQ(image->GetChannelPtr(index), nullptr) << index;
        EXPECT_EQ(image->GetChannelDelta(index), 0) << index;
        EXPECT_EQ(image->GetPixelDelta(index), 0) << index;
        EXPECT_EQ(image->GetRowDelta(index), 0) << index;
        EXPECT_EQ(image->GetRowPtr(0, index), nullptr) << index;
        EXPECT_EQ(image->GetPixelPtr(0, 0, index), nullptr) << index;
    }
    for (const auto& xy : {std::make_pair(5, 0), {0, 3}, {-1, 0}, {0, -1}})
        EXPECT_EQ(image->GetPixelPtr(xy.first, xy.second, 0), nullptr)
            << xy.first << "," << xy.second;
    // RGB 8-bit at width 5 has 15-byte rows. Pixel (4, 2) channel 2 is 2 * 15 + 4 * 3 + 2 = 44
    // bytes in, and row 2 of channel 1 is 30 + 1 = 31.
    EXPECT_EQ(Bytes(image->GetPixelPtr(4, 2, 2)), p + 15 * 2 + 12 + 2);
    EXPECT_EQ(Bytes(image->GetRowPtr(2, 1)), p + 31);
    image->FreeBuffer(p);

    // 720 pixels make 360 pairs, so x 360 is past the last pair for channel 0, and for channel 1
    // too. The image borrows the stack array through SetData.
    ImagePtr uyvy = MakeImage(kImgFormatUYVY, 8, 720, 1);
    unsigned char pixels[1440];
    uyvy->SetData(pixels);
    EXPECT_EQ(uyvy->GetPixelPtr(360, 0, 0), nullptr) << "pairs end at width / 2";
    EXPECT_EQ(uyvy->GetPixelPtr(719, 0, 1), nullptr);
}

TEST(ImageCopyTest, CopiesEveryPlaneRowByRowInsideTheDestination) {
    const struct {
        ulkImgFormat code;
        int bits, width, height, fromRowDelta, toRowDelta;  // 0: tight
        size_t toBytes;
    } cases[] = {{kImgFormatRGB, 8, 7, 5, 0, 0, 7 * 5 * 3},
                 {kImgFormatBGRA, 8, 9, 6, 0, 50, 50 * 6},
                 {kImgFormatBGRA, 8, 9, 6, 50, 0, 9 * 6 * 4},
                 {kImgFormatUYVYAlpha, 8, 10, 4, 0, 32, 32 * 4 + 10 * 4},
                 {kImgFormatYUYVAlpha, 8, 10, 4, 32, 0, 20 * 4 + 10 * 4},
                 {kImgFormatYUYV, 16, 6, 3, 0, 0, 6 * 3 * 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.code << " row deltas " << c.fromRowDelta
                                        << " to " << c.toRowDelta);
        ImagePtr from = MakeImage(c.code, c.bits, c.width, c.height);
        if (c.fromRowDelta) from->SetRowDelta(c.fromRowDelta);
        unsigned char* a = Bytes(from->CreateBuffer());
        PaintOrCount(from.get(), true);
        ImagePtr to = MakeImage(c.code, c.bits, c.width, c.height);
        // The destination is filled with 0xEE so that row padding and the guards can be seen to
        // stay unwritten.
        GuardedBuffer b(c.toBytes, 0xEE);
        if (c.toRowDelta) to->SetRowDelta(c.toRowDelta);
        to->SetData(b.data());
        const ulkBounds region = {2, 1, 3, 2};
        EXPECT_TRUE(to->Copy(from.get(), &region)) << "the region is not consulted";
        EXPECT_EQ(PaintOrCount(to.get(), false), 0);
        EXPECT_TRUE(b.GuardsIntact());
        // With row delta 50, byte 40 of each row lies past the 36 pixel bytes, in the padding.
        for (int y = 0; c.code == kImgFormatBGRA && c.toRowDelta && y < c.height; ++y)
            EXPECT_EQ(b.data()[c.toRowDelta * y + 40], 0xEE) << "row padding untouched";
        from->FreeBuffer(a);
    }
}

TEST(ImageCopyTest, MismatchesAreRefusedAndCopyNothing) {
    ImagePtr to = MakeImage(kImgFormatRGBA, 8, 4, 4);
    // 64 bytes hold an RGBA 8-bit 4x4 image exactly, so any write by a copy changes the 0x11 fill
    // or a guard.
    GuardedBuffer b(64, 0x11);
    to->SetData(b.data());
    EXPECT_FALSE(to->Copy(nullptr, nullptr));

    // Format code, depth, width or height differ, or one side has no data; either way round.
    unsigned char zeros[4 * 5 * 4 * 2] = {};
    const int cases[][5] = {{kImgFormatBGRA, 8, 4, 4, 1},
                            {kImgFormatRGBA, 16, 4, 4, 1},
                            {kImgFormatRGBA, 8, 5, 4, 1},
                            {kImgFormatRGBA, 8, 4, 3, 1},
                            {kImgFormatRGBA, 8, 4, 4, 0}};  // code, bits, width, height, data
    for (const auto& c : cases) {
        ImagePtr from = MakeImage(static_cast<ulkImgFormat>(c[0]), c[1], c[2], c[3]);
        if (c[4]) from->SetData(zeros);
        // Each mismatch is tried both ways, so the zeros buffer must stay zero as well.
        EXPECT_FALSE(to->Copy(from.get(), nullptr)) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_FALSE(from->Copy(to.get(), nullptr)) << c[0] << " " << c[1] << " " << c[2];
    }
    EXPECT_TRUE(b.GuardsIntact());
    EXPECT_EQ(std::count(b.data(), b.data() + 64, 0x11), 64) << "nothing copied";
    EXPECT_EQ(std::count(zeros, zeros + sizeof zeros, 0), static_cast<long>(sizeof zeros));
}
