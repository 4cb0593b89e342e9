// Declaring a module's effect models in one statement.
//
// An EffectInfo describes a model as a host sees it: its identity, its type,
// the formats it accepts and its inputs and outputs. ULK_EFFECT(Instance, info)
// then makes a whole module of one instance class: a model that answers
// DefineIdentity, DefineEffect and NewInstance from the description, and the
// entry points ulkNumModels_v1, ulkNewModel_v1 and ulkNewOverlay_v1.
//
//   ULK_EFFECT(BlurInstance,
//              ulk::support::EffectInfo("Gaussian Blur", kPluginTypeFilter, "com.acme.blur")
//                  .Vendor("Acme"));
//
// ULK_EFFECT_WITH_OVERLAY adds an overlay class, and ULK_MODELS lists the
// models of a module that offers several, in model-index order, each made by
// ulk::support::Model<Instance>(info) or Model<Instance, Overlay>(info).
//
// Texts given to an EffectInfo are kept by pointer (the model passes them to
// the host model, which keeps them too), so pass literals or texts that live
// as long as the module. Header-only; the macros belong at namespace scope of
// exactly one source file of the module.
#ifndef ULK_SUPPORT_EFFECT_H
#define ULK_SUPPORT_EFFECT_H

#include <initializer_list>
#include <new>

#include "ulk/ulk.h"

// Nothing of the support headers is part of a module's interface.
#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// One input or output of a model.
struct Port {
    const char* name;  ///< what the user sees, "Matte"
    const char* id;    ///< what hosts and saved projects use, "matte"
    bool optional;     ///< an input the host may leave unset
};

/// One accepted pixel format: a format code (kImgFormatAny: every code) at a
/// bit depth (0: every depth).
struct Format {
    ulkImgFormat code;
    int bits;
};

/// What a model is and what it accepts. Built by chaining: every setter
/// answers the description itself.
class EffectInfo {
  public:
    static constexpr int kMaxFormats = 32;  ///< formats one description holds
    static constexpr int kMaxPorts = 8;     ///< inputs (and outputs) one description holds

    /// An effect called name, of type filter, compositor or title.
    EffectInfo(const char* name, ulkPluginType type) : mName(name), mType(type) {}
    /// The same with the stable identifier hosts know it by, "com.acme.blur".
    EffectInfo(const char* name, ulkPluginType type, const char* identifier)
        : mName(name), mType(type), mIdentifier(identifier) {}

    // --- identity; null leaves the host model's default
    /// The stable identifier hosts know the effect by, "com.acme.blur".
    EffectInfo& Identifier(const char* id) { return Set(mIdentifier, id); }
    EffectInfo& Vendor(const char* vendor) { return Set(mVendor, vendor); }
    /// The menu the host lists the effect in, "Blur".
    EffectInfo& Category(const char* category) { return Set(mCategory, category); }
    /// One sentence for the user.
    EffectInfo& Description(const char* description) { return Set(mDescription, description); }
    EffectInfo& SubType(const char* subType) { return Set(mSubType, subType); }
    EffectInfo& Version(float version) {
        mVersion = version;
        return *this;
    }
    /// kPluginClassImage unless set.
    EffectInfo& Class(ulkPluginClass pluginClass) {
        mClass = pluginClass;
        mClassSet = true;
        return *this;
    }

    // --- description
    /// Accepts every format code at every depth given, depth by depth (what a host
    /// lists first is what it prefers). Without any, the description accepts the
    /// interleaved RGB orders RgbView reads (RGBA, BGRA, ARGB, ABGR, RGB, BGR) at
    /// 8 and 16 bits.
    EffectInfo& Accepts(std::initializer_list<ulkImgFormat> codes,
                        std::initializer_list<int> bits) {
        for (int depth : bits)
            for (ulkImgFormat code : codes)
                if (mNumFormats < kMaxFormats) mFormats[mNumFormats++] = Format{code, depth};
        return *this;
    }
    /// Adds an input, numbered in the order of adding. Without any, a filter has
    /// "Input", a compositor "Foreground" and "Background", a title none.
    EffectInfo& Input(const char* name, const char* id, bool optional = false) {
        if (mNumInputs < kMaxPorts) mInputs[mNumInputs++] = Port{name, id, optional};
        mInputsSet = true;
        return *this;
    }
    /// Adds an output. Without any, the effect has one, "Output".
    EffectInfo& Output(const char* name, const char* id) {
        if (mNumOutputs < kMaxPorts) mOutputs[mNumOutputs++] = Port{name, id, false};
        return *this;
    }

    // --- what the model does with it
    /// Fills in the model's identity; false without a name.
    bool DefineIdentity(ulkModel_v1* model) const {
        if (!mName) return false;
        model->SetName(mName);
        model->SetType(mType);
        if (mClassSet) model->SetClass(mClass);
        if (mIdentifier) model->SetIdentifier(mIdentifier);
        if (mVendor) model->SetVendor(mVendor);
        if (mCategory) model->SetCategory(mCategory);
        if (mDescription) model->SetDescription(mDescription);
        if (mSubType) model->SetSubType(mSubType);
        if (mVersion >= 0.0f) model->SetPluginVersion(mVersion);
        return true;
    }

    /// Adds the formats, inputs and outputs to the model; false when the host model
    /// refuses one.
    bool DefineEffect(ulkModel_v1* model) const { return AddFormats(model) && AddPorts(model); }

  private:
    EffectInfo& Set(const char*& field, const char* text) {
        field = text;
        return *this;
    }

