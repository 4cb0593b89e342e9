// Rendering through the bridge against the real thing: the same frames through
// ffmpeg's frei0r filter must come out byte for byte the same. ffmpeg hands an
// effect RGBA frames here (its colour model, or RGBA for PACKED32) and sets
// filter_params in order, a double read as a number. It runs no mixers, so
// those are checked against the effects' own formulas.
#include <cstring>

#include "frei0r_host.h"

namespace {

constexpr int kWidth = 64, kHeight = 48, kFrames = 3;
constexpr size_t kFrameBytes = static_cast<size_t>(kWidth) * kHeight * 4;

struct Case {
    const char* effect;  // file name without .so
    const char* param;   // ULK identifier ("" for none)
    const char* value;   // its text, and ffmpeg's filter_params
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.effect << " " << c.param << "=" << c.value;
}
const Case kCases[] = {
    {"invert0r", "", ""},
    {"brightness", "brightness", "0.7"},  // stands for every one-number RGBA filter
    {"posterize", "levels", "0.15"},
    {"squareblur", "kernel_size", "0.1"},
};

class Frei0rVsFfmpeg : public Frei0rTest, public ::testing::WithParamInterface<Case> {
  protected:
    static void SetUpTestSuite() {
        sDir = new ScratchFolder;
        ASSERT_TRUE(RunFfmpeg(
            "-f lavfi -i testsrc2=size=64x48:rate=25 -frames:v 3 -pix_fmt rgba -f rawvideo " +
            Input().string()));
    }
    static void TearDownTestSuite() { delete sDir; }
    static fs::path Input() { return sDir->Path("in.rgba"); }

    /// ffmpeg's output for the 64x48 frames in the file.
    static Bytes Ffmpeg(const Case& c, const fs::path& input) {
        std::string filter = std::string("frei0r=filter_name=") + c.effect;
        if (*c.value) filter += std::string(":filter_params=") + c.value;
        const fs::path output = sDir->Path("out.rgba");
        EXPECT_TRUE(RunFfmpeg("-f rawvideo -pix_fmt rgba -s 64x48 -i " + input.string() + " -vf " +
                              filter + " -f rawvideo -pix_fmt rgba " + output.string()));
        return ReadFile(output);
    }

    /// The output of the effect set as c for the frames, one Execute per frame; padding
    /// bytes after each row of the host's images.
    static Bytes Bridge(const Case& c, const Bytes& in, int width, int height, int padding) {
        BridgeEffect effect(std::string("frei0r.") + c.effect);
        EXPECT_TRUE(effect.ok() && (!*c.param || effect.Set(c.param, c.value))) << c.effect;
        HostImage source(kImgFormatRGBA, width, height, 8, padding),
            out(kImgFormatRGBA, width, height, 8, padding);
        const size_t frameBytes = static_cast<size_t>(width) * height * 4;
        Bytes result;
        for (size_t frame = 0; effect.ok() && frame * frameBytes < in.size(); ++frame) {
            for (int y = 0; y < height; ++y)  // RGBA bytes are in R, G, B, A order
                std::memcpy(source.data() + source.At(y, 0),
                            &in[frame * frameBytes + y * width * 4], width * 4);
            effect.SetFrame(static_cast<int>(frame), kFrames);
            EXPECT_TRUE(effect.Run({&source}, out)) << effect.instance()->GetErrorString();
            EXPECT_TRUE(out.PaddingIntact());
            for (int y = 0; y < height; ++y) {
                const auto row = out.Bytes().begin() + out.At(y, 0);
                result.insert(result.end(), row, row + width * 4);
            }
        }
        return result;
    }

    /// The RGBA frames of width x height cut from frames of fromWidth x fromHeight, or grown
    /// out of them by repeating their last column and row.
    static Bytes Resize(const Bytes& frames, int fromWidth, int fromHeight, int width, int height) {
        const size_t frameBytes = static_cast<size_t>(fromWidth) * fromHeight * 4;
        Bytes resized;
        for (size_t frame = 0; frame < frames.size() / frameBytes; ++frame)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const size_t pixel =
                        static_cast<size_t>(std::min(y, fromHeight - 1)) * fromWidth +
                        std::min(x, fromWidth - 1);
                    const unsigned char* p = &frames[frame * frameBytes + pixel * 4];
                    resized.insert(resized.end(), p, p + 4);
                }
        return resized;
    }

    static ScratchFolder* sDir;
};
ScratchFolder* Frei0rVsFfmpeg::sDir = nullptr;

// Tight aligned rows: frei0r works on the host's own pixels. Padded rows: on
// the bridge's scratch frames. Both must give ffmpeg's bytes. 61x45 is no
// multiple of 8: the bridge pads to 64x48 by repeating the last column and
// row, and ffmpeg given that padded frame must agree on the visible part.
TEST_P(Frei0rVsFfmpeg, SameBytesAsFfmpeg) {
    const Bytes input = ReadFile(Input()), expected = Ffmpeg(GetParam(), Input());
    ASSERT_EQ(expected.size(), kFrameBytes * kFrames);
    EXPECT_NE(expected, input);  // the setting does something visible
    EXPECT_TRUE(Bridge(GetParam(), input, kWidth, kHeight, 0) == expected) << "tight rows";
    EXPECT_TRUE(Bridge(GetParam(), input, kWidth, kHeight, 20) == expected) << "padded rows";

    constexpr int w = 61, h = 45;
    const Bytes cropped = Resize(input, kWidth, kHeight, w, h);
    WriteFile(sDir->Path("padded.rgba"), Resize(cropped, w, h, kWidth, kHeight));
    const Bytes ffmpeg = Ffmpeg(GetParam(), sDir->Path("padded.rgba"));
    ASSERT_EQ(ffmpeg.size(), kFrameBytes * kFrames);
    EXPECT_TRUE(Bridge(GetParam(), cropped, w, h, 0) == Resize(ffmpeg, kWidth, kHeight, w, h))
        << "odd size";
}

