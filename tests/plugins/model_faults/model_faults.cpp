// One module, many faulty models: the model index chooses where it fails.
#include <stdexcept>

#include "model_faults.h"
#include "ulk/ulk.h"

namespace {

// Raised in FaultInstance's constructor and lowered in its destructor, so FaultLiveInstances shows
// instances that were made and not yet deleted.
int gLiveInstances = 0;
// Counts kAttributeModelOpened notifications, whichever model they name.
int gModelsOpened = 0;

class FaultInstance : public ulkInstance_v1 {
  public:
    // behaviour is the model index, passed on by FaultyModel::NewInstance.
    explicit FaultInstance(int behaviour) : mBehaviour(behaviour) { ++gLiveInstances; }
    ~FaultInstance() override { --gLiveInstances; }

    bool DefineParameters() override {
        // Only indexes 9 to 11 fail here. Every other instance defines no parameters and succeeds.
        switch (mBehaviour) {
            case kFaultParamsFalse:
                return false;
            case kFaultParamsError:
                SetPluginError(FAULT_PARAMS_TEXT);
                return false;
            case kFaultParamsThrow:
                throw std::runtime_error("parameters");
            default:
                return true;
        }
    }
    bool Execute(const ulkBounds*) override { return true; }

  private:
    int mBehaviour;
};

class FaultyModel : public ulkModel_v1 {
  public:
    explicit FaultyModel(int behaviour) : mBehaviour(behaviour) {}

    // Indexes 7 to 14 take the default and become a named filter. Indexes 0 and 1 never reach a
    // model.
    bool DefineIdentity() override {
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
        if (mBehaviour == kFaultEffectThrows) throw std::runtime_error("effect");
        if (mBehaviour == kFaultEffectWarning) {
            SetPluginWarning(FAULT_EFFECT_TEXT);
            return false;
        }
        // Every behaviour except 7 and 14 keeps the base class's effect definition.
        return ulkModel_v1::DefineEffect();
    }
    ulkInstance_v1* NewInstance() override {
        if (mBehaviour == kFaultNoInstance) return nullptr;
        return new FaultInstance(mBehaviour);
    }

  private:
    int mBehaviour;
};

}  // namespace

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
    // 15 models, indexes 0 to 14, with kFaultEffectThrows as the last one.
    return kFaultEffectThrows + 1;
}

ULK_PLUGIN_EXPORT void ulkSetAttribute(int, int32_t attribute, void*, void*) {
    if (attribute == kAttributeModelOpened) ++gModelsOpened;
}

ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short modelIndex) {
    switch (modelIndex) {
        case kFaultFactoryNull:
            return nullptr;
        case kFaultFactoryThrows:
            throw std::runtime_error("factory");
        default:
            // The model index becomes the behaviour that FaultyModel and FaultInstance switch on.
            return new FaultyModel(modelIndex);
    }
}

ULK_PLUGIN_EXPORT int FaultLiveInstances(void) {
    return gLiveInstances;
}

ULK_PLUGIN_EXPORT int FaultModelsOpened(void) {
    return gModelsOpened;
}
