// Plug-ins that get things wrong, for the model, hardening and tool tests. See bad_plugin.h.
//
// Compile definitions select what the whole module does wrong:
//   BAD_NO_FACTORY       no ulkNewModel_v1 and no ulkNewOverlay_v1
//   BAD_NUM_MODELS=n     ulkNumModels_v1 answers n (0, or a negative count)
#include <stdexcept>

#include "bad_plugin.h"
#include "ulk/ulk.h"

namespace {

// Set when the host passes its attribute callback through ulkGetModelAttributes_v1ext;
// ulkShutDown_v1 reports through it and then clears it, so a second shut-down without a new
// callback reports nothing.
ulkHostAttributeCallback gHost = nullptr;
// Rises and falls with each Scratch, and so with each plug-in object made here; BadLiveObjects
// hands the count to the test.
int gLiveObjects = 0;
// Counts kAttributeModelOpened notices from ulkSetAttribute; FaultModelsOpened reports the total.
int gModelsOpened = 0;

// Counts itself and holds a block of the host's allocator for its owner, given back when the
// owner is destroyed.
template <typename Owner>
class Scratch {
  public:
    // The owner passes this from a member initialiser, before its own constructor body has run, so
    // only the pointer is stored here and nothing is asked of the owner.
    explicit Scratch(Owner* owner) : mOwner(owner) { ++gLiveObjects; }
    ~Scratch() {
        --gLiveObjects;
        // The Scratch is a member of the derived class, so it is destroyed before the base part of
        // its owner, and FreeMem still reaches a live base object.
        if (mBlock) mOwner->FreeMem(mBlock);
    }
    // Called at the start of the owner's first setup step, so an object whose setup never ran
    // holds no block and only counts itself.
    void Take() { mBlock = mOwner->AllocMem(64); }

  private:
    Owner* mOwner;
    void* mBlock = nullptr;
};

class FaultInstance : public ulkInstance_v1 {
  public:
    explicit FaultInstance(int behaviour) : mBehaviour(behaviour) {}

    bool DefineParameters() override {
        mScratch.Take();
        // The block is already taken, so the throw leaves the instance holding it for the host's
        // count.
        if (mBehaviour == kFaultParamsThrow) throw std::runtime_error("parameters");
        if (mBehaviour == kFaultParamsError) SetPluginError(FAULT_PARAMS_TEXT);
        // The recorded error and the silent failure both answer false; every other behaviour
        // succeeds.
        return mBehaviour != kFaultParamsFalse && mBehaviour != kFaultParamsError;
    }
    bool Execute(const ulkBounds*) override { return true; }

  private:
    int mBehaviour;
    Scratch<ulkInstance_v1> mScratch{this};
};

class FaultyModel : public ulkModel_v1 {
  public:
    explicit FaultyModel(int behaviour) : mBehaviour(behaviour) {}

    bool DefineIdentity() override {
        mScratch.Take();
        // The model index is the behaviour; indexes without a case here, such as the working,
        // effect, instance and parameter faults, get the working filter identity.
        switch (mBehaviour) {
            case kFaultNoName:
                SetType(kPluginTypeFilter);
                return true;
            case kFaultNoType:
                SetName("Nameless type");
                return true;
            case kFaultIdentityError:
                SetName("Unlicensed");
                SetType(kPluginTypeFilter);
                SetPluginError(FAULT_IDENTITY_TEXT);
                return false;
            case kFaultIdentityFalse:
                return false;
            case kFaultDefaultTitle:
                SetName("Title without description");
                SetType(kPluginTypeTitle);
                return true;
            default:
                SetName("Fault filter");
                SetType(kPluginTypeFilter);
                return true;
        }
    }
    bool DefineEffect() override {
        // Only the warning case returns false here; every other index falls through to the base
        // DefineEffect.
        if (mBehaviour == kFaultEffectThrows) throw std::runtime_error("effect");
        if (mBehaviour == kFaultEffectWarning) {
            SetPluginWarning(FAULT_EFFECT_TEXT);
            return false;
        }
        return ulkModel_v1::DefineEffect();
    }
    ulkInstance_v1* NewInstance() override {
        // The instance gets the model's behaviour, so the parameter faults fire one stage later,
        // in DefineParameters.
        if (mBehaviour == kFaultNoInstance) return nullptr;
        return new FaultInstance(mBehaviour);
    }

  private:
    int mBehaviour;
    Scratch<ulkModel_v1> mScratch{this};
};

class ThrowingOverlay : public ulkOverlay_v1 {
  public:
    void DefineOverlay() override {
        mScratch.Take();
        // The base call runs first, so the host receives an overlay that already has a mode and a
        // held block when the exception arrives.
        ulkOverlay_v1::DefineOverlay();  // a mode is added before the throw
        throw std::logic_error("overlay refuses");
    }
    void Draw(bool) override {}
    bool OnMouseDown(double, double, uint32_t) override { return false; }
    bool OnMouseMove(double, double, uint32_t) override { return false; }
    bool OnMouseUp(double, double, uint32_t) override { return false; }

  private:
    Scratch<ulkOverlay_v1> mScratch{this};
};

}  // namespace

ULK_PLUGIN_EXPORT void ulkShutDown_v1(void) {
    // Sent through the host callback because the module cannot be asked about its shut-down
    // afterwards; the value is null.
    if (gHost) gHost(static_cast<ulkHostAttribute>(kBadReportShutDown), nullptr);
    gHost = nullptr;
}

ULK_PLUGIN_EXPORT void ulkGetModelAttributes_v1ext(int, int32_t attribute, void* value) {
    // Every other attribute is ignored.
    if (attribute == kAttributeHostCallback)
        gHost = reinterpret_cast<ulkHostAttributeCallback>(value);
}

ULK_PLUGIN_EXPORT void ulkSetAttribute(int, int32_t attribute, void*, void*) {
    if (attribute == kAttributeModelOpened) ++gModelsOpened;
}

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
#ifdef BAD_NUM_MODELS
    // A build with this definition answers its count, even zero or negative.
    return BAD_NUM_MODELS;
#else
    // Answers 15, so models 0 to 14 are listed and the overlay model at 15 sits just beyond the
    // count.
    return kFaultOverlayThrows;
#endif
}

#ifndef BAD_NO_FACTORY
ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    // Indexes 0 and 1 fail in the factory itself; any other index, even one beyond the count, gets
    // a FaultyModel.
    if (modelIndex == kFaultFactoryNull) return nullptr;
    if (modelIndex == kFaultFactoryThrows) throw std::runtime_error("factory");
    return new FaultyModel(modelIndex);
}

ULK_PLUGIN_EXPORT ulkOverlay_v1* ulkNewOverlay_v1(unsigned short modelIndex) {
    // Only model 15 has an overlay; every other index answers null.
    return modelIndex == kFaultOverlayThrows ? new ThrowingOverlay : nullptr;
}

ULK_PLUGIN_EXPORT int BadLiveObjects(void) {
    return gLiveObjects;
}

ULK_PLUGIN_EXPORT int FaultModelsOpened(void) {
    return gModelsOpened;
}
#endif
