// The module hostkit's tests load: one filter, "org.ulk.tests.hostkit-probe", that takes BGRA
// at any depth (one format of depth 0) and writes 1 - v into the colour samples (alpha kept),
// with a parameter of every kind. It can misbehave while a host describes it, as the
// environment variable ULK_TEST_DESCRIBE_FAULT says: "crash" (a segmentation fault while the
// model is opened), "hang" (never returns from opening the model), "throw" (an exception out
// of the instance's parameter definitions), "exit" (ends the process with status 3). Execute
// fails with "the probe refuses amount 1" when the amount is 1.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "ulk/support/frames.h"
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
        if (Fault("throw")) throw std::runtime_error("parameters refused to be defined");
        return Add(ulkPNumber::New("Amount", "amount", &mAmount, sizeof mAmount, 0.0, 1.0, 0.1,
                                   kPNumberReal, false)) &&
               Add(ulkPBoolean::New("Enabled", "enabled", &mEnabled, sizeof mEnabled)) &&
               Add(ulkPList::New("Mode", "mode", &mMode, sizeof mMode, kModes,
                                 kPListTypeDefault)) &&
               Add(ulkPString::New("Label", "label", mLabel, sizeof mLabel, kPStringTypeDefault)) &&
               Add(ulkPColorRGB::New("Tint", "tint", &mTint, sizeof mTint)) &&
               Add(ulkPColorHSV::New("Hue", "hue", &mHue, sizeof mHue)) &&
               Add(ulkPPoint2D::New("Centre", "centre", &mCentre, sizeof mCentre)) &&
               Add(ulkPRect2D::New("Box", "box", &mBox, sizeof mBox));
    }

    bool Execute(const ulkBounds* bounds) override {
        ulk::support::Frames<1> frames(this, bounds, "Hostkit Probe");
        if (!frames.Ready()) return frames.Answer();
        if (mAmount == 1.0) {
            SetPluginError("the probe refuses amount 1");
            return false;
        }
        return frames.ForEachPixel([](const auto& pixel) {
            for (int c = 0; c < 3; ++c) pixel.out[c] = 1 - pixel.in[0][c];
        });
    }

  private:
    bool Add(ulkParameter* parameter) { return AddParameter(parameter, nullptr) != nullptr; }

    double mAmount = 0.25;
    bool mEnabled = true;
    int mMode = 0;
    char mLabel[32] = "probe";
    ulkColorRGB mTint = {1.0, 0.5, 0.0};
    ulkColorHSV mHue = {0.5, 1.0, 1.0};
    ulkPoint2D mCentre = {0.5, 0.5};
    ulkRect2D mBox = {0.0, 0.0, 1.0, 1.0};
};

class ProbeModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        if (Fault("crash")) std::raise(SIGSEGV);
        if (Fault("exit")) std::_Exit(3);
        while (Fault("hang")) pause();
        SetName("Hostkit Probe");
        SetType(kPluginTypeFilter);
        SetIdentifier("org.ulk.tests.hostkit-probe");
        SetPluginVersion(0.1f);
        return true;
    }
    bool DefineEffect() override {
        AddFormat(kColorspaceRGB, 0, nullptr, kImgFormatBGRA);
        AddInput(0, "Input", "input", kDataTypeDefault, 0);
        return AddOutput(0, "Output", "output", kDataTypeDefault);
    }
    ulkInstance_v1* NewInstance() override { return new ProbeInstance; }
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 1;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    return modelIndex == 0 ? new ProbeModel : nullptr;
}
