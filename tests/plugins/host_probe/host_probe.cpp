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

#include "ulk/support/effect.h"
#include "ulk/support/param_makers.h"
#include "ulk/ulk.h"

namespace {

using ulk::support::Add;

class GateInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        return Add(this, Descriptor("Signal", "signal_fd", &mSignalFd)) &&
               Add(this, Descriptor("Gate", "gate_fd", &mGateFd));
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
    static ulk::support::Integer Descriptor(const char* label, const char* id, int* value) {
        return ulk::support::Integer(label, id, value).Range(-1, 65535).Step(1);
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
        return Add(this, ulk::support::Real("Value", "value", &mValue).Step(0.01));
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

using ulk::support::EffectInfo;
using ulk::support::Model;

EffectInfo Filter(const char* name, const char* id) {
    return EffectInfo(name, kPluginTypeFilter, id).Vendor("ULK Tests");
}

}  // namespace

ULK_MODELS(
    Model<GateInstance>(Filter("Gate", "org.ulk.tests.gate").Accepts({kImgFormatAny}, {8, 16})),
    Model<ProbeInstance>(Filter("Value Probe", "org.ulk.tests.value_probe")
                             .Category("Tests/stateful")
                             .Accepts({kImgFormatRGBA}, {8})));
