// Wipe: a transition from input 0 ("Foreground", outgoing) to input 1
// ("Background", incoming) as "Progress" runs from 0 to 1, normally on two keys.
//
//   Dissolve     the two pictures cross-fade;
//   Wipe Left    the background slides in from the right edge towards the left;
//   Wipe Right   the background slides in from the left edge towards the right;
//   Circle       the background appears in a circle growing from "Centre".
//
// Each pixel gets a threshold d in 0..1, the progress at which it turns over;
// "Softness" widens that moment into a ramp, and the progress is stretched by
// it so that 0 and 1 still show one picture untouched.
#include <algorithm>

#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

enum Transition { kDissolve = 0, kWipeLeft, kWipeRight, kCircle };
const char* const kTransitions[] = {"Dissolve", "Wipe Left", "Wipe Right", "Circle", nullptr};

class Wipe : public EffectBase {
  public:
    bool DefineParameters() override {
        return Add(this, List("Transition", "transition", &mTransition).Items(kTransitions)) &&
               Add(this, Real("Progress", "progress", &mProgress).Range(0, 1).Step(0.01)) &&
               Add(this, Point("Centre", "centre", &mCentre)) &&
               Add(this, Real("Softness", "softness", &mSoftness).Range(0, 1).Step(0.01));
    }
    // At progress 0 there is nothing to do: the host copies the foreground.
    bool HasEffect() override { return mProgress > 0.0; }

    bool Execute(const ulkBounds* bounds) override {
        Frames<2> frames(this, bounds, "Wipe");
        if (!frames.Ready()) return frames.Answer();
        const int width = frames.Out().Width(), height = frames.Out().Height();
        const LinearRamp across(0.0, width, height);  // 0 at the left edge, 1 at the right
        const RadialRamp circle(mCentre, width, height, GetPixelAspect());  // 1: farthest corner
        const double softness = std::clamp(mSoftness, 0.0, 1.0);
        const double progress = std::clamp(mProgress, 0.0, 1.0) * (1.0 + softness);
        return frames.ForEachPixel([&](const Frames<2>::Pixel& p) {
            float mix = static_cast<float>(mProgress);  // the background's share
            if (mTransition != kDissolve) {
                const double d = mTransition == kCircle      ? circle.At(p.x, p.y)
                                 : mTransition == kWipeRight ? across.At(p.x, p.y)
                                                             : 1.0 - across.At(p.x, p.y);
                mix = softness > 0.0 ? float(SmoothStep((progress - d) / softness)) : progress > d;
            }
            MixInto(p.out, p.in[1], mix);  // out holds the foreground's pixel
        });
    }

  private:
    int mTransition = kWipeLeft;
    double mProgress = 0.0;
    ulkPoint2D mCentre = {0.5, 0.5};
    double mSoftness = 0.05;
};

}  // namespace

ULK_EFFECT(Wipe, EffectInfo("Wipe", kPluginTypeCompositor, "com.ulk.samples.wipe")
                     .Vendor("ULK Samples")
                     .Category("Transition")
                     .Description("Dissolve, wipes and an iris circle between two pictures")
                     .Version(1.0f)
                     .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
