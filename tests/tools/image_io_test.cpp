#include "ulk_tools/image_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scratch_folder.h"

using namespace ulk_tools;

// OpenImageIO's PNG reader builds its error text in a std::string and then longjmps out of
// libpng, so that string is never freed: a leak in the library on corrupt PNG files, not here.
// The suppression needs whole allocation stacks (the fast unwinder stops inside libstdc++).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:OpenImageIO_v2_4::PNGInput::PngReadCallback\n";
}
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

namespace {

// Every pixel different, alpha across its whole range, colour under zero alpha too: a
// reader or writer that premultiplies, swaps channels or flips rows shows here.
Frame Sample(int width, int height) {
    Frame frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = frame.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 73);
            p[2] = static_cast<uint8_t>(255 - x * 13);
            p[3] = static_cast<uint8_t>((x + y * width) * 29);
        }
    return frame;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

int MaxDifference(const Frame& a, const Frame& b, int channels) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < channels; ++c)
                worst = std::max(worst, std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]));
    return worst;
}

}  // namespace

TEST(ImageIo, LosslessFormatsRoundTripExactly) {
    ScratchFolder folder;
    const Frame original = Sample(13, 7);  // odd sizes catch row-stride mistakes
    for (const char* name : {"a.png", "a.tif", "a.exr", "a.tga", "a.dpx"}) {
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(WriteImage(folder.Path(name), original, &error)) << error;
        Frame back;
        ASSERT_TRUE(ReadImage(folder.Path(name), &back, &error)) << error;
        EXPECT_EQ(back.Width(), 13);
        EXPECT_EQ(back.Height(), 7);
        EXPECT_EQ(MaxDifference(original, back, 4), 0);
    }
    // Nothing but the finished files: every temporary name was renamed or removed.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"a.dpx", "a.exr", "a.png", "a.tga", "a.tif"}));
}

TEST(ImageIo, JpegKeepsColourWithinToleranceAndReadsOpaque) {
    ScratchFolder folder;
    Frame smooth(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = smooth.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 16);
            p[2] = 128;
            p[3] = 10;  // dropped: JPEG has no alpha
        }
    std::string error;
    ASSERT_TRUE(WriteImage(folder.Path("s.jpg"), smooth, &error)) << error;
    Frame back;
    ASSERT_TRUE(ReadImage(folder.Path("s.jpg"), &back, &error)) << error;
    ASSERT_EQ(back.Width(), 32);
    ASSERT_EQ(back.Height(), 16);
    EXPECT_LE(MaxDifference(smooth, back, 3), 12);
    EXPECT_EQ(back.Pixel(5, 5)[3], 255);
    EXPECT_EQ(back.Pixel(31, 15)[3], 255);
}

TEST(ImageIo, GreyDeepAndFloatFilesBecomeRgba8) {
    ScratchFolder folder;
    std::string error;
    Frame frame;

    // 8-bit grey: spread over RGB, opaque.
    WriteBytes(folder.Path("g.pgm"), std::string("P5\n2 1\n255\n") + '\x10' + '\xF0');
    ASSERT_TRUE(ReadImage(folder.Path("g.pgm"), &frame, &error)) << error;
    EXPECT_EQ(std::vector<int>(frame.Data(), frame.Data() + 8),
              (std::vector<int>{16, 16, 16, 255, 240, 240, 240, 255}));

    // 16-bit grey: 257 * v is exactly v; values between round to the nearest.
    const unsigned samples[] = {257 * 200, 257 * 7 + 100, 257 * 7 + 160, 65535};
    std::string pgm = "P5\n4 1\n65535\n";
    for (unsigned v : samples) {
        pgm += static_cast<char>(v >> 8);
        pgm += static_cast<char>(v & 0xFF);
    }
    WriteBytes(folder.Path("g16.pgm"), pgm);
    ASSERT_TRUE(ReadImage(folder.Path("g16.pgm"), &frame, &error)) << error;
    EXPECT_EQ(frame.Pixel(0, 0)[0], 200);
    EXPECT_EQ(frame.Pixel(1, 0)[1], 7);
    EXPECT_EQ(frame.Pixel(2, 0)[2], 8);
    EXPECT_EQ(frame.Pixel(3, 0)[0], 255);

    // Float RGB (PFM, little-endian, bottom row first): scaled, rounded, clamped to 0..1.
    const float values[] = {0.5f, 1.0f / 255, 2.0f, -1.0f, 0.25f, 0.999f};
    std::string pfm = "PF\n2 1\n-1.0\n";
    pfm.append(reinterpret_cast<const char*>(values), sizeof values);
    WriteBytes(folder.Path("f.pfm"), pfm);
    ASSERT_TRUE(ReadImage(folder.Path("f.pfm"), &frame, &error)) << error;
    EXPECT_EQ(std::vector<int>(frame.Data(), frame.Data() + 8),
              (std::vector<int>{128, 1, 255, 255, 0, 64, 255, 255}));
}

// Reading failures are checked through ulk-render (UlkRenderErrors.BadInputsAreNamed,
// UlkRenderOutput.DamagedInputsAndFoldersAreRefused); writes that cannot happen leave nothing.
TEST(ImageIo, ImpossibleWritesFailAndLeaveNothing) {
    ScratchFolder folder;
    std::string error;
    EXPECT_FALSE(WriteImage(folder.Path("out.nosuchformat"), Sample(4, 4), &error));
    EXPECT_NE(error.find("out.nosuchformat"), std::string::npos) << error;
    EXPECT_FALSE(WriteImage(folder.Path("no/such/folder/out.png"), Sample(4, 4), &error));
    EXPECT_FALSE(WriteImage(folder.Path("empty.png"), Frame(), &error));
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_FALSE(CanWriteImage("x.nosuchformat"));
    EXPECT_TRUE(CanWriteImage("x.exr"));
}
