// ulkHostInstance: the media slots and the whole Execute algorithm as the probe module sees it.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "probe_test.h"

namespace {

// ---------------------------------------------------------------- Execute, step by step

// Media that is not an image.
class Sound : public ulkMediaObject {
  public:
    const char* ClassName() const override { return "Sound"; }
};

using Media = std::initializer_list<ulkMediaObject*>;
using ExecuteTest = ProbeTest;

TEST_F(ExecuteTest, WithoutEffectOrMediaNothingIsRendered) {
    for (int outside : {1, -1}) {  // one slot each
        EXPECT_FALSE(mInstance->SetInput(outside, mIn.get()));
        EXPECT_FALSE(mInstance->SetOutput(outside, mIn.get()));
        EXPECT_EQ(mInstance->GetInput(outside), nullptr);
        EXPECT_EQ(mInstance->GetOutput(outside), nullptr);
    }
    mControl->hasEffect = false;
    mControl->inPlace = true;
    EXPECT_TRUE(mInstance->Execute(nullptr));
    EXPECT_EQ(TakeCalls(), "HI");
    EXPECT_EQ(mOut.Bytes(), std::vector<unsigned char>(mOut.size(), 0));

    mControl->inPlace = false;
    EXPECT_TRUE(mInstance->Execute(nullptr));
    EXPECT_EQ(TakeCalls(), "HI");
    EXPECT_EQ(mOut.Bytes(), mIn.Bytes());

    // Nothing to copy from, or a source Copy refuses: false with "Execute failed", no crash.
    Sound sound;
    HostImage other(kImgFormatRGB, 4, 2);
    for (ulkMediaObject* input : Media{nullptr, &sound, other.get()}) {
        mInstance->SetInput(0, input);
        EXPECT_FALSE(mInstance->Execute(nullptr));
        EXPECT_STREQ(mInstance->GetErrorString(), "ULK_ERROR: Execute failed");
        EXPECT_TRUE(mInstance->IsState(ULKState::kStateIdle));
    }
    *mControl = ProbeControl();
    // Null bounds need an output image; ShowUIWindow then answers false without a status.
    for (ulkMediaObject* output : Media{nullptr, &sound}) {
        mInstance->SetOutput(0, output);
        EXPECT_FALSE(mInstance->Execute(nullptr));
        EXPECT_EQ(mInstance->GetError(), kErrorExecute);
        EXPECT_FALSE(mInstance->ShowUIWindow(nullptr));
        EXPECT_EQ(mInstance->GetError(), kErrorNone);
    }
    EXPECT_EQ(TakeCalls(), "");  // the plug-in was never asked
    // With explicit bounds the library needs no output; the plug-in gets them as given.
    const ulkBounds region = {1, 1, 2, 1};
    EXPECT_TRUE(mInstance->Execute(&region));
    EXPECT_EQ(mControl->bounds.left, 1);
    EXPECT_EQ(mControl->bounds.right, 2);
}

TEST_F(ExecuteTest, EachExecutePreProcessesAndPostProcessesInState4) {
    ulkSetPlayMode(kPlayModePlay);
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_EQ(TakeCalls(), "HPEO");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mControl->events[i].state, ULKState::kStateExecute);
    EXPECT_EQ(mControl->events[1].renderFlag, 0);  // PreProcess under playback
    EXPECT_EQ(mControl->events[2].renderFlag, 1);  // Execute
    EXPECT_EQ(mControl->events[3].renderFlag, 1);  // PostProcess
    EXPECT_TRUE(mInstance->IsState(ULKState::kStateIdle));
    // The whole output was rendered: null bounds are output 0's rectangle.
    EXPECT_EQ(mControl->bounds.top, 0);
    EXPECT_EQ(mControl->bounds.right, 3);
    EXPECT_EQ(mControl->bounds.bottom, 1);
    EXPECT_EQ(mOut.Bytes(), std::vector<unsigned char>(mOut.size(), 0x5A));

    ulkSetPlayMode(kPlayModeRender);
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_EQ(TakeCalls(), "HPEO");                // the bit was cleared: pre-processed again
    EXPECT_EQ(mControl->events[1].renderFlag, 1);  // PreProcess under final rendering
    ulkSetPlayMode(static_cast<ulkPlayMode>(7));   // no meaning: Execute's own 0 stays
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_EQ(mControl->events[1].renderFlag, 0);
}

