// One module, one filter per fault a host must survive; the model index picks it.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "ulk/support/effect.h"
#include "ulk/support/param_makers.h"
#include "ulk/ulk.h"
#include "validate_faults.h"

namespace {

// First byte of row y: an interleaved image's channels lie in memory in channel order.
uint8_t* RowStart(ulkImage* image, int y) {
    return static_cast<uint8_t*>(image->GetRowPtr(y, 0));
}

// Copies its input, then commits its fault.
template <int kFault>
class FaultFilter : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        using ulk::support::Add;
        if (kFault == kValidateBreakable)
            return Add(this, ulk::support::Boolean("Broken", "broken", &mBroken));
        // The second parameter takes the first one's identifier.
        return kFault != kValidateTwinParams ||
               (Add(this, ulk::support::Real("Amount", "amount", &mFirst)) &&
                Add(this, ulk::support::Real("Amount", "amount", &mSecond)));
    }

    bool Execute(const ulkBounds*) override {
        auto* in = static_cast<ulkImage*>(GetInput(0));
        auto* out = static_cast<ulkImage*>(GetOutput(0));
        if (mBroken) {
            SetPluginError("switched to broken");
            return false;
        }
        if (!in || !out || !out->Copy(in, nullptr)) return false;
        switch (kFault) {
            case kValidateRowOverrun:  // the byte after each row's last pixel
                for (int y = 0; y < out->GetHeight(); ++y)
                    RowStart(out, y)[out->GetWidth() * out->GetPixelDelta(0)] ^= 0xFF;
                break;
            case kValidateNullWrite:
                *static_cast<volatile uint8_t*>(mNowhere) = 1;
                break;
            case kValidateEndless:
                for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            case kValidateLeak:
                AllocMem(48);
                break;
            case kValidateInputWrite:
                RowStart(in, in->GetHeight() - 1)[0] ^= 0xFF;
                break;
            case kValidateThrows:
                throw std::runtime_error("lookup table missing");
            default:
                break;
        }
        return true;
    }

  private:
    void* volatile mNowhere = nullptr;
    double mFirst = 0.5, mSecond = 0.5;
    bool mBroken = false;
};

// Its overlay: draws one row too many (the row below the surface's last), or throws when a
// button goes down on it, or does nothing.
template <int kFault>
class FaultOverlay : public ulkOverlay_v1 {
  public:
    void DefineOverlay() override { AddMode("Only"); }
    void Draw(bool) override {
        ulkImage* surface = GetOverlayBuffer();
        if (kFault != kValidateOverlayOverrun || !surface) return;
        std::memset(RowStart(surface, 0) + surface->GetRowDelta(0) * surface->GetHeight(), 0xFF, 4);
    }
    bool OnMouseDown(double, double, uint32_t) override {
        if (kFault == kValidateBreakable)
            throw std::runtime_error("the overlay tripped over its own handle");
        return false;
    }
    bool OnMouseMove(double, double, uint32_t) override { return false; }
    bool OnMouseUp(double, double, uint32_t) override { return false; }
};

// Every model has the overlay; only two of them misbehave in it.
template <int kFault>
ulk::support::ModelEntry Fault(const char* name, const char* identifier) {
    return ulk::support::Model<FaultFilter<kFault>, FaultOverlay<kFault>>(
        ulk::support::EffectInfo(name, kPluginTypeFilter, identifier)
            .Accepts({kImgFormatRGBA, kImgFormatBGR}, {8}));
}

}  // namespace

ULK_MODELS(Fault<kValidateClean>("Clean", "test.validate.clean"),
           Fault<kValidateRowOverrun>("Row overrun", "test.validate.overrun"),
           Fault<kValidateNullWrite>("Null write", "test.validate.null"),
           Fault<kValidateEndless>("Endless", "test.validate.endless"),
           Fault<kValidateLeak>("Leak", "test.validate.leak"),
           Fault<kValidateInputWrite>("Scribbler", "test.validate.scribbler"),
           Fault<kValidateThrows>("Thrower", "test.validate.thrower"),
           Fault<kValidateTwinParams>("Twin params", "test.validate.twins"),
           Fault<kValidateOverlayOverrun>("Overlay overrun", "test.validate.overlay"),
           Fault<kValidateBreakable>("Breakable", "test.validate.breakable"));
static_assert(sizeof ulkSupportModels / sizeof *ulkSupportModels == kValidateModelCount);
