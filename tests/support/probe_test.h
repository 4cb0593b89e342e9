// A host holding one instance of a model of the library probe module; for its Probe model
// with an RGBA input and output, and access to the probe's control block.
#ifndef ULK_TEST_PROBE_TEST_H
#define ULK_TEST_PROBE_TEST_H

#include <memory>
#include <string>

#include "../plugins/library_probe/library_probe.h"
#include "host_image.h"
#include "host_test.h"

/// One instance of model Model of the library probe module; Prepare runs before it is made.
template <short Model>
class ProbeModuleTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(mModel->Open(TestPluginPath("library_probe").c_str(), 0, nullptr));
        ASSERT_NO_FATAL_FAILURE(Prepare());
        mInstance = mModel->NewInstance();
        ASSERT_NE(mInstance, nullptr) << mModel->GetErrorString();
    }
    void TearDown() override {
        if (mInstance) mModel->DeleteInstance(mInstance);
        mModel.reset();
        HostTest::TearDown();
    }
    virtual void Prepare() {}

    // Destroyed in TearDown, while the model's memory callbacks are still installed.
    std::unique_ptr<ulkHostModel> mModel = std::make_unique<ulkHostModel>(Model);
    ulkHostInstance* mInstance = nullptr;
};

class ProbeTest : public ProbeModuleTest<kProbeModel> {
  protected:
    void SetUp() override {
        ProbeModuleTest::SetUp();
        if (HasFatalFailure()) return;
        mIn.FillPattern(3);
        mOut.Fill(0);
        ASSERT_TRUE(mInstance->SetInput(0, mIn.get()));
        ASSERT_TRUE(mInstance->SetOutput(0, mOut.get()));
    }
    void Prepare() override {
        auto getControl = ModuleSymbol<ProbeGetControlProc>(*mModel, "ProbeGetControl");
        mRenderFlag = ModuleSymbol<ProbeRenderFlagProc>(*mModel, "ProbeRenderFlag");
        ASSERT_NE(getControl, nullptr);
        ASSERT_NE(mRenderFlag, nullptr);
        mControl = getControl();
        *mControl = ProbeControl();
    }

    /// The probe's calls so far, one letter each; the record is then cleared.
    std::string TakeCalls() {
        std::string calls;
        for (int i = 0; i < mControl->numEvents; ++i) calls += mControl->events[i].call;
        mControl->numEvents = 0;
        return calls;
    }

    /// The render flag the module reads right now.
    int32_t RenderFlag() const { return mRenderFlag(); }

    ProbeControl* mControl = nullptr;
    ProbeRenderFlagProc mRenderFlag = nullptr;
    HostImage mIn{kImgFormatRGBA, 4, 2};
    HostImage mOut{kImgFormatRGBA, 4, 2};
};

#endif  // ULK_TEST_PROBE_TEST_H
