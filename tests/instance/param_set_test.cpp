// The parameter set of an instance: what the "Levels" plug-in defines and how
// Execute hands the plug-in its values.
#include "probe_test.h"

namespace {

class ParamSetTest : public ProbeModuleTest<kLevelsModel> {
  protected:
    void Prepare() override {
        auto getRecord = ModuleSymbol<ParamProbeRecordProc>(*mModel, "ParamProbeGetRecord");
        ASSERT_NE(getRecord, nullptr);
        mRecord = getRecord();
        *mRecord = ParamProbeRecord();
    }
    ulkParameter* Find(const char* id) const { return mInstance->FindParameter(id); }

    ParamProbeRecord* mRecord = nullptr;
};

TEST_F(ParamSetTest, ExecuteHandsThePluginInterpolatedValues) {
    auto* gain = static_cast<ulkPNumber*>(Find("gain"));
    auto* steps = static_cast<ulkPNumber*>(Find("steps"));
    auto* enabled = static_cast<ulkPBoolean*>(Find("enabled"));
    auto* tint = static_cast<ulkPColorRGB*>(Find("tint"));
    gain->SetValue(0.0, 0.5);
    gain->SetValue(1.0, 2.0);
    steps->SetValue(0.0, 2);
    steps->SetValue(1.0, 8);
    enabled->SetValue(0.5, true);
    tint->SetValue(1.0, {1.0, 0.5, 0.25});

    HostImage in(kImgFormatRGBA, 2, 2), out(kImgFormatRGBA, 2, 2);
    in.Fill(100);
    mInstance->SetInput(0, in.get());
    mInstance->SetOutput(0, out.get());
    mInstance->SetTotalFrames(11);
    for (int frame : {0, 5, 10}) {
        mInstance->SetCurrentFrame(frame);
        out.Fill(0);
        ASSERT_TRUE(mInstance->Execute(nullptr)) << mInstance->GetErrorString();
        const double expectedGain = 0.5 + 1.5 * frame / 10.0;
        const unsigned char* bytes = out.data();
        EXPECT_EQ(bytes[0], static_cast<int>(100 * expectedGain + 0.5)) << frame;
        EXPECT_EQ(bytes[3], 100) << frame;  // alpha kept
    }
    ASSERT_EQ(mRecord->executes, 3);
    const struct {
        double gain;
        int steps;  // integers step at keys
        bool enabled;
        double tintGreen;
    } seen[] = {{0.5, 2, false, 0.0}, {1.25, 2, true, 0.25}, {2.0, 8, true, 0.5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(mRecord->seen[i].gain, seen[i].gain) << i;
        EXPECT_EQ(mRecord->seen[i].steps, seen[i].steps) << i;
        EXPECT_EQ(mRecord->seen[i].enabled, seen[i].enabled) << i;
        EXPECT_DOUBLE_EQ(mRecord->seen[i].tint.green, seen[i].tintGreen) << i;
    }

    // Removing the last gain key: frame 10 renders with the first key's value.
    EXPECT_TRUE(mInstance->ClearKey(gain, 1));
    EXPECT_FALSE(mInstance->ClearKey(gain, 0));  // the last key stays
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_DOUBLE_EQ(mRecord->seen[3].gain, 0.5);

    // Evaluate writes the values at any time without rendering; ShowUIWindow evaluates too.
    mInstance->Evaluate(0.0);
    EXPECT_EQ(mRecord->live->steps, 2);
    mInstance->SetCurrentFrame(10);
    mInstance->Evaluate();
    EXPECT_EQ(mRecord->live->steps, 8);
    mInstance->Evaluate(0.0);
    mInstance->ShowUIWindow(nullptr);
    EXPECT_EQ(mRecord->live->steps, 8);
}

}  // namespace
