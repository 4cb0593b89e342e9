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
// it so that 0 and 1 still show one picture untouched. At progress 0 the
// effect has nothing to do and the host copies the foreground.
#include <algorithm>
#include <cmath>

#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

enum Transition { kDissolve = 0, kWipeLeft, kWipeRight, kCircle };
const char* const kTransitions[] = {"Dissolve", "Wipe Left", "Wipe Right", "Circle", nullptr};

class Wipe : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        return Add(this, List("Transition", "transition", &mTransition).Items(kTransitions)) &&
               Add(this, Real("Progress", "progress", &mProgress).Range(0, 1).Step(0.01)) &&
               Add(this, Point("Centre", "centre", &mCentre)) &&
               Add(this, Real("Softness", "softness", &mSoftness).Range(0, 1).Step(0.01));
    }
    bool HasEffect() override { return mProgress > 0.0; }
    void GetInputSize(ulkBounds*) override {}  // both inputs: the region asked for
    void GetOutputSize(ulkBounds*) override {}

    bool Execute(const ulkBounds* bounds) override {
        Frames<2> frames(this, bounds, "Wipe");
        if (!frames.Ready()) return frames.Answer();
        const double width = frames.Out().Width(), height = frames.Out().Height();
        // Circle: square pixels, measured to the farthest corner so 1 covers the picture.
        const double aspect = GetPixelAspect() > 0.0 ? GetPixelAspect() : 1.0;
        const double cx = mCentre.x * width, cy = mCentre.y * height;
        const double farX = std::max(cx, width - cx) * aspect, farY = std::max(cy, height - cy);
        const double farthest = std::max(std::sqrt(farX * farX + farY * farY), 1e-9);
        const double softness = std::clamp(mSoftness, 0.0, 1.0);
        const double progress = std::clamp(mProgress, 0.0, 1.0) * (1.0 + softness);

        auto threshold = [&](double px, double py) {  // px, py: the pixel's centre
            if (mTransition == kWipeLeft) return 1.0 - px / width;
            if (mTransition == kWipeRight) return px / width;
            if (mTransition != kCircle) return 0.0;
            const double dx = (px - cx) * aspect, dy = py - cy;
            return std::sqrt(dx * dx + dy * dy) / farthest;
        };
        auto backgroundShare = [&](double d) -> float {
            if (mTransition == kDissolve) return static_cast<float>(mProgress);
            if (softness <= 0.0) return progress > d ? 1.0f : 0.0f;
            const double t = std::clamp((progress - d) / softness, 0.0, 1.0);
            return static_cast<float>(t * t * (3.0 - 2.0 * t));  // smoothstep
        };
        return frames.ForEachRow([&](const Frames<2>::Row& row) {
            for (int i = 0; i < row.count; ++i) {
                const float mix = backgroundShare(threshold(row.left + i + 0.5, row.y + 0.5));
                float* p = row.out + 4 * i;  // the foreground's pixel
                const float* q = row.in[1] + 4 * i;
                for (int c = 0; c < 4; ++c) p[c] += (q[c] - p[c]) * mix;
            }
        });
    }

  private:
    int mTransition = kWipeLeft;
    double mProgress = 0.0;
    ulkPoint2D mCentre = {0.5, 0.5};
    double mSoftness = 0.05;
};

}  // namespace

ULK_EFFECT(Wipe, EffectInfo("Wipe", kPluginTypeCompositor)
                     .Identifier("com.ulk.samples.wipe")
                     .Vendor("ULK Samples")
                     .Category("Transition")
                     .Description("Dissolve, wipes and an iris circle between two pictures")
                     .Version(1.0f)
                     .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
