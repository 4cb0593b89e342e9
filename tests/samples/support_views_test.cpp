// The support headers' YUV view over real library images: the pair rules of
// packed 4:2:2 with and without the alpha plane. Expected bytes are placed by
// hand from the formats' documented layouts, not asked of the library. (The RGB
// view is checked through the samples, in every order and depth.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <ulk/support/support.h>

namespace {

using ulk::support::YuvView;

/// An image of the library over memory of its own, rows padded by 6 bytes.
struct Frame {
    Frame(ulkImgFormat code, int bits, int width, int height, int bytesPerStep, bool alphaPlane)
        : bytes(bits / 8), rowDelta(bytesPerStep * bytes + 6), width(width), height(height) {
        memory.assign(size_t(rowDelta) * height + (alphaPlane ? width * height * bytes : 0), 0);
        ulkImageFormat format;
        format.SetFormat(code);
        format.SetBitDepth(bits);
        image = ulkImage::New();
        image->SetFormat(&format);
        image->SetSize(width, height);
        image->SetRowDelta(rowDelta);
        image->SetData(memory.data());
    }
    ~Frame() { ulkImage::Delete(image); }
    int Get(size_t offset) const {
        uint16_t v = memory[offset];
        if (bytes == 2) std::memcpy(&v, &memory[offset], 2);
        return v;
    }
    void Put(size_t offset, int value) {
        const uint16_t v = uint16_t(value);
        if (bytes == 2) std::memcpy(&memory[offset], &v, 2);
        if (bytes == 1) memory[offset] = uint8_t(v);
    }
    size_t Row(int y) const { return size_t(y) * rowDelta; }
    size_t Alpha(int x, int y) const { return Row(height) + (size_t(y) * width + x) * bytes; }

    int bytes, rowDelta, width, height;
    std::vector<uint8_t> memory;
    ulkImage* image;
};

struct YuvLayout {
    ulkImgFormat code;
    int u, y0, v, y1;  // sample positions in a pair
    bool alpha;
};

const YuvLayout kYuvLayouts[] = {{kImgFormatUYVY, 0, 1, 2, 3, false},
                                 {kImgFormatYUYV, 1, 0, 3, 2, false},
                                 {kImgFormatUYVYAlpha, 0, 1, 2, 3, true},
                                 {kImgFormatYUYVAlpha, 1, 0, 3, 2, true}};

TEST(SupportYuvView, PairsShareChromaOnReadingAndAverageItOnWriting) {
    for (int bits : {8, 16}) {
        const int max = bits == 8 ? 255 : 65535;
        for (const YuvLayout& l : kYuvLayouts) {
            SCOPED_TRACE(::testing::Message() << "format " << l.code << ", " << bits << " bits");
            Frame f(l.code, bits, 6, 2, 12, l.alpha);  // three pairs a row
            auto at = [&](int pair, int y, int s) {
                return f.Row(y) + size_t(pair * 4 + s) * f.bytes;
            };
            f.Put(at(1, 1, l.y0), max);
            f.Put(at(1, 1, l.y1), 0);
            f.Put(at(1, 1, l.u), max / 5);
            f.Put(at(1, 1, l.v), max);
            if (l.alpha) f.Put(f.Alpha(3, 1), max / 5);
            YuvView view;
            ASSERT_TRUE(view.Bind(f.image));
            EXPECT_EQ(view.HasAlpha(), l.alpha);
            float row[8];
            view.ReadRow(2, 1, 2, row);  // both pixels of pair 1
            const float expected[8] = {1.0f, 0.2f, 1.0f, l.alpha ? 0.0f : 1.0f,
                                       0.0f, 0.2f, 1.0f, l.alpha ? 0.2f : 1.0f};
            for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(row[i], expected[i]) << i;

            // Pixels 1..4 of row 0: pair 1 is covered whole, pairs 0 and 2 by half.
            f.Put(at(0, 0, l.u), max);
            f.Put(at(2, 0, l.v), max);
            const float written[16] = {0.5f, 0.0f, 0.0f, 0.25f, 0.5f, 1.0f, 0.5f, 0.5f,
                                       0.5f, 0.0f, 0.0f, 0.5f,  0.5f, 0.0f, 0.0f, 0.75f};
            view.WriteRow(1, 0, 4, written);
            const int half = (max + 1) / 2;
            EXPECT_EQ(f.Get(at(0, 0, l.y1)), half);
            EXPECT_EQ(f.Get(at(0, 0, l.y0)), 0);             // pixel 0 untouched
            EXPECT_EQ(f.Get(at(0, 0, l.u)), half);           // mean of written 0 and stored max
            EXPECT_EQ(f.Get(at(1, 0, l.u)), half);           // mean of 1 and 0
            EXPECT_EQ(f.Get(at(1, 0, l.v)), (max + 2) / 4);  // mean of 0.5 and 0
            EXPECT_EQ(f.Get(at(2, 0, l.v)), half);           // mean of written 0 and stored max
            EXPECT_EQ(f.Get(at(2, 0, l.y1)), 0);             // pixel 5 untouched
            if (l.alpha) {
                EXPECT_EQ(f.Get(f.Alpha(1, 0)), (max + 2) / 4);
                EXPECT_EQ(f.Get(f.Alpha(4, 0)), (3 * max + 2) / 4);
                EXPECT_EQ(f.Get(f.Alpha(0, 0)), 0);
            }
            // A part may start at the second pixel of a pair.
            float pixel[4];
            view.Part({3, 1, 5, 1}).Get(0, 0, pixel);
            EXPECT_FLOAT_EQ(pixel[0], 0.0f);
            EXPECT_FLOAT_EQ(pixel[1], 0.2f);
        }
    }
}

}  // namespace