INSTANTIATE_TEST_SUITE_P(Effects, Frei0rVsFfmpeg, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.effect); });

using Frei0rRender = Frei0rTest;

// blend: (a * (255 - b) + c * b) / 255 per byte, b = int(255 * blend);
// xfade0r: the same over 256 with its fader. Odd sizes with padded rows.
TEST_F(Frei0rRender, MixersCombineTheirInputs) {
    const struct {
        const char *effect, *param;
        double value;
        ulkImgFormat format;
        int divisor;
    } mixes[] = {{"blend", "blend", 0.3, kImgFormatRGBA, 255},
                 {"xfade0r", "fader", 0.6, kImgFormatBGRA, 256}};
    const Rgba a = {200, 100, 40, 255}, c = {20, 220, 160, 128};
    for (const auto& m : mixes) {
        BridgeEffect effect(std::string("frei0r.") + m.effect);
        SCOPED_TRACE(m.effect);
        ASSERT_TRUE(effect.ok());
        effect.Param<ulkPNumber>(m.param)->SetValue(0.0, m.value);
        HostImage first(m.format, 37, 21, 8, 12), second(m.format, 37, 21, 8, 12),
            out(m.format, 37, 21, 8, 12);
        first.Fill(a);
        second.Fill(c);
        ASSERT_TRUE(effect.Run({&first, &second}, out));
        const int b = static_cast<int>(255 * m.value);
        Rgba expected;
        for (int i = 0; i < 4; ++i) expected[i] = (a[i] * (255 - b) + c[i] * b) / m.divisor;
        ExpectPixels(out, [&](int, int) { return expected; });
    }
}

// onecol0r (BGRA8888) fills its frame with the colour parameter: no input.
TEST_F(Frei0rRender, SourceFillsTheOutput) {
    BridgeEffect effect("frei0r.onecol0r");
    ASSERT_TRUE(effect.ok());
    ASSERT_TRUE(effect.Set("color", "1,0.5,0"));
    HostImage out(kImgFormatBGRA, 13, 11, 8, 4);
    ASSERT_TRUE(effect.Run({}, out));
    const Rgba pixel = out.Get(12, 10);
    EXPECT_NEAR(pixel[1], 127, 1);
    ExpectPixels(out, [&](int, int) { return Rgba{255, pixel[1], 0, pixel[3]}; });
}

// One image as input and output (frei0r must not work in place), sizes that
// change between calls (a new frei0r instance), and a format the effect's
// colour model cannot take (refused, naming the effect).
TEST_F(Frei0rRender, InPlaceResizedAndRefusedFrames) {
    BridgeEffect effect("frei0r.invert0r");
    ASSERT_TRUE(effect.ok());
    for (int size : {16, 24, 7}) {
        HostImage image(kImgFormatRGBA, size, size);
        image.Fill({10, 20, 30, 40});
        image.Put(size - 1, 0, {250, 0, 100, 40});
        ASSERT_TRUE(effect.Run({&image}, image)) << size;
        EXPECT_EQ(image.Get(0, size - 1), (Rgba{245, 235, 225, 40})) << size;
        EXPECT_EQ(image.Get(size - 1, 0), (Rgba{5, 255, 155, 40})) << size;
    }
    HostImage in(kImgFormatBGRA, 8, 8), out(kImgFormatBGRA, 8, 8);  // invert0r is RGBA8888
    EXPECT_FALSE(effect.Run({&in}, out));
    EXPECT_NE(std::string(effect.instance()->GetErrorString()).find("frei0r.invert0r"),
              std::string::npos);
}

// An effect whose instance cannot be made: Execute fails and names it.
TEST_F(Frei0rTest, EffectThatFailsToConstructFailsExecute) {
    ScopedVariable path("FREI0R_PATH",
                        ULK_TEST_PLUGIN_DIR "/frei0r");  // holds unconstructible.so only
    OpenedEffect effect(BridgePath(), 0);
    ASSERT_TRUE(effect.ok());
    EXPECT_STREQ(effect.model().GetIdentifier(), "frei0r.unconstructible");
    HostImage in(kImgFormatRGBA, 16, 16), out(kImgFormatRGBA, 16, 16);
    out.Fill({1, 2, 3, 4});
    EXPECT_FALSE(effect.Run(in, out));
    EXPECT_EQ(effect.instance()->GetError(), kErrorPlugin);
    EXPECT_NE(std::string(effect.instance()->GetErrorString()).find("frei0r.unconstructible"),
              std::string::npos);
    ExpectPixels(out, [](int, int) { return Rgba{1, 2, 3, 4}; });  // untouched
}

}  // namespace
