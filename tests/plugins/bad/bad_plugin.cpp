// Plug-ins that get things wrong, for the host-survival tests. See bad_plugin.h.
//
// Compile definitions select what the whole module does wrong:
//   BAD_NO_FACTORY       no ulkNewModel_v1 and no ulkNewOverlay_v1
//   BAD_NUM_MODELS=n     ulkNumModels_v1 answers n (0, or a negative count)
#include <stdexcept>

#include "bad_plugin.h"
#include "ulk/ulk.h"

namespace {

ulkHostAttributeCallback gHost = nullptr;
int gLiveObjects = 0;

// Counts itself and holds a block of the host's allocator for its owner.
template <typename Owner>
class Scratch {
  public:
    Scratch() { ++gLiveObjects; }
    ~Scratch() { --gLiveObjects; }
    void Take(Owner& owner) {
        if (!mBlock) mBlock = owner.AllocMem(64);
    }
    void Give(Owner& owner) {
        if (mBlock) owner.FreeMem(mBlock);
        mBlock = nullptr;
    }

  private:
    void* mBlock = nullptr;
};

class BadInstance : public ulkInstance_v1 {
  public:
    ~BadInstance() override { mScratch.Give(*this); }

    bool DefineParameters() override {
        mScratch.Take(*this);
        return true;
    }
    bool Execute(const ulkBounds*) override { return true; }

  private:
    Scratch<ulkInstance_v1> mScratch;
};

class BadModelObject : public ulkModel_v1 {
  public:
    ~BadModelObject() override { mScratch.Give(*this); }

    bool DefineIdentity() override {
        mScratch.Take(*this);
        SetName("Bad filter");
        SetType(kPluginTypeFilter);
        return true;
    }
    ulkInstance_v1* NewInstance() override { return new BadInstance; }

  private:
    Scratch<ulkModel_v1> mScratch;
};

class BadOverlay : public ulkOverlay_v1 {
  public:
    explicit BadOverlay(int behaviour) : mBehaviour(behaviour) {}
    ~BadOverlay() override { mScratch.Give(*this); }

    void DefineOverlay() override {
        mScratch.Take(*this);
        ulkOverlay_v1::DefineOverlay();
        if (mBehaviour == kBadOverlayThrows) throw std::logic_error(BAD_OVERLAY_TEXT);
    }
    void Draw(bool) override {}
    bool OnMouseDown(double, double, uint32_t) override { return GetMode() == 0; }
    bool OnMouseMove(double, double, uint32_t) override { return false; }
    bool OnMouseUp(double, double, uint32_t) override { return false; }

  private:
    int mBehaviour;
    Scratch<ulkOverlay_v1> mScratch;
};

}  // namespace

ULK_PLUGIN_EXPORT bool ulkStartUp_v1(unsigned char*) {
    return true;
}

ULK_PLUGIN_EXPORT void ulkShutDown_v1(void) {
    if (gHost) gHost(static_cast<ulkHostAttribute>(kBadReportShutDown), nullptr);
    gHost = nullptr;
}

ULK_PLUGIN_EXPORT void ulkGetModelAttributes_v1ext(int, int32_t attribute, void* value) {
    if (attribute == kAttributeHostCallback)
        gHost = reinterpret_cast<ulkHostAttributeCallback>(value);
}

ULK_PLUGIN_EXPORT int ulkNumModels_v1(void) {
#ifdef BAD_NUM_MODELS
    return BAD_NUM_MODELS;
#else
    return kBadModelCount;
#endif
}

#ifndef BAD_NO_FACTORY
ULK_PLUGIN_EXPORT ulkModel_v1* ulkNewModel_v1(unsigned short) {
    return new BadModelObject;
}

ULK_PLUGIN_EXPORT ulkOverlay_v1* ulkNewOverlay_v1(unsigned short modelIndex) {
    return new BadOverlay(modelIndex);
}

ULK_PLUGIN_EXPORT int BadLiveObjects(void) {
    return gLiveObjects;
}
#endif
