// Effects that put ulk-render's own duties to the test: "Clear Red" takes BGRA only (so
// frames must be reordered for it: with frames handed over unconverted, blue would go),
// "Fail At" fails on a chosen frame, and "YUV Only" takes a format no frame converts to.
// Each is an 8-bit filter that copies its input, clears one channel type, and fails on the
// frame its "fail_frame" parameter names.
#include "ulk/support/effect.h"
#include "ulk/support/param_makers.h"
#include "ulk/ulk.h"

namespace {

template <ulkImgChannel kCleared>
class ToolInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        using ulk::support::Integer;
        return ulk::support::Add(this, Integer("Failing Frame", "fail_frame", &mFailFrame)
                                           .Range(-1, 1000000)
                                           .Step(1)) != nullptr;
    }
    bool Execute(const ulkBounds*) override {
        const auto* in = dynamic_cast<ulkImage*>(GetInput(0));
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (GetCurrentFrame() == mFailFrame) return Fail("the disk of frames ran dry");
        if (!in || !out || !out->Copy(in, nullptr))
            return Fail("needs an input and an output of one format and size");
        for (int c = 0; c < out->GetNumChannels(); ++c)
            if (out->GetChannelType(c) == kCleared)
                for (int y = 0; y < out->GetHeight(); ++y)
                    for (int x = 0; x < out->GetWidth(); ++x)
                        *static_cast<unsigned char*>(out->GetPixelPtr(x, y, c)) = 0;
        return true;
    }

  private:
    bool Fail(const char* text) {
        SetPluginError(text);
        return false;
    }

    int mFailFrame = -1;
};

using ulk::support::EffectInfo;
using ulk::support::Model;

EffectInfo EightBitFilter(const char* name, const char* identifier, ulkImgFormat format) {
    return EffectInfo(name, kPluginTypeFilter, identifier).Accepts({format}, {8});
}

}  // namespace

ULK_MODELS(Model<ToolInstance<kImgChannelRV>>(EightBitFilter("Clear Red", "org.ulk.tests.clear-red",
                                                             kImgFormatBGRA)),
           Model<ToolInstance<kImgChannelNone>>(EightBitFilter("Fail At", "org.ulk.tests.fail-at",
                                                               kImgFormatAny)),
           Model<ToolInstance<kImgChannelNone>>(EightBitFilter("YUV Only", "org.ulk.tests.yuv-only",
                                                               kImgFormatYUV)));
