// Three small effects on 8-bit images, in the form a plug-in author would
// write them: model 0 "Invert" (a filter with the default description),
// model 1 "Mix" (a compositor with the default description) and model 2
// "Title" (a title that describes its own formats and outputs).
#include "ulk/ulk.h"

namespace {

// Channels 0 to 3 of the packed 4:2:2 formats step over pairs of pixels.
bool IsPackedPair(const ulkImage* image, int channel) {
    // In these packed 4:2:2 formats channels 0 to 3 are addressed per pixel pair, while channels
    // from 4 up are addressed per pixel.
    const ulkImgFormat f = image->GetImgFormat();
    return channel < 4 && (f == kImgFormatYUV422 || f == kImgFormatYUYV || f == kImgFormatUYVY ||
                           f == kImgFormatUYVYAlpha || f == kImgFormatYUYVAlpha);
}

// Calls visit(channel, x, y) for every sample of the region, in the image's own steps.
template <typename Visit>
void ForEachSample(const ulkImage* image, const ulkBounds* region, Visit visit) {
    for (int c = 0; c < image->GetNumChannels(); ++c) {
        const bool pairs = IsPackedPair(image, c);
        // For pair channels the pixel columns are halved: a region from 3 to 9 visits pair columns
        // 1 to 4.
        const int left = pairs ? region->left / 2 : region->left;
        const int right = pairs ? region->right / 2 : region->right;
        // Both ends of the bounds are inclusive, for rows and for columns.
        for (int y = region->top; y <= region->bottom; ++y)
            for (int x = left; x <= right; ++x) visit(c, x, y);
    }
}

// The 8-bit sample of channel c at (x, y).
unsigned char& Sample(const ulkImage* image, int x, int y, int c) {
    // Reads the byte at the pixel pointer, so only 8-bit samples are handled; the reference is
    // used both for reading the input and for writing the output.
    return *static_cast<unsigned char*>(image->GetPixelPtr(x, y, c));
}

ulkImage* InputImage(ulkInstance_v1* instance, int index) {
    // The cast gives null when the input is not an image, and Execute then treats it as missing.
    return dynamic_cast<ulkImage*>(instance->GetInput(index));
}

ulkImage* OutputImage(ulkInstance_v1* instance) {
    return dynamic_cast<ulkImage*>(instance->GetOutput(0));
}

// ---------------------------------------------------------------- Invert

class InvertInstance : public ulkInstance_v1 {
  public:
    bool Execute(const ulkBounds* bounds) override {
        const ulkImage* in = InputImage(this, 0);
        const ulkImage* out = OutputImage(this);
        // One format for both images means the same channels and the same steps, so the
        // coordinates visited on the output are valid on the input too.
        if (!in || !out || in->GetImgFormat() != out->GetImgFormat()) {
            SetPluginError("Invert needs an input and an output image of one format");
            return false;
        }
        ForEachSample(out, bounds, [&](int c, int x, int y) {
            const unsigned char value = Sample(in, x, y, c);
            const bool alpha = out->GetChannelType(c) == kImgChannelA;
            // Colour samples become 255 minus the input, so 40 becomes 215; alpha is copied
            // unchanged.
            Sample(out, x, y, c) = alpha ? value : static_cast<unsigned char>(255 - value);
        });
        return true;
    }
};

class InvertModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        SetName("Invert");
        SetType(kPluginTypeFilter);
        SetVendor("ULK Tests");
        SetCategory("Colour");
        SetIdentifier("org.ulk.tests.invert");
        SetDescription("Inverts every colour channel and keeps alpha");
        SetPluginVersion(2.5f);
        return true;
    }
    ulkInstance_v1* NewInstance() override { return new InvertInstance; }
};

// ---------------------------------------------------------------- Mix

class MixInstance : public ulkInstance_v1 {
  public:
    bool Execute(const ulkBounds* bounds) override {
        const ulkImage* fg = InputImage(this, 0);
        const ulkImage* bg = InputImage(this, 1);
        const ulkImage* out = OutputImage(this);
        if (!fg || !bg || !out) {
            SetPluginError("Mix needs two inputs and an output");
            return false;
        }
        ForEachSample(out, bounds, [&](int c, int x, int y) {
            const int sum = Sample(fg, x, y, c) + Sample(bg, x, y, c);
            // Adding 1 before halving rounds halves up: 100 and 101 give 201, then 202 / 2 = 101;
            // the largest sum, 510, gives 255, which still fits a byte.
            Sample(out, x, y, c) = static_cast<unsigned char>((sum + 1) / 2);
        });
        return true;
    }
};

class MixModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        SetName("Mix");
        SetType(kPluginTypeCompositor);
        return true;
    }
    ulkInstance_v1* NewInstance() override { return new MixInstance; }
};

// ---------------------------------------------------------------- Title

class TitleInstance : public ulkInstance_v1 {
  public:
    bool Execute(const ulkBounds* bounds) override {
        const ulkImage* out = OutputImage(this);
        // Without an output image it fails without recording a plug-in error, unlike the other two
        // effects.
        if (!out) return false;
        // The colourspace decides whether the RV and BU channels carry red and blue or the chroma
        // values.
        const bool yuv = out->GetColorspace() == kColorspaceYUV;
        ForEachSample(out, bounds, [&](int c, int x, int y) {
            Sample(out, x, y, c) = ValueFor(out->GetChannelType(c), yuv);
        });
        return true;
    }

  private:
    // An orange card: R 200, G 100, B 50, opaque; in YUV, Y 235 and U, V 128.
    static unsigned char ValueFor(ulkImgChannel type, bool yuv) {
        // Channel types not matched below are written as 0.
        if (type == kImgChannelA) return 255;
        if (type == kImgChannelRV) return yuv ? 128 : 200;
        if (type == kImgChannelG) return 100;
        if (type == kImgChannelBU) return yuv ? 128 : 50;
        if (type == kImgChannelY0 || type == kImgChannelY1) return 235;
        return 0;
    }
};

class TitleModel : public ulkModel_v1 {
  public:
    bool DefineIdentity() override {
        SetName("Title");
        SetType(kPluginTypeTitle);
        SetSubType("card");
        return true;
    }
    bool DefineEffect() override {
        // Only these four 8-bit formats are offered, and UYVY is the one packed pair format among
        // them.
        AddFormat(kColorspaceRGB, 8, nullptr, kImgFormatRGBA);
        AddFormat(kColorspaceRGB, 8, nullptr, kImgFormatBGRA);
        AddFormat(kColorspaceRGB, 8, nullptr, kImgFormatRGB);
        AddFormat(kColorspaceYUV, 8, nullptr, kImgFormatUYVY);
        AddInput(0, "Matte", "matte", kDataTypeDefault, 1);
        // DefineEffect succeeds exactly when the output is added; the results of the AddFormat and
        // AddInput calls are not checked.
        return AddOutput(0, "Title", "title", kDataTypeDefault);
    }
    ulkInstance_v1* NewInstance() override { return new TitleInstance; }
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    // Three models, one for each index the factory knows.
    return 3;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    if (modelIndex == 0) return new InvertModel;
    if (modelIndex == 1) return new MixModel;
    if (modelIndex == 2) return new TitleModel;
    // Any index beyond 2 gets no model.
    return nullptr;
}
