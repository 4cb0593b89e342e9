// A filter that shows a host what it was told: it copies its RGBA input and writes into the
// first pixels of row 0 its "value" parameter and the render context.
//
//   pixel 0: R = round(value x 200), G = current frame, B = total frames (both mod 256), A = 255
//   pixel 1: R = video type, G = field dominance, B = round(pixel aspect x 100), A = 255
//   pixel 2: R = round(frame rate), G = B = 0, A = 255
//
// With "fail" on, Execute fails with a plug-in error instead.
//
// Model 1, "Frame Counter", keeps state between frames (its category ends in "/stateful"): it
// writes into pixel 0's red sample how many frames its instance has rendered, this one included.
#include <cmath>

#include "ulk/ulk.h"

namespace {

// The model takes RGBA only: channels 0 to 3 are R, G, B and A.
void Put(const ulkImage* image, int x, const int (&rgba)[4]) {
    for (int c = 0; c < 4; ++c)
        *static_cast<unsigned char*>(image->GetPixelPtr(x, 0, c)) =
            static_cast<unsigned char>(rgba[c] & 255);
}

class ProbeInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        ulkParameter* value = ulkPNumber::New("Value", "value", &mValue, sizeof mValue, 0.0, 1.0,
                                              0.01, kPNumberReal, false);
        ulkParameter* fail = ulkPBoolean::New("Fail", "fail", &mFail, sizeof mFail);
        return value && fail && AddParameter(value, nullptr) && AddParameter(fail, nullptr);
    }

    bool Execute(const ulkBounds*) override {
        auto* in = dynamic_cast<ulkImage*>(GetInput(0));
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (mFail) {
            SetPluginError("value probe: asked to fail");
            return false;
        }
        if (!in || !out || out->GetWidth() < 3) return false;
        for (int y = 0; y < out->GetHeight(); ++y)
            for (int x = 0; x < out->GetWidth(); ++x)
                for (int c = 0; c < 4; ++c)
                    *static_cast<unsigned char*>(out->GetPixelPtr(x, y, c)) =
                        *static_cast<unsigned char*>(in->GetPixelPtr(x, y, c));
        Put(out, 0,
            {static_cast<int>(std::lround(mValue * 200)), GetCurrentFrame(), GetTotalFrames(),
             255});
        Put(out, 1,
            {GetVideoType(), GetFieldDominance(),
             static_cast<int>(std::lround(GetPixelAspect() * 100)), 255});
        Put(out, 2, {static_cast<int>(std::lround(GetFrameRate())), 0, 0, 255});
        return true;
    }

  private:
    double mValue = 0;
    bool mFail = false;
};

class ProbeModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        SetName("Value Probe");
        SetType(kPluginTypeFilter);
        SetVendor("ULK Tests");
        SetIdentifier("org.ulk.tests.value_probe");
        SetDescription("Writes its value and render context into pixels");
        return true;
    }
    bool DefineEffect() override {
        return AddFormat(kColorspaceRGB, 8, nullptr, kImgFormatRGBA) &&
               AddInput(0, "Source", "source", kDataTypeDefault) &&
               AddOutput(0, "Output", "output", kDataTypeDefault);
    }
    ulkInstance_v1* NewInstance() override { return new ProbeInstance; }
};

class CounterInstance : public ulkInstance_v1 {
  public:
    bool Execute(const ulkBounds*) override {
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (!out) return false;
        Put(out, 0, {++mFrames, 0, 0, 255});
        return true;
    }

  private:
    int mFrames = 0;
};

class CounterModel : public ProbeModel {
  public:
    bool DefineIdentity() override {
        SetName("Frame Counter");
        SetType(kPluginTypeFilter);
        SetCategory("Tests/stateful");
        SetIdentifier("org.ulk.tests.frame_counter");
        return true;
    }
    ulkInstance_v1* NewInstance() override { return new CounterInstance; }
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 2;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short index) {
    if (index == 0) return new ProbeModel;
    return index == 1 ? new CounterModel : nullptr;
}
