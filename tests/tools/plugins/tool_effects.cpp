// Effects that put ulk-render's own duties to the test: "Clear Red" takes BGRA only (so
// frames must be reordered for it: with frames handed over unconverted, blue would go),
// "Fail At" fails on a chosen frame, and "YUV Only" takes a format no frame converts to.
// Each is an 8-bit filter that copies its input, clears one channel type, and fails on the
// frame its "fail_frame" parameter names.
#include "ulk/ulk.h"

namespace {

class ToolInstance : public ulkInstance_v1 {
  public:
    explicit ToolInstance(ulkImgChannel cleared) : mCleared(cleared) {}
    bool DefineParameters() override {
        ulkParameter* frame =
            ulkPNumber::New("Failing Frame", "fail_frame", &mFailFrame, sizeof mFailFrame, -1,
                            1000000, 1, kPNumberInteger, false);
        return frame && AddParameter(frame, nullptr) != nullptr;
    }
    bool Execute(const ulkBounds*) override {
        const auto* in = dynamic_cast<ulkImage*>(GetInput(0));
        auto* out = dynamic_cast<ulkImage*>(GetOutput(0));
        if (GetCurrentFrame() == mFailFrame) return Fail("the disk of frames ran dry");
        if (!in || !out || !out->Copy(in, nullptr))
            return Fail("needs an input and an output of one format and size");
        for (int c = 0; c < out->GetNumChannels(); ++c)
            if (out->GetChannelType(c) == mCleared)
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

    ulkImgChannel mCleared;
    int mFailFrame = -1;
};

class ToolModel : public ulkModel_v1 {
  public:
    ToolModel(const char* name, const char* identifier, ulkColorspace space, ulkImgFormat format)
        : mName(name), mIdentifier(identifier), mSpace(space), mFormat(format) {}
    bool DefineIdentity() override {
        SetName(mName);
        SetType(kPluginTypeFilter);
        SetIdentifier(mIdentifier);
        return true;
    }
    bool DefineEffect() override {
        return AddFormat(mSpace, 8, nullptr, mFormat) &&
               AddInput(0, "Input", "input", kDataTypeDefault) &&
               AddOutput(0, "Output", "output", kDataTypeDefault);
    }
    ulkInstance_v1* NewInstance() override {
        return new ToolInstance(mFormat == kImgFormatBGRA ? kImgChannelRV : kImgChannelNone);
    }

  private:
    const char *mName, *mIdentifier;
    ulkColorspace mSpace;
    ulkImgFormat mFormat;
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 3;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    switch (modelIndex) {
        case 0:
            return new ToolModel("Clear Red", "org.ulk.tests.clear-red", kColorspaceRGB,
                                 kImgFormatBGRA);
        case 1:
            return new ToolModel("Fail At", "org.ulk.tests.fail-at", kColorspaceRGB, kImgFormatAny);
        case 2:
            return new ToolModel("YUV Only", "org.ulk.tests.yuv-only", kColorspaceYUV,
                                 kImgFormatYUV);
        default:
            return nullptr;
    }
}
