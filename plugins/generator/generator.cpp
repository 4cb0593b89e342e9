// Generator: test patterns with a line of text. A title: no input, one output.
//
//   Colour Bars    seven 75% bars: white, yellow, cyan, green, magenta, red, blue;
//   Checkerboard   square cells of "Cell Size" pixels, "Colour A" in the top-left cell;
//   Gradient       from "Colour A" to "Colour B" along "Angle" (0: left to right,
//                  90: top to bottom).
//
// Over it goes "Text" in a 5x7 bitmap font (ASCII 32 to 126), each dot "Text
// Size" pixels square, centred on "Position" (0..1 across the picture). The
// text parameters sit in a group, which hosts show as one foldable section.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

// Five columns a glyph, left to right; bit 0 of a column is the top row.
const int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = kGlyphWidth + 1;
// clang-format off
const unsigned char kFont[95 * kGlyphWidth] = {
    0x00,0x00,0x00,0x00,0x00,  0x00,0x00,0x5F,0x00,0x00,  0x00,0x07,0x00,0x07,0x00,  // space ! "
    0x14,0x7F,0x14,0x7F,0x14,  0x24,0x2A,0x7F,0x2A,0x12,  0x23,0x13,0x08,0x64,0x62,  // # $ %
    0x36,0x49,0x55,0x22,0x50,  0x00,0x05,0x03,0x00,0x00,  0x00,0x1C,0x22,0x41,0x00,  // & ' (
    0x00,0x41,0x22,0x1C,0x00,  0x08,0x2A,0x1C,0x2A,0x08,  0x08,0x08,0x3E,0x08,0x08,  // ) * +
    0x00,0x50,0x30,0x00,0x00,  0x08,0x08,0x08,0x08,0x08,  0x00,0x60,0x60,0x00,0x00,  // , - .
    0x20,0x10,0x08,0x04,0x02,  0x3E,0x51,0x49,0x45,0x3E,  0x00,0x42,0x7F,0x40,0x00,  // / 0 1
    0x42,0x61,0x51,0x49,0x46,  0x21,0x41,0x45,0x4B,0x31,  0x18,0x14,0x12,0x7F,0x10,  // 2 3 4
    0x27,0x45,0x45,0x45,0x39,  0x3C,0x4A,0x49,0x49,0x30,  0x01,0x71,0x09,0x05,0x03,  // 5 6 7
    0x36,0x49,0x49,0x49,0x36,  0x06,0x49,0x49,0x29,0x1E,  0x00,0x36,0x36,0x00,0x00,  // 8 9 :
    0x00,0x56,0x36,0x00,0x00,  0x08,0x14,0x22,0x41,0x00,  0x14,0x14,0x14,0x14,0x14,  // ; < =
    0x00,0x41,0x22,0x14,0x08,  0x02,0x01,0x51,0x09,0x06,  0x32,0x49,0x79,0x41,0x3E,  // > ? @
    0x7E,0x11,0x11,0x11,0x7E,  0x7F,0x49,0x49,0x49,0x36,  0x3E,0x41,0x41,0x41,0x22,  // A B C
    0x7F,0x41,0x41,0x22,0x1C,  0x7F,0x49,0x49,0x49,0x41,  0x7F,0x09,0x09,0x01,0x01,  // D E F
    0x3E,0x41,0x41,0x51,0x32,  0x7F,0x08,0x08,0x08,0x7F,  0x00,0x41,0x7F,0x41,0x00,  // G H I
    0x20,0x40,0x41,0x3F,0x01,  0x7F,0x08,0x14,0x22,0x41,  0x7F,0x40,0x40,0x40,0x40,  // J K L
    0x7F,0x02,0x04,0x02,0x7F,  0x7F,0x04,0x08,0x10,0x7F,  0x3E,0x41,0x41,0x41,0x3E,  // M N O
    0x7F,0x09,0x09,0x09,0x06,  0x3E,0x41,0x51,0x21,0x5E,  0x7F,0x09,0x19,0x29,0x46,  // P Q R
    0x46,0x49,0x49,0x49,0x31,  0x01,0x01,0x7F,0x01,0x01,  0x3F,0x40,0x40,0x40,0x3F,  // S T U
    0x1F,0x20,0x40,0x20,0x1F,  0x7F,0x20,0x18,0x20,0x7F,  0x63,0x14,0x08,0x14,0x63,  // V W X
    0x03,0x04,0x78,0x04,0x03,  0x61,0x51,0x49,0x45,0x43,  0x00,0x7F,0x41,0x41,0x00,  // Y Z [
    0x02,0x04,0x08,0x10,0x20,  0x00,0x41,0x41,0x7F,0x00,  0x04,0x02,0x01,0x02,0x04,  // \ ] ^
    0x40,0x40,0x40,0x40,0x40,  0x00,0x01,0x02,0x04,0x00,  0x20,0x54,0x54,0x54,0x78,  // _ ` a
    0x7F,0x48,0x44,0x44,0x38,  0x38,0x44,0x44,0x44,0x20,  0x38,0x44,0x44,0x48,0x7F,  // b c d
    0x38,0x54,0x54,0x54,0x18,  0x08,0x7E,0x09,0x01,0x02,  0x0C,0x52,0x52,0x52,0x3E,  // e f g
    0x7F,0x08,0x04,0x04,0x78,  0x00,0x44,0x7D,0x40,0x00,  0x20,0x40,0x44,0x3D,0x00,  // h i j
    0x7F,0x10,0x28,0x44,0x00,  0x00,0x41,0x7F,0x40,0x00,  0x7C,0x04,0x18,0x04,0x78,  // k l m
    0x7C,0x08,0x04,0x04,0x78,  0x38,0x44,0x44,0x44,0x38,  0x7C,0x14,0x14,0x14,0x08,  // n o p
    0x08,0x14,0x14,0x18,0x7C,  0x7C,0x08,0x04,0x04,0x08,  0x48,0x54,0x54,0x54,0x20,  // q r s
    0x04,0x3F,0x44,0x40,0x20,  0x3C,0x40,0x40,0x20,0x7C,  0x1C,0x20,0x40,0x20,0x1C,  // t u v
    0x3C,0x40,0x30,0x40,0x3C,  0x44,0x28,0x10,0x28,0x44,  0x0C,0x50,0x50,0x50,0x3C,  // w x y
    0x44,0x64,0x54,0x4C,0x44,  0x00,0x08,0x36,0x41,0x00,  0x00,0x00,0x7F,0x00,0x00,  // z { |
    0x00,0x41,0x36,0x08,0x00,  0x08,0x04,0x08,0x10,0x08,  // } ~
};
// clang-format on

