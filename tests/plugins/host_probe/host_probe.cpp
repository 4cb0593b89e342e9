// Two filters that show a host's tests what the host did.
//
// Model 0, "Gate", copies its input to its output in any RGB order at 8 or 16 bits, and can be
// made to wait inside Execute until the host's test lets it go: the Python module's tests use it
// to show that other Python threads run while an effect renders, without relying on timing.
// Parameters "signal_fd" and "gate_fd" name two file descriptors of the host process (pipe ends,
// -1 for none). Execute first writes one byte to signal_fd ("I am inside Execute"), then reads
// one byte from gate_fd before it copies the pixels; a gate closed unopened (its write end
// closed without a byte) fails the frame.
//
// Model 1, "Value Probe", copies its RGBA input and writes into the first pixels of row 0 its
// "value" parameter, the render context and how many frames its instance has rendered, this
// one included (it keeps state between frames: its category ends in "/stateful"):
//
//   pixel 0: R = round(value x 200), G = current frame, B = total frames (both mod 256), A = 255
//   pixel 1: R = video type, G = field dominance, B = round(pixel aspect x 100), A = 255
//   pixel 2: R = round(frame rate), G = frames rendered (mod 256), B = 0, A = 255
#include <unistd.h>

#include <cmath>

#include "ulk/ulk.h"

namespace {

class GateInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        return AddNumber("Signal", "signal_fd", &mSignalFd) &&
               AddNumber("Gate", "gate_fd", &mGateFd);
    }

    bool Execute(const ulkBounds* bounds) override {
        auto* in = dynamic_cast<ulkImage*>(GetInput(0));
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (mSignalFd >= 0 && write(mSignalFd, "s", 1) != 1) {
            SetPluginError("Gate: cannot write to signal_fd");
            return false;
        }
        char byte = 0;
        if (mGateFd >= 0 && read(mGateFd, &byte, 1) != 1) {
            SetPluginError("Gate: gate_fd was closed unopened");
            return false;
        }
        return in && out && out->Copy(in, bounds);
    }

  private:
    bool AddNumber(const char* label, const char* id, int* value) {
        return AddParameter(ulkPNumber::New(label, id, value, sizeof *value, -1.0, 65535.0, 1.0,
                                            kPNumberInteger, false),
                            nullptr) != nullptr;
    }

    int mSignalFd = -1;
    int mGateFd = -1;
};

// The probes take RGBA only: channels 0 to 3 are R, G, B and A.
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
        return value && AddParameter(value, nullptr);
    }

    bool Execute(const ulkBounds* bounds) override {
        auto* in = dynamic_cast<ulkImage*>(GetInput(0));
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (!in || !out || out->GetWidth() < 3 || !out->Copy(in, bounds)) return false;
        Put(out, 0,
            {static_cast<int>(std::lround(mValue * 200)), GetCurrentFrame(), GetTotalFrames(),
             255});
        Put(out, 1,
            {GetVideoType(), GetFieldDominance(),
             static_cast<int>(std::lround(GetPixelAspect() * 100)), 255});
        Put(out, 2, {static_cast<int>(std::lround(GetFrameRate())), ++mFrames, 0, 255});
        return true;
    }

  private:
    double mValue = 0;
    int mFrames = 0;
};

// One filter of the module: its name, identifier and category, the bit depths it takes (in any
// RGB order, or RGBA only) and the instances it makes.
template <class Instance>
class FilterModel : public ulkModel_v1 {
  public:
    FilterModel(const char* name, const char* id, const char* category, bool anyOrder)
        : mName(name), mId(id), mCategory(category), mAnyOrder(anyOrder) {}

    bool DefineIdentity() override {
        SetName(mName);
        SetType(kPluginTypeFilter);
        SetVendor("ULK Tests");
        SetIdentifier(mId);
        if (mCategory) SetCategory(mCategory);
        return true;
    }
    bool DefineEffect() override {
        const ulkImgFormat order = mAnyOrder ? kImgFormatAny : kImgFormatRGBA;
        return AddFormat(kColorspaceRGB, 8, nullptr, order) &&
               (!mAnyOrder || AddFormat(kColorspaceRGB, 16, nullptr, order)) &&
               AddInput(0, "Input", "input", kDataTypeDefault) &&
               AddOutput(0, "Output", "output", kDataTypeDefault);
    }
    ulkInstance_v1* NewInstance() override { return new Instance; }

  private:
    const char *mName, *mId, *mCategory;
    bool mAnyOrder;
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 2;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short index) {
    switch (index) {
        case 0:
            return new FilterModel<GateInstance>("Gate", "org.ulk.tests.gate", nullptr, true);
        case 1:
            return new FilterModel<ProbeInstance>("Value Probe", "org.ulk.tests.value_probe",
                                                  "Tests/stateful", false);
        default:
            return nullptr;
    }
}
