// One model of a module opened as a host opens it, with one instance of it, both closed again
// on destruction; parameters set from their text and the effect run over host images.
#ifndef ULK_TEST_OPENED_EFFECT_H
#define ULK_TEST_OPENED_EFFECT_H

#include <string>
#include <utility>
#include <vector>

#include "host_image.h"
#include "test_paths.h"
#include "ulk/ulk.h"

class OpenedEffect {
  public:
    /// The first model of the sample plug-in name.
    explicit OpenedEffect(const std::string& name) : OpenedEffect(SamplePluginPath(name), 0) {}
    /// Model number of the module at path, at frame 0 of 1.
    OpenedEffect(const std::string& path, short number) : mModel(number) {
        mOpened = mModel.Open(path.c_str(), 0, nullptr);
        if (mOpened) mInstance = mModel.NewInstance();
        if (mInstance) {
            mInstance->SetVideoType(kVideoTypeProgressive);
            mInstance->SetTotalFrames(1);
            mInstance->SetCurrentFrame(0);
        }
    }
    ~OpenedEffect() {
        if (mInstance) mModel.DeleteInstance(mInstance);
        mModel.Close();
    }
    OpenedEffect(const OpenedEffect&) = delete;
    OpenedEffect& operator=(const OpenedEffect&) = delete;

    /// Whether both the model and its instance opened.
    bool ok() const { return mOpened && mInstance != nullptr; }
    ulkHostModel& model() { return mModel; }
    ulkHostInstance* instance() const { return mInstance; }

    /// The instance's parameter id as a Kind, or null.
    template <typename Kind>
    Kind* Param(const char* id) const {
        return dynamic_cast<Kind*>(mInstance->FindParameter(id));
    }

    /// Sets the frame being rendered out of frames (the parameters' time follows).
    void SetFrame(int frame, int frames) {
        mInstance->SetTotalFrames(frames);
        mInstance->SetCurrentFrame(frame);
    }

    /// Sets parameters from their text (id, text pairs), as a host's settings would.
    using Settings = std::vector<std::pair<const char*, const char*>>;
    bool Set(const Settings& settings) {
        for (const auto& [id, text] : settings) {
            ulkParameter* param = mInstance->FindParameter(id);
            if (!param || !param->ParseValue(0.0, text)) return false;
        }
        return true;
    }
    bool Set(const char* id, const char* text) { return Set({{id, text}}); }

    /// Runs the effect from the inputs into out over region (null: the whole output).
    bool Run(const std::vector<HostImage*>& inputs, HostImage& out,
             const ulkBounds* region = nullptr) {
        for (size_t i = 0; i < inputs.size(); ++i)
            if (!mInstance->SetInput(static_cast<int>(i), inputs[i]->get())) return false;
        return mInstance->SetOutput(0, out.get()) && mInstance->Execute(region);
    }
    bool Run(HostImage& in, HostImage& out) { return Run({&in}, out); }

  private:
    ulkHostModel mModel;
    bool mOpened = false;
    ulkHostInstance* mInstance = nullptr;
};

#endif  // ULK_TEST_OPENED_EFFECT_H
