// A module of two models written with the support headers, for the tests of
// those headers: a 4:2:2 filter through YuvView and Frames, a compositor with
// declared ports and default formats.
#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

// Model 0: luma times "gain" on 4:2:2 images; chroma and alpha pass through
// the view's pair rules unchanged in value.
class LumaGain : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        return Add(this, Real("Gain", "gain", &mGain).Range(0, 4).Step(0.25).Default(1.0));
    }
    bool Execute(const ulkBounds* bounds) override {
        Frames<1, YuvView> frames(this, bounds, "Probe");
        if (!frames.Ready()) return frames.Answer();
        return frames.ForEachRow([&](const Frames<1, YuvView>::Row& row) {
            for (int i = 0; i < row.count; ++i) row.out[4 * i + kLuma] *= float(mGain);
        });
    }

  private:
    double mGain = 0.0;
};

// Model 1: a compositor described by its declared ports and the default formats; what it
// renders is not under test.
class HalfCopy : public ulkInstance_v1 {
  public:
    bool Execute(const ulkBounds*) override { return true; }
};

}  // namespace

ULK_MODELS(Model<LumaGain>(EffectInfo("Luma Gain", kPluginTypeFilter)
                               .Identifier("com.ulk.tests.luma_gain")
                               .Accepts({kImgFormatUYVY, kImgFormatYUYV, kImgFormatUYVYAlpha,
                                         kImgFormatYUYVAlpha},
                                        {8, 16})),
           Model<HalfCopy>(EffectInfo("Half Copy", kPluginTypeCompositor)
                               .Identifier("com.ulk.tests.half_copy")
                               .Input("Picture", "picture")
                               .Input("Matte", "matte", true)
                               .Output("Result", "result")));
