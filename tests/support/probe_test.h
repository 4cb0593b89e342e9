// A host holding one instance of the library probe module's Probe model, with an RGBA input
// and output, and access to the probe's control block.
#ifndef ULK_TEST_PROBE_TEST_H
#define ULK_TEST_PROBE_TEST_H

#include <memory>
#include <string>

#include "../plugins/library_probe/library_probe.h"
#include "host_image.h"
#include "host_test.h"

class ProbeTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(mModel->Open(TestPluginPath("library_probe").c_str(), 0, nullptr));
        auto getControl = ModuleSymbol<ProbeGetControlProc>(*mModel, "ProbeGetControl");
        mRenderFlag = ModuleSymbol<ProbeRenderFlagProc>(*mModel, "ProbeRenderFlag");
        ASSERT_NE(getControl, nullptr);
        ASSERT_NE(mRenderFlag, nullptr);
        mControl = getControl();
        *mControl = ProbeControl();  // before the instance is made
        mInstance = mModel->NewInstance();
        ASSERT_NE(mInstance, nullptr) << mModel->GetErrorString();
        mIn.FillPattern(3);
        mOut.Fill(0);
        ASSERT_TRUE(mInstance->SetInput(0, mIn.get()));
        ASSERT_TRUE(mInstance->SetOutput(0, mOut.get()));
    }
    void TearDown() override {
        if (mInstance) mModel->DeleteInstance(mInstance);
        mModel.reset();
        HostTest::TearDown();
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

    // Destroyed in TearDown, while the model's memory callbacks are still installed.
    std::unique_ptr<ulkHostModel> mModel = std::make_unique<ulkHostModel>(kProbeModel);
    ulkHostInstance* mInstance = nullptr;
    ProbeControl* mControl = nullptr;
    ProbeRenderFlagProc mRenderFlag = nullptr;
    HostImage mIn{kImgFormatRGBA, 4, 2};
    HostImage mOut{kImgFormatRGBA, 4, 2};
};

#endif  // ULK_TEST_PROBE_TEST_H