    bool AddFormats(ulkModel_v1* model) const {
        if (mNumFormats == 0) {
            const ulkImgFormat orders[] = {kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB,
                                           kImgFormatABGR, kImgFormatRGB,  kImgFormatBGR};
            for (int depth : {8, 16})
                for (ulkImgFormat code : orders)
                    if (!model->AddFormat(kColorspaceRGB, depth, nullptr, code)) return false;
            return true;
        }
        for (int i = 0; i < mNumFormats; ++i) {
            const Format& f = mFormats[i];
            // The colour space follows the format code; kImgFormatAny names none.
            const ulkColorspace space = f.code >= kImgFormatYUV && f.code <= kImgFormatYUYVAlpha
                                            ? kColorspaceYUV
                                            : kColorspaceRGB;
            if (!model->AddFormat(space, f.bits, nullptr, f.code)) return false;
        }
        return true;
    }

    bool AddPorts(ulkModel_v1* model) const {
        const Port filter[] = {{"Input", "input", false}};
        const Port compositor[] = {{"Foreground", "foreground", false},
                                   {"Background", "background", false}};
        const Port* inputs = mInputs;
        int numInputs = mNumInputs;
        if (!mInputsSet && mType == kPluginTypeFilter) {
            inputs = filter;
            numInputs = 1;
        } else if (!mInputsSet && mType == kPluginTypeCompositor) {
            inputs = compositor;
            numInputs = 2;
        }
        for (int i = 0; i < numInputs; ++i)
            if (!model->AddInput(i, inputs[i].name, inputs[i].id, kDataTypeDefault,
                                 inputs[i].optional ? 1 : 0))
                return false;
        if (mNumOutputs == 0) return model->AddOutput(0, "Output", "output", kDataTypeDefault);
        for (int i = 0; i < mNumOutputs; ++i)
            if (!model->AddOutput(i, mOutputs[i].name, mOutputs[i].id, kDataTypeDefault))
                return false;
        return true;
    }

    const char* mName;
    ulkPluginType mType;
    ulkPluginClass mClass = kPluginClassImage;
    bool mClassSet = false;
    const char* mIdentifier = nullptr;
    const char* mVendor = nullptr;
    const char* mCategory = nullptr;
    const char* mDescription = nullptr;
    const char* mSubType = nullptr;
    float mVersion = -1.0f;
    Format mFormats[kMaxFormats] = {};
    int mNumFormats = 0;
    Port mInputs[kMaxPorts] = {};
    int mNumInputs = 0;
    bool mInputsSet = false;
    Port mOutputs[kMaxPorts] = {};
    int mNumOutputs = 0;
};

/// One model of a module: its description and how to make its instances and
/// its overlay (null: it has none).
struct ModelEntry {
    EffectInfo info;
    ulkInstance_v1* (*newInstance)();
    ulkOverlay_v1* (*newOverlay)();
};

/// Makes a T as a Base, or null when memory ran out.
template <class T, class Base>
Base* MakeNew() {
    return new (std::nothrow) T;
}

/// The model of an instance class, for ULK_MODELS.
template <class Instance>
ModelEntry Model(const EffectInfo& info) {
    return ModelEntry{info, &MakeNew<Instance, ulkInstance_v1>, nullptr};
}

/// The model of an instance class with an overlay class, for ULK_MODELS.
template <class Instance, class Overlay>
ModelEntry Model(const EffectInfo& info) {
    return ModelEntry{info, &MakeNew<Instance, ulkInstance_v1>, &MakeNew<Overlay, ulkOverlay_v1>};
}

/// The model class every entry shares: its answers come from the entry.
class DescribedModel : public ulkModel_v1 {
  public:
    /// The entry must outlive the model (the module's table does).
    explicit DescribedModel(const ModelEntry& entry) : mEntry(entry) {}
    bool DefineIdentity() override { return mEntry.info.DefineIdentity(this); }
    bool DefineEffect() override { return mEntry.info.DefineEffect(this); }
    ulkInstance_v1* NewInstance() override { return mEntry.newInstance(); }

  private:
    const ModelEntry& mEntry;
};

/// Model index of a module's table, or null outside it.
template <size_t N>
ulkModel_v1* NewModel(const ModelEntry (&models)[N], unsigned short index) {
    return index < N ? new (std::nothrow) DescribedModel(models[index]) : nullptr;
}

/// The overlay of model index, or null when it has none.
template <size_t N>
ulkOverlay_v1* NewOverlay(const ModelEntry (&models)[N], unsigned short index) {
    return index < N && models[index].newOverlay ? models[index].newOverlay() : nullptr;
}

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

/// The entry points of a module whose models are the ModelEntry values given,
/// in model-index order.
#define ULK_MODELS(...)                                                              \
    namespace {                                                                      \
    const ::ulk::support::ModelEntry ulkSupportModels[] = {__VA_ARGS__};             \
    }                                                                                \
    ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {                                    \
        return static_cast<int>(sizeof ulkSupportModels / sizeof *ulkSupportModels); \
    }                                                                                \
    ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {       \
        return ::ulk::support::NewModel(ulkSupportModels, modelIndex);               \
    }                                                                                \
    ULK_PLUGIN_EXPORT ulkOverlay_v1* ulkNewOverlay_v1(unsigned short modelIndex) {   \
        return ::ulk::support::NewOverlay(ulkSupportModels, modelIndex);             \
    }                                                                                \
    static_assert(true, "")

/// A module with one model: instances of Instance, described by info.
#define ULK_EFFECT(Instance, info) ULK_MODELS(::ulk::support::Model<Instance>(info))

/// A module with one model and its overlay.
#define ULK_EFFECT_WITH_OVERLAY(Instance, Overlay, info) \
    ULK_MODELS((::ulk::support::Model<Instance, Overlay>(info)))

#endif  // ULK_SUPPORT_EFFECT_H
