// Levels: gain, offset, gamma, tint and invert on chosen channels.
//
// The smallest useful filter, written against the raw interface: every part a
// module needs is spelled out here. It shows
//
//   - a model (ulkModel_v1) that names the effect and lists the formats it
//     accepts;
//   - an instance (ulkInstance_v1) that defines its parameters over its own
//     member variables - before every Execute the host writes the values for
//     the frame being rendered into them - and renders a region, finding each
//     channel's samples in the image itself;
//   - the two entry points the library looks up by name.
//
// The other samples leave all of that to the SDK's support headers
// (include/ulk/support): ULK_EFFECT writes the model and the entry points from
// one description, Real(...), List(...) and Add make and hand over parameters,
// Frames does the checks at the top of Execute below, and RgbView the pixel
// addressing at its end.
//
// Each selected channel value v (0..1) becomes
//
//     v' = clamp(v * gain * tint + offset) ^ (1 / gamma), then 1 - v' if inverted
//
// where the tint applies to red, green and blue only. The filter works pixel
// by pixel, so it runs in place: a host may pass one image as input and
// output. When the settings change nothing, HasEffect says so and, since
// InPlace is true, the host skips the frame altogether.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <ulk/ulk.h>

namespace {

// The channel list; the value of the list parameter is an index into it.
enum ChannelChoice {
    kChannelsRGB = 0,
    kChannelsRed,
    kChannelsGreen,
    kChannelsBlue,
    kChannelsAlpha
};
const char* const kChannelItems[] = {"RGB", "Red", "Green", "Blue", "Alpha", nullptr};

// The image's channel types for R, G, B and A, the order the formula uses.
const ulkImgChannel kTypes[4] = {kImgChannelRV, kImgChannelG, kImgChannelBU, kImgChannelA};
const int kAlpha = 3;

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Where an image's R, G, B and A samples lie. The library lays the channels
// out from the format code; the filter asks for each one's slot, its sample in
// pixel (0, 0) and its pixel and row steps instead of assuming an order or a
// tight row, so every accepted order and padded rows just work.
struct Samples {
    unsigned char* base[4];
    int pixelDelta[4], rowDelta[4];
    int bits, width, height;