/// The glyph of a character; characters outside the font show as '?'.
const unsigned char* Glyph(char ch) {
    const int code = static_cast<unsigned char>(ch);
    return &kFont[((code >= 32 && code <= 126 ? code : '?') - 32) * kGlyphWidth];
}

enum Pattern { kColourBars = 0, kCheckerboard, kGradient };
const char* const kPatterns[] = {"Colour Bars", "Checkerboard", "Gradient", nullptr};
const float kBars[7][3] = {{0.75f, 0.75f, 0.75f}, {0.75f, 0.75f, 0.0f}, {0.0f, 0.75f, 0.75f},
                           {0.0f, 0.75f, 0.0f},   {0.75f, 0.0f, 0.75f}, {0.75f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 0.75f}};

void SetPixel(float* p, double red, double green, double blue) {
    p[kRed] = static_cast<float>(red);
    p[kGreen] = static_cast<float>(green);
    p[kBlue] = static_cast<float>(blue);
    p[kAlpha] = 1.0f;
}
void SetPixel(float* p, const ulkColorRGB& c) {
    SetPixel(p, c.red, c.green, c.blue);
}

class Generator : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        if (!Add(this, List("Pattern", "pattern", &mPattern).Items(kPatterns)) ||
            !Add(this, ColourRGB("Colour A", "colour_a", &mColourA)) ||
            !Add(this, ColourRGB("Colour B", "colour_b", &mColourB)) ||
            !Add(this, Integer("Cell Size", "cell_size", &mCellSize).Range(1, 1024).Step(1)) ||
            !Add(this, Real("Angle", "angle", &mAngle).Range(0, 360).Step(1)))
            return false;
        ulkPGroup* text = Add(this, Group("Text", "text_group").AutoOpen());  // then its members
        return text && Add(this, Text("Text", "text", mText).In(text)) &&
               Add(this, ColourRGB("Text Colour", "text_colour", &mTextColour).In(text)) &&
               Add(this,
                   Integer("Text Size", "text_size", &mTextScale).Range(1, 32).Step(1).In(text)) &&
               Add(this, Point("Position", "position", &mPosition).In(text));
    }
    // No input needed (an empty rectangle); any region asked for is produced.
    void GetInputSize(ulkBounds* bounds) override {
        if (bounds) *bounds = EmptyRegion();
    }
    void GetOutputSize(ulkBounds*) override {}

    bool Execute(const ulkBounds* bounds) override {
        Frames<0> frames(this, bounds, "Generator");
        if (!frames.Ready()) return frames.Answer();
        const int width = frames.Out().Width(), height = frames.Out().Height();
        // Gradient position: (dot(pixel centre, direction) - low) / span, 0 at the
        // corner furthest back, 1 at the one furthest ahead.
        const double radians = mAngle * 3.14159265358979323846 / 180.0;
        const double dx = std::cos(radians), dy = std::sin(radians);
        const double ahead[4] = {0.0, width * dx, height * dy, width * dx + height * dy};
        const double low = *std::min_element(ahead, ahead + 4);
        const double high = *std::max_element(ahead, ahead + 4);
        const double span = high > low ? high - low : 1.0;
        // The text block, centred on the position; it ends with the last glyph's dots.
        const int length = static_cast<int>(std::strlen(mText)), scale = std::max(mTextScale, 1);
        const int left = static_cast<int>(
            std::lround(mPosition.x * width - (length * kAdvance - 1) * scale / 2.0));
        const int top =
            static_cast<int>(std::lround(mPosition.y * height - kGlyphHeight * scale / 2.0));

        return frames.ForEachRow([&](const Frames<0>::Row& row) {
            for (int i = 0; i < row.count; ++i) {
                const int x = row.left + i, y = row.y;
                float* p = row.out + 4 * i;
                if (mPattern == kCheckerboard) {
                    const int cell = std::max(mCellSize, 1);
                    SetPixel(p, (x / cell + y / cell) % 2 == 0 ? mColourA : mColourB);
                } else if (mPattern == kGradient) {
                    const double t = ((x + 0.5) * dx + (y + 0.5) * dy - low) / span;
                    SetPixel(p, mColourA.red + (mColourB.red - mColourA.red) * t,
                             mColourA.green + (mColourB.green - mColourA.green) * t,
                             mColourA.blue + (mColourB.blue - mColourA.blue) * t);
                } else {
                    const float* bar = kBars[static_cast<long long>(x) * 7 / width];
                    SetPixel(p, bar[0], bar[1], bar[2]);
                }
                // The text's dot under this pixel, if any.
                const int dot = (x - left) / scale, glyphRow = (y - top) / scale;
                if (x < left || y < top || glyphRow >= kGlyphHeight || dot >= length * kAdvance ||
                    dot % kAdvance >= kGlyphWidth)
                    continue;
                if (Glyph(mText[dot / kAdvance])[dot % kAdvance] & (1u << glyphRow))
                    SetPixel(p, mTextColour);
            }
        });
    }

  private:
    int mPattern = kColourBars;
    ulkColorRGB mColourA = {1.0, 1.0, 1.0}, mColourB = {0.0, 0.0, 0.0};
    int mCellSize = 32;
    double mAngle = 0.0;
    char mText[128] = {};
    ulkColorRGB mTextColour = {1.0, 1.0, 1.0};
    int mTextScale = 4;
    ulkPoint2D mPosition = {0.5, 0.5};
};

}  // namespace

ULK_EFFECT(Generator, EffectInfo("Generator", kPluginTypeTitle)
                          .Identifier("com.ulk.samples.generator")
                          .Vendor("ULK Samples")
                          .Category("Generate")
                          .Description("Colour bars, checkerboard or gradient with a line of text")
                          .Version(1.0f)
                          .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
