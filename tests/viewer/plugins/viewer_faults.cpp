// A filter whose faults the viewer must survive: Execute fails while a switch is on, and its
// overlay throws when a button goes down on it.
#include <stdexcept>

#include "ulk/ulk.h"

namespace {

// Passes the picture through, or fails while its "broken" switch is on.
class FaultsInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        return AddParameter(ulkPBoolean::New("Broken", "broken", &mBroken, sizeof mBroken),
                            nullptr) != nullptr;
    }
    bool Execute(const ulkBounds*) override {
        auto* in = dynamic_cast<ulkImage*>(GetInput(0));
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (!mBroken && in && out && out->Copy(in, nullptr)) return true;
        SetPluginError("switched to broken");
        return false;
    }

  private:
    bool mBroken = false;
};

class FaultsModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        SetName("Viewer Faults");
        SetType(kPluginTypeFilter);
        SetIdentifier("com.ulk.tests.viewer-faults");
        return true;
    }
    bool DefineEffect() override {
        return AddFormat(kColorspaceRGB, 8, nullptr, kImgFormatRGBA) &&
               AddInput(0, "Input", "input", kDataTypeDefault) &&
               AddOutput(0, "Output", "output", kDataTypeDefault);
    }
    ulkInstance_v1* NewInstance() override { return new FaultsInstance; }
};

class FaultsOverlay : public ulkOverlay_v1 {
  public:
    void Draw(bool) override {}
    bool OnMouseDown(double, double, uint32_t) override {
        throw std::runtime_error("the overlay tripped over its own handle");
    }
    bool OnMouseMove(double, double, uint32_t) override { return false; }
    bool OnMouseUp(double, double, uint32_t) override { return false; }
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 1;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short index) {
    return index == 0 ? new FaultsModel : nullptr;
}

ULK_PLUGIN_EXPORT ulkOverlay_v1* ulkNewOverlay_v1(unsigned short index) {
    return index == 0 ? new FaultsOverlay : nullptr;
}
