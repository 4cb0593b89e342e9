// A module of two models written with the support headers, for the tests of
// those headers: every parameter maker, a 4:2:2 filter through YuvView and
// Frames, a compositor with declared ports, default formats and an overlay.
#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

const char* const kItems[] = {"One", "Two", "Three", nullptr};

// Model 0: luma times "gain" on 4:2:2 images; chroma and alpha pass through
// the view's pair rules unchanged in value.
class LumaGain : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        ulkPGroup* group = Add(this, Group("More", "more").AutoOpen());
        return Add(this, Real("Gain", "gain", &mGain).Range(0, 4).Step(0.25).Default(1.0)) &&
               group &&
               Add(this, Integer("Count", "count", &mCount).Range(-5, 5).Default(3).In(group)) &&
               Add(this, Boolean("On", "on", &mOn).AsGroupEnable().Default(true).In(group)) &&
               Add(this, List("Pick", "pick", &mPick).Items(kItems).Default(2)) &&
               Add(this, Text("Name", "name", mName)) &&
               Add(this, ColourHSV("Hue", "hue", &mHsv).Default({0.5, 0.25, 1.0})) &&
               Add(this, Rect("Box", "box", &mBox).Hidden()) &&
               Add(this, Real("Wide", "wide", &mWide)
                             .Range(-20000, 20000)
                             .Widget(static_cast<ulkPNumberWidget>(7))
                             .TextBelow());
    }
    bool Execute(const ulkBounds* bounds) override {
        Frames<1, YuvView> frames(this, bounds, "Probe");
        if (!frames.Ready()) return frames.Answer();
        return frames.ForEachRow([&](const Frames<1, YuvView>::Row& row) {
            for (int i = 0; i < row.count; ++i) row.out[4 * i + kLuma] *= float(mGain);
        });
    }

  private:
    double mGain = 0.0, mWide = 0.0;
    int mCount = 0, mPick = 0;
    bool mOn = false;
    char mName[16] = "probe";
    ulkColorHSV mHsv = {};
    ulkRect2D mBox = {};
};

// Model 1: writes input 1 (the optional matte, when given) or input 0 into a
// part of the output: the right half.
class HalfCopy : public ulkInstance_v1 {
  public:
    bool Execute(const ulkBounds* bounds) override {
        const bool matte = GetInput(1) != nullptr;
        RgbView source, out;
        if (!source.Bind(GetInput(matte ? 1 : 0)) || !out.Bind(GetOutput(0))) return false;
        const ulkBounds right = {out.Width() / 2, 0, out.Width() - 1, out.Height() - 1};
        const RgbView half = out.Part(right);
        float pixel[4];
        for (int y = 0; y < half.Height(); ++y)
            for (int x = 0; x < half.Width(); ++x) {
                source.Get(x, y, pixel);
                half.Put(x, y, pixel);
            }
        return bounds == nullptr || !IsEmpty(*bounds);
    }
};

class HalfCopyOverlay : public ulkOverlay_v1 {
  public:
    void DefineOverlay() override { AddMode("Only"); }
    void Draw(bool) override {}
    bool OnMouseDown(double, double, uint32_t) override { return false; }
    bool OnMouseMove(double, double, uint32_t) override { return false; }
    bool OnMouseUp(double, double, uint32_t) override { return false; }
};

}  // namespace

ULK_MODELS(Model<LumaGain>(EffectInfo("Luma Gain", kPluginTypeFilter)
                               .Identifier("com.ulk.tests.luma_gain")
                               .Vendor("ULK Tests")
                               .Category("Probe")
                               .Description("Luma gain on 4:2:2 pictures")
                               .SubType("probe")
                               .Version(2.5f)
                               .Accepts({kImgFormatUYVY, kImgFormatYUYV, kImgFormatUYVYAlpha,
                                         kImgFormatYUYVAlpha},
                                        {8, 16})),
           Model<HalfCopy, HalfCopyOverlay>(EffectInfo("Half Copy", kPluginTypeCompositor)
                                                .Identifier("com.ulk.tests.half_copy")
                                                .Input("Picture", "picture")
                                                .Input("Matte", "matte", true)
                                                .Output("Result", "result")));
