// Generator: test patterns with a line of text. A title: no input, one output.
//
//   Colour Bars    seven 75% bars: white, yellow, cyan, green, magenta, red, blue;
//   Checkerboard   square cells of "Cell Size" pixels, "Colour A" in the top-left cell;
//   Gradient       from "Colour A" to "Colour B" along "Angle" (0: left to right,
//                  90: top to bottom).
//
// Over it goes "Text" in a 5x7 dot font, each dot "Text Size" pixels square,
// centred on "Position" (0..1 across the picture). The text parameters sit in
// a group, which hosts show as one foldable section.
#include <algorithm>

#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

enum Pattern { kColourBars = 0, kCheckerboard, kGradient };
const char* const kPatterns[] = {"Colour Bars", "Checkerboard", "Gradient", nullptr};
const ulkColorRGB kBars[7] = {{0.75, 0.75, 0.75}, {0.75, 0.75, 0.0}, {0.0, 0.75, 0.75},
                              {0.0, 0.75, 0.0},   {0.75, 0.0, 0.75}, {0.75, 0.0, 0.0},
                              {0.0, 0.0, 0.75}};

class Generator : public EffectBase {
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

    bool Execute(const ulkBounds* bounds) override {
        Frames<0> frames(this, bounds, "Generator");
        if (!frames.Ready()) return frames.Answer();
        const int width = frames.Out().Width(), height = frames.Out().Height();
        const LinearRamp gradient(mAngle, width, height);
        BitmapText text(mText, mTextScale);
        text.CentreOn(mPosition.x * width, mPosition.y * height);
        return frames.ForEachPixel([&](const Frames<0>::Pixel& p) {
            if (mPattern == kCheckerboard) {
                const int cell = std::max(mCellSize, 1);
                SetOpaque(p.out, (p.x / cell + p.y / cell) % 2 == 0 ? mColourA : mColourB);
            } else if (mPattern == kGradient) {
                SetOpaque(p.out, Mix(mColourA, mColourB, gradient.At(p.x, p.y)));
            } else {
                SetOpaque(p.out, kBars[static_cast<long long>(p.x) * 7 / width]);
            }
            if (text.DotAt(p.x, p.y)) SetOpaque(p.out, mTextColour);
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

ULK_EFFECT(Generator, EffectInfo("Generator", kPluginTypeTitle, "com.ulk.samples.generator")
                          .Vendor("ULK Samples")
                          .Category("Generate")
                          .Description("Colour bars, checkerboard or gradient with a line of text")
                          .Version(1.0f)
                          .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
