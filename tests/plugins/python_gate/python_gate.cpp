// A filter that copies its input to its output, and that can be made to wait inside Execute
// until the host's test lets it go: the Python module's tests use it to show that other
// Python threads run while an effect renders, without relying on timing.
//
// Parameters "signal_fd" and "gate_fd" name two file descriptors of the host process (pipe
// ends, -1 for none). Execute first writes one byte to signal_fd ("I am inside Execute"),
// then reads one byte from gate_fd before it copies the pixels. A gate that stays shut for
// kGateSeconds fails the frame with a message instead of hanging the test. With both at -1
// the effect is a plain copy of any RGB order at 8 or 16 bits.
#include <poll.h>
#include <unistd.h>

#include "ulk/ulk.h"

namespace {

const int kGateSeconds = 60;

class GateInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        return AddNumber("Signal", "signal_fd", &mSignalFd) &&
               AddNumber("Gate", "gate_fd", &mGateFd);
    }

    bool Execute(const ulkBounds* bounds) override {
        auto* in = dynamic_cast<ulkImage*>(GetInput(0));
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (!in || !out) {
            SetPluginError("Gate needs an input and an output image");
            return false;
        }
        if (mSignalFd >= 0 && write(mSignalFd, "s", 1) != 1) {
            SetPluginError("Gate: cannot write to signal_fd");
            return false;
        }
        if (mGateFd >= 0 && !WaitForGate()) return false;
        if (!out->Copy(in, bounds)) {
            SetPluginError("Gate: input and output differ in layout");
            return false;
        }
        return true;
    }

  private:
    bool AddNumber(const char* label, const char* id, int* value) {
        return AddParameter(ulkPNumber::New(label, id, value, sizeof *value, -1.0, 65535.0, 1.0,
                                            kPNumberInteger, false),
                            nullptr) != nullptr;
    }

    bool WaitForGate() {
        pollfd gate{mGateFd, POLLIN, 0};
        char byte = 0;
        if (poll(&gate, 1, kGateSeconds * 1000) != 1 || read(mGateFd, &byte, 1) != 1) {
            SetPluginError("Gate: gate_fd was not opened within a minute");
            return false;
        }
        return true;
    }

    int mSignalFd = -1;
    int mGateFd = -1;
};

class GateModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        SetName("Gate");
        SetType(kPluginTypeFilter);
        SetVendor("ULK Tests");
        SetIdentifier("org.ulk.tests.gate");
        return true;
    }
    // Any RGB order at both depths, so that hosts hand every such frame over unconverted.
    bool DefineEffect() override {
        return AddFormat(kColorspaceRGB, 8, nullptr, kImgFormatAny) &&
               AddFormat(kColorspaceRGB, 16, nullptr, kImgFormatAny) &&
               AddInput(0, "Input", "input", kDataTypeDefault) &&
               AddOutput(0, "Output", "output", kDataTypeDefault);
    }
    ulkInstance_v1* NewInstance() override { return new GateInstance; }
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 1;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    return modelIndex == 0 ? new GateModel : nullptr;
}
