// The module hostkit's tests load: one filter, "org.ulk.tests.hostkit-probe", that takes BGRA
// at any depth (one format of depth 0) and writes 1 - v into the colour samples (alpha kept),
// with a parameter of every kind. It can misbehave while a host describes it (when its
// instance defines its parameters), as the environment variable ULK_TEST_DESCRIBE_FAULT
// says: "crash" (a segmentation fault), "hang" (never returns), "throw" (an exception),
// "exit" (ends the process with status 3).
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "ulk/support/effect.h"
#include "ulk/support/frames.h"
#include "ulk/support/param_makers.h"
#include "ulk/ulk.h"

namespace {

bool Fault(const char* name) {
    const char* fault = std::getenv("ULK_TEST_DESCRIBE_FAULT");
    return fault && std::strcmp(fault, name) == 0;
}

const char* const kModes[] = {"Fast", "Slow", nullptr};

class ProbeInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        if (Fault("crash")) std::raise(SIGSEGV);
        if (Fault("exit")) std::_Exit(3);
        while (Fault("hang")) pause();
        if (Fault("throw")) throw std::runtime_error("parameters refused to be defined");
        using namespace ulk::support;
        return Add(this, Real("Amount", "amount", &mAmount)) &&
               Add(this, Boolean("Enabled", "enabled", &mEnabled)) &&
               Add(this, List("Mode", "mode", &mMode).Items(kModes)) &&
               Add(this, Text("Label", "label", mLabel)) &&
               Add(this, ColourRGB("Tint", "tint", &mTint)) &&
               Add(this, ColourHSV("Hue", "hue", &mHue)) &&
               Add(this, Point("Centre", "centre", &mCentre)) &&
               Add(this, Rect("Box", "box", &mBox));
    }

    bool Execute(const ulkBounds* bounds) override {
        ulk::support::Frames<1> frames(this, bounds, "Hostkit Probe");
        if (!frames.Ready()) return frames.Answer();
        return frames.ForEachPixel([](const auto& pixel) {
            for (int c = 0; c < 3; ++c) pixel.out[c] = 1 - pixel.in[0][c];
        });
    }

  private:
    double mAmount = 0.25;
    bool mEnabled = true;
    int mMode = 0;
    char mLabel[32] = "probe";
    ulkColorRGB mTint = {1.0, 0.5, 0.0};
    ulkColorHSV mHue = {0.5, 1.0, 1.0};
    ulkPoint2D mCentre = {0.5, 0.5};
    ulkRect2D mBox = {0.0, 0.0, 1.0, 1.0};
};

}  // namespace

// BGRA at every depth: one format of depth 0.
ULK_EFFECT(ProbeInstance, ulk::support::EffectInfo("Hostkit Probe", kPluginTypeFilter,
                                                   "org.ulk.tests.hostkit-probe")
                              .Version(0.1f)
                              .Accepts({kImgFormatBGRA}, {0}));