    bool Bind(ulkMediaObject* media) {
        auto* image = dynamic_cast<ulkImage*>(media);
        if (!image || image->GetColorspace() != kColorspaceRGB) return false;
        bits = image->GetFormat()->GetBitDepth();
        width = image->GetWidth();
        height = image->GetHeight();
        for (int c = 0; c < 4; ++c) {
            const int slot = image->GetChannel(kTypes[c]);
            if (slot < 0 || slot >= image->GetNumChannels()) return false;
            base[c] = static_cast<unsigned char*>(image->GetChannelPtr(slot));
            pixelDelta[c] = image->GetPixelDelta(slot);
            rowDelta[c] = image->GetRowDelta(slot);
            if (!base[c]) return false;
        }
        return bits == 8 || bits == 16;
    }
    unsigned char* At(int x, int y, int c) const {
        return base[c] + ptrdiff_t(pixelDelta[c]) * x + ptrdiff_t(rowDelta[c]) * y;
    }
    // A sample as 0..1. 16-bit rows need not be 2-byte aligned: memcpy, not a cast.
    float Get(int x, int y, int c) const {
        if (bits == 8) return *At(x, y, c) * (1.0f / 255.0f);
        uint16_t v;
        std::memcpy(&v, At(x, y, c), sizeof v);
        return v * (1.0f / 65535.0f);
    }
    void Set(int x, int y, int c, float v) const {
        if (bits == 8) {
            *At(x, y, c) = static_cast<unsigned char>(Clamp01(v) * 255.0f + 0.5f);
            return;
        }
        const uint16_t s = static_cast<uint16_t>(Clamp01(v) * 65535.0f + 0.5f);
        std::memcpy(At(x, y, c), &s, sizeof s);
    }
};

// The instance owns a parameter once AddParameter took it; one it refused is
// still the caller's to release.
bool AddParam(ulkInstance_v1* instance, ulkParameter* parameter) {
    if (!parameter) return false;
    if (instance->AddParameter(parameter, nullptr)) return true;
    ulkParameter::Delete(parameter);
    return false;
}

class LevelsInstance : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        // Each parameter writes into the member given as its storage; the value the
        // member holds now becomes the parameter's default.
        return AddParam(this, ulkPNumber::New("Gain", "gain", &mGain, sizeof mGain, 0.0, 4.0, 0.01,
                                              kPNumberReal, false)) &&
               AddParam(this, ulkPNumber::New("Gamma", "gamma", &mGamma, sizeof mGamma, 0.1, 5.0,
                                              0.01, kPNumberReal, false)) &&
               AddParam(this, ulkPNumber::New("Offset", "offset", &mOffset, sizeof mOffset, -1.0,
                                              1.0, 0.01, kPNumberReal, false)) &&
               AddParam(this, ulkPColorRGB::New("Tint", "tint", &mTint, sizeof mTint)) &&
               AddParam(this, ulkPBoolean::New("Invert", "invert", &mInvert, sizeof mInvert)) &&
               AddParam(this, ulkPList::New("Channels", "channels", &mChannels, sizeof mChannels,
                                            kChannelItems, kPListTypeDefault));
    }

    bool HasEffect() override {
        const bool neutralTint = mChannels == kChannelsAlpha ||
                                 (mTint.red == 1.0 && mTint.green == 1.0 && mTint.blue == 1.0);
        return !(mGain == 1.0 && mGamma == 1.0 && mOffset == 0.0 && !mInvert && neutralTint);
    }

    // Every output pixel depends on the input pixel at the same place only.
    bool InPlace() override { return true; }
    void GetInputSize(ulkBounds*) override {}  // the region asked for is the region needed
    void GetOutputSize(ulkBounds*) override {}

    bool Execute(const ulkBounds* bounds) override {
        Samples in, out;
        if (!in.Bind(GetInput(0)) || !out.Bind(GetOutput(0))) {
            SetPluginError("Levels: takes RGBA, BGRA or ARGB images of 8 or 16 bits");
            return false;
        }
        if (in.width != out.width || in.height != out.height) {
            SetPluginError("Levels: input and output differ in size");
            return false;
        }
        // The region asked for (null: the whole image), inside the image.
        ulkBounds region = {0, 0, out.width - 1, out.height - 1};
        if (bounds) {
            region.left = std::max(bounds->left, 0);
            region.top = std::max(bounds->top, 0);
            region.right = std::min(bounds->right, out.width - 1);
            region.bottom = std::min(bounds->bottom, out.height - 1);
        }

        // The per-channel factors, decided once per frame.
        bool selected[4];
        for (int c = 0; c < 4; ++c)
            selected[c] = mChannels == kChannelsRGB ? c != kAlpha : c == mChannels - kChannelsRed;
        const double tint[4] = {mTint.red, mTint.green, mTint.blue, 1.0};
        float scale[4];
        for (int c = 0; c < 4; ++c) scale[c] = static_cast<float>(mGain * tint[c]);
        const float offset = static_cast<float>(mOffset);
        const bool applyGamma = mGamma != 1.0;
        const float inverseGamma = static_cast<float>(1.0 / mGamma);

        for (int y = region.top; y <= region.bottom; ++y) {
            if (Aborted()) return false;
            for (int x = region.left; x <= region.right; ++x)
                for (int c = 0; c < 4; ++c) {
                    float v = in.Get(x, y, c);
                    if (selected[c]) {
                        v = Clamp01(v * scale[c] + offset);
                        if (applyGamma) v = std::pow(v, inverseGamma);
                        if (mInvert) v = 1.0f - v;
                    }
                    out.Set(x, y, c, v);
                }
        }
        return true;
    }

  private:
    double mGain = 1.0;
    double mGamma = 1.0;
    double mOffset = 0.0;
    ulkColorRGB mTint = {1.0, 1.0, 1.0};
    bool mInvert = false;
    int mChannels = kChannelsRGB;
};

class LevelsModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        SetName("Levels");
        SetType(kPluginTypeFilter);
        SetVendor("ULK Samples");
        SetCategory("Colour");
        SetIdentifier("com.ulk.samples.levels");
        SetDescription("Gain, gamma, offset, tint and invert on chosen channels");
        SetPluginVersion(1.0f);
        return true;
    }

    // The default description would accept any 8-bit format; list the ones the
    // filter really handles, then its input and output.
    bool DefineEffect() override {
        for (int bits : {8, 16})
            for (ulkImgFormat format : {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB})
                if (!AddFormat(kColorspaceRGB, bits, nullptr, format)) return false;
        return AddInput(0, "Input", "input", kDataTypeDefault) &&
               AddOutput(0, "Output", "output", kDataTypeDefault);
    }

    ulkInstance_v1* NewInstance() override { return new LevelsInstance; }
};

}  // namespace

// The module offers one model.
ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    return 1;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    return modelIndex == 0 ? new LevelsModel : nullptr;
}
