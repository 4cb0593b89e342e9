#include "ulk_tools/image_io.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "frame_pixels.h"
#include "scratch_folder.h"

using namespace ulk_tools;

namespace {

// Every pixel different yet smooth enough for JPEG, alpha across its whole range, colour
// under zero alpha too: a reader or writer that premultiplies, swaps channels or flips rows
// shows here.
Frame Sample(int width, int height) {
    return MakeFrame(width, height, [width](int x, int y, uint8_t* p) {
        p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(y * 16);
        p[2] = static_cast<uint8_t>(255 - x * 4 - y * 4);
        p[3] = static_cast<uint8_t>((x + y * width) * 29);
    });
}

// The first count samples of the file bytes (written to path) reads as.
std::vector<int> ReadSamples(const std::string& path, const std::string& bytes, size_t count) {
    std::ofstream(path, std::ios::binary) << bytes;
    Frame frame;
    std::string error;
    EXPECT_TRUE(ReadImage(path, &frame, &error)) << error;
    return frame.ByteSize() < count ? std::vector<int>()
                                    : std::vector<int>(frame.Data(), frame.Data() + count);
}

}  // namespace

// Lossless formats give back every sample; JPEG the colour within a tolerance, and opaque.
TEST(ImageIo, FormatsRoundTrip) {
    ScratchFolder folder;
    const Frame original = Sample(31, 15);  // odd sizes catch row-stride mistakes
    for (const char* name : {"a.png", "a.tif", "a.exr", "a.tga", "a.dpx", "a.jpg"}) {
        SCOPED_TRACE(name);
        const bool jpeg = std::string(name) == "a.jpg";
        std::string error;
        ASSERT_TRUE(WriteImage(folder.Path(name), original, &error)) << error;
        Frame back;
        ASSERT_TRUE(ReadImage(folder.Path(name), &back, &error)) << error;
        EXPECT_LE(MaxDifference(original, back, jpeg ? 3 : 4), jpeg ? 12 : 0);
        if (jpeg) {
            EXPECT_EQ(back.Pixel(30, 14)[3], 255);
        }
    }
    // Nothing but the finished files: every temporary name was renamed or removed.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"a.dpx", "a.exr", "a.jpg", "a.png", "a.tga", "a.tif"}));
}

TEST(ImageIo, GreyDeepAndFloatFilesBecomeRgba8) {
    ScratchFolder folder;
    // 8-bit grey: spread over RGB, opaque.
    EXPECT_EQ(ReadSamples(folder.Path("g.pgm"), std::string("P5\n2 1\n255\n") + '\x10' + '\xF0', 8),
              (std::vector<int>{16, 16, 16, 255, 240, 240, 240, 255}));
    // 16-bit grey: 257 * v is exactly v; values between round to the nearest.
    std::string pgm = "P5\n4 1\n65535\n";
    for (unsigned v : {257 * 200, 257 * 7 + 100, 257 * 7 + 160, 65535})
        pgm += std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    EXPECT_EQ(
        ReadSamples(folder.Path("g16.pgm"), pgm, 16),
        (std::vector<int>{200, 200, 200, 255, 7, 7, 7, 255, 8, 8, 8, 255, 255, 255, 255, 255}));
    // Float RGB (PFM, little-endian, bottom row first): scaled, rounded, clamped to 0..1.
    const float values[] = {0.5f, 1.0f / 255, 2.0f, -1.0f, 0.25f, 0.999f};
    std::string pfm = "PF\n2 1\n-1.0\n";
    pfm.append(reinterpret_cast<const char*>(values), sizeof values);
    EXPECT_EQ(ReadSamples(folder.Path("f.pfm"), pfm, 8),
              (std::vector<int>{128, 1, 255, 255, 0, 64, 255, 255}));
}