TEST_F(ExecuteTest, HostPreProcessingHoldsAcrossExecutes) {
    ulkSetPlayMode(kPlayModeRender);
    ASSERT_TRUE(mInstance->PreProcess());
    EXPECT_TRUE(mInstance->PreProcess());  // already prepared: the plug-in is not asked
    EXPECT_EQ(TakeCalls(), "P");
    EXPECT_EQ(mControl->events[0].state, ULKState::kStateIdle);
    for (int frame = 0; frame < 3; ++frame) {
        mInstance->SetCurrentFrame(frame);
        ASSERT_TRUE(mInstance->Execute(nullptr));
    }
    EXPECT_EQ(TakeCalls(), "HEHEHE");
    mInstance->CleanUp();
    mInstance->CleanUp();
    EXPECT_EQ(TakeCalls(), "O");

    // An exception leaves a run the host prepared prepared.
    mControl->executeThrows = true;
    ASSERT_TRUE(mInstance->PreProcess());
    EXPECT_FALSE(mInstance->Execute(nullptr));
    EXPECT_EQ(TakeCalls(), "PHE");
    mInstance->CleanUp();
    EXPECT_EQ(TakeCalls(), "O");
}

TEST_F(ExecuteTest, FailuresReportThePluginsStatusOrTheLibrarysAndPostProcessFollows) {
    struct Row {
        bool preProcess, execute, executeThrows;
        const char* message;  // the plug-in's own: a warning in PreProcess, an error in Execute
        ulkErrorStatus status;
        const char* text;
        const char* calls;
    };
    const Row rows[] = {
        {false, true, false, nullptr, kErrorPreProcess, "ULK_ERROR: PreProcess failed", "HP"},
        {false, true, false, "no cache", kErrorPluginWarning, "no cache", "HP"},
        {true, false, false, nullptr, kErrorExecute, "ULK_ERROR: Execute failed", "HPEO"},
        {true, false, false, "disk full", kErrorPlugin, "disk full", "HPEO"},
        {true, true, true, nullptr, kErrorUnhandledException,
         "ULK_ERROR: Unhandled Exception caught from plug-in", "HPEO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        *mControl = ProbeControl();
        mControl->preProcess = row.preProcess;
        mControl->execute = row.execute;
        mControl->executeThrows = row.executeThrows;
        (row.preProcess ? mControl->executeError : mControl->preProcessWarning) = row.message;
        for (int attempt = 0; attempt < 2; ++attempt) {  // nothing stays half prepared
            EXPECT_FALSE(mInstance->Execute(nullptr));
            EXPECT_EQ(mInstance->GetError(), row.status);
            EXPECT_STREQ(mInstance->GetErrorString(), row.text);
            EXPECT_EQ(TakeCalls(), row.calls);
            EXPECT_TRUE(mInstance->IsState(ULKState::kStateIdle));
        }
    }
    // HasEffect is not guarded: its exception reaches the host before anything was prepared.
    *mControl = ProbeControl();
    mControl->hasEffectThrows = true;
    EXPECT_THROW(mInstance->Execute(nullptr), std::logic_error);
    EXPECT_EQ(TakeCalls(), "H");
    EXPECT_TRUE(mInstance->IsState(ULKState::kStateIdle));
    *mControl = ProbeControl();
    EXPECT_TRUE(mInstance->Execute(nullptr));  // the next call starts from a reset record
    EXPECT_EQ(mInstance->GetError(), kErrorNone);

    // A status the library sets starts from a fresh record: no text of an earlier failure stays.
    mControl->execute = false;
    mControl->executeError = "disk full";
    EXPECT_FALSE(mInstance->Execute(nullptr));
    mInstance->SetError(kErrorPlugin);
    EXPECT_STREQ(mInstance->GetErrorString(), "ULK_ERROR: Plug-in Supplied Error");
}

TEST_F(ExecuteTest, ShowUIWindowRunsInState5AndCatchesEverything) {
    EXPECT_TRUE(mInstance->ShowUIWindow(nullptr));
    EXPECT_EQ(TakeCalls(), "U");
    EXPECT_EQ(mControl->events[0].state, ULKState::kStateShowUIWindow);
    EXPECT_EQ(mControl->bounds.right, 3);
    mControl->showUI = false;
    EXPECT_FALSE(mInstance->ShowUIWindow(nullptr));
    EXPECT_EQ(mInstance->GetError(), kErrorNone);  // a plain "no" is no error
    mControl->showUIThrows = true;                 // and not even a std::exception
    EXPECT_FALSE(mInstance->ShowUIWindow(nullptr));
    EXPECT_EQ(mInstance->GetError(), kErrorUnhandledException);
    EXPECT_TRUE(mInstance->IsState(ULKState::kStateIdle));
}

}  // namespace
