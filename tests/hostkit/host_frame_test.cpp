// Pixel conversions checked against the arithmetic they stand for, computed here.
#include "ulk_hostkit/host_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "host_image.h"
#include "hostkit_test_helpers.h"

using namespace ulk_hostkit;

namespace {

// Tests the frame conversions and HostFrame::Check against arithmetic computed here rather than
// against stored results. Make and Convert stop a test at the first allocation or conversion that
// fails. Each conversion test builds a source, converts it through one or more layouts and back,
// and then checks every sample and the padding bytes. The YUV test checks both the packed bytes
// and the RGBA it decodes to, so the encoding and the decoding are each held to BT.601.
const PixelFormat kRgba8{kImgFormatRGBA, 8}, kRgba16{kImgFormatRGBA, 16};

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros can only be used in functions
// that return void.
OwnedFrame Make(int width, int height, PixelFormat format, size_t rowBytes = 0) {
    OwnedFrame frame;
    EXPECT_TRUE(frame.Allocate(width, height, format, rowBytes));
    return frame;
}

void Convert(const OwnedFrame& from, const OwnedFrame& to) {
    std::string error;
    ASSERT_TRUE(ConvertFrame(from.View(), to.View(), &error)) << error;
}

// Every 16-bit value once, as red (8 -> 16 bits, v * 257, is checked with the channel orders).
TEST(ConvertFrame, SixteenBitsRoundToTheNearestEight) {
    OwnedFrame wide = Make(256, 256, kRgba16), narrow = Make(256, 256, kRgba8);
    // Row v / 256, pixel v % 256, times 4 for red at offset 0: v = 300 goes to row 1, byte 176.
    for (int v = 0; v < 65536; ++v)
        Row<uint16_t>(wide.View(), v / 256)[4 * (v % 256)] = static_cast<uint16_t>(v);
    Convert(wide, narrow);
    // Rounds half up: v = 128 gives 128 / 257 + 0.5 = 0.998, so 0, and v = 129 gives 1.002, so 1.
    for (int v = 0; v < 65536; ++v)
        ASSERT_EQ(Row<uint8_t>(narrow.View(), v / 256)[4 * (v % 256)],
                  static_cast<int>(std::floor(v / 257.0 + 0.5)))
            << v;
}

// Every sample lands where the layout puts it (OrderOf: positions written out by hand), a
// layout without alpha reads back opaque, and the padding after each row is left alone.
TEST(ConvertFrame, ChannelOrdersPutEverySampleInItsPlaceAndLeavePaddingAlone) {
    const OwnedFrame source = Pattern(5, 3, kRgba8, 3, 1);
    for (ulkImgFormat order : {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB, kImgFormatABGR,
                               kImgFormatRGB, kImgFormatBGR}) {
        for (int depth : {8, 16}) {
            const PixelFormat layout{order, depth};
            SCOPED_TRACE(FormatName(layout));
            const int samples = SamplesPerPixel(order);
            // Seven bytes of padding after each row. The memset fills it with 0xAB, so any write
            // past the pixels shows up as a changed byte.
            OwnedFrame middle = Make(5, 3, layout, BytesPerPixel(layout) * 5 + 7);
            std::memset(middle.View().data, 0xAB, middle.View().rowBytes * 3);
            OwnedFrame back = Make(5, 3, kRgba8);
            Convert(source, middle);
            Convert(middle, back);
            for (int y = 0; y < 3; ++y) {
                // 20 is 5 pixels times the 4 samples of the RGBA8 source.
                for (int i = 0; i < 20; ++i) {
                    // at is where channel i % 4 sits within a pixel of this layout, and it is
                    // negative when the layout has no such channel.
                    const int v = Row<uint8_t>(source.View(), y)[i], at = OrderOf(order)[i % 4];
                    ASSERT_EQ(Row<uint8_t>(back.View(), y)[i], at < 0 ? 255 : v) << y << "," << i;
                    if (at < 0) continue;  // no alpha in the layout
                    // The pixel's first sample is samples * (i / 4), then at within it; 16-bit
                    // layouts widen v by 257, so 255 becomes 65535.
                    ASSERT_EQ(Sample(middle.View(), y, samples * (i / 4) + at),
                              depth == 8 ? v : v * 257);
                }
                const uint8_t* pad = Row<uint8_t>(middle.View(), y) + BytesPerPixel(layout) * 5;
                for (int i = 0; i < 7; ++i) ASSERT_EQ(pad[i], 0xAB);
            }
        }
    }
}

// BT.601 studio range from its definition: Y' = Kr R + Kg G + Kb B, Pb = (B - Y') / 1.772,
// Pr = (R - Y') / 1.402, Y = 16 + 219 Y', Cb = 128 + 224 Pb, Cr = 128 + 224 Pr.
struct Yuv {
    double y, cb, cr;
};
// Reads R, G and B from the first three bytes of an RGBA pixel, scaled to 0..1.
Yuv Bt601(const uint8_t* rgb) {
    const double r = rgb[0] / 255.0, g = rgb[1] / 255.0, b = rgb[2] / 255.0;
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    return {16 + 219 * luma, 128 + 224 * (b - luma) / 1.772, 128 + 224 * (r - luma) / 1.402};
}

// Clamps to 0..255 and then rounds half up: -3 gives 0 and 254.6 gives 255.
int Nearest(double v) {
    return static_cast<int>(std::floor(std::fmin(std::fmax(v, 0), 255) + 0.5));
}

// And back: R = Y' + 1.402 Pr, B = Y' + 1.772 Pb, G from the luma equation; opaque.
std::array<int, 4> Rgb601(int y, int cb, int cr) {
    const double luma = (y - 16) / 219.0, pb = (cb - 128) / 224.0, pr = (cr - 128) / 224.0;
    const double r = luma + 1.402 * pr, b = luma + 1.772 * pb;
    // G comes from solving Y' = 0.299 R + 0.587 G + 0.114 B for G.
    return {Nearest(255 * r), Nearest(255 * (luma - 0.299 * r - 0.114 * b) / 0.587),
            Nearest(255 * b), 255};
}

TEST(ConvertFrame, PackedYuvFollowsBt601StudioRange) {
    // A fixed seed, so every run converts the same pixels.
    std::mt19937 random(601);
    OwnedFrame rgba = Make(64, 4, kRgba8);
    for (int y = 0; y < 4; ++y)
        for (int i = 0; i < 256; ++i)
            Row<uint8_t>(rgba.View(), y)[i] = static_cast<uint8_t>(random() & 255);
    OwnedFrame uyvy = Make(64, 4, {kImgFormatUYVY, 8}), yuyv = Make(64, 4, {kImgFormatYUYV, 8});
    OwnedFrame back = Make(64, 4, kRgba8);
    Convert(rgba, uyvy);
    Convert(uyvy, yuyv);
    Convert(yuyv, back);
    for (int y = 0; y < 4; ++y)
        for (int pair = 0; pair < 32; ++pair) {
            const uint8_t* in = Row<uint8_t>(rgba.View(), y) + 8 * pair;
            const uint8_t* u = Row<uint8_t>(uyvy.View(), y) + 4 * pair;
            const Yuv a = Bt601(in), b = Bt601(in + 4);
            const std::array<int, 4> packed = {u[0], u[1], u[2], u[3]};
            // UYVY stores Cb averaged over the pair, the first Y, Cr averaged, and then the second
            // Y.
            ASSERT_EQ(packed, (std::array<int, 4>{Nearest((a.cb + b.cb) / 2), Nearest(a.y),
                                                  Nearest((a.cr + b.cr) / 2), Nearest(b.y)}));
            // YUYV holds the same bytes as UYVY with each pair of bytes swapped.
            const uint8_t moved[4] = {u[1], u[0], u[3], u[2]};
            ASSERT_EQ(std::memcmp(Row<uint8_t>(yuyv.View(), y) + 4 * pair, moved, 4), 0);
            // Each pixel decodes its own Y with the pair's shared Cb and Cr, and comes back opaque
            // whatever the source's random alpha was.
            for (int p = 0; p < 2; ++p) {
                const uint8_t* out = Row<uint8_t>(back.View(), y) + 8 * pair + 4 * p;
                ASSERT_EQ((std::array<int, 4>{out[0], out[1], out[2], out[3]}),
                          Rgb601(u[1 + 2 * p], u[0], u[2]));
            }
        }
}

TEST(HostFrame, CheckRefusesWhatCannotBeRead) {
    uint8_t pixels[64] = {};
    std::string error;
    EXPECT_TRUE((HostFrame{pixels, 4, 4, 16, kRgba8}.Check(&error))) << error;
    // A 4-pixel RGBA8 row needs 16 bytes, so 15 is refused.
    EXPECT_FALSE((HostFrame{pixels, 4, 4, 15, kRgba8}.Check(&error)));
    // UYVY pixels come in pairs, so an odd width is refused.
    EXPECT_FALSE((HostFrame{pixels, 3, 4, 16, {kImgFormatUYVY, 8}}.Check(&error)));
    EXPECT_FALSE((HostFrame{pixels, 2, 2, 16, {kImgFormatUYVY, 16}}.Check(&error)));
    EXPECT_FALSE((HostFrame{nullptr, 4, 4, 16, kRgba8}.Check(&error)));
    // Both frames pass Check on their own; only their sizes, 4x4 and 2x2, differ.
    EXPECT_FALSE(ConvertFrame(HostFrame{pixels, 4, 4, 16, kRgba8},
                              HostFrame{pixels, 2, 2, 8, kRgba8}, &error));
}

}  // namespace
