// The parameter set of an instance: what adding and indexing answer, and how Execute,
// Evaluate and ShowUIWindow write the values at the instance's time into their storage.
#include "probe_test.h"

namespace {

class ParamSetTest : public ProbeTest {
  protected:
    void SetUp() override {
        ProbeTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(mInstance->AddParameter(mGain, nullptr), mGain);
        ASSERT_EQ(mInstance->AddParameter(mGroup, nullptr), mGroup);
        ASSERT_EQ(mInstance->AddParameter(mSteps, mGroup), mSteps);
    }

    double mGainValue = 1.0;
    int mStepsValue = 0;
    ulkPNumber* mGain = ulkPNumber::New("Gain", "gain", &mGainValue, sizeof mGainValue, 0.0, 4.0,
                                        0.1, kPNumberReal, false);
    ulkPGroup* mGroup = ulkPGroup::New("Advanced", "advanced", false);
    ulkPNumber* mSteps = ulkPNumber::New("Steps", "steps", &mStepsValue, sizeof mStepsValue, 0.0,
                                         10.0, 1.0, kPNumberInteger, false);
};

TEST_F(ParamSetTest, AddingTwiceChangesNothingAndIndexesOutsideAnswerNull) {
    // A parameter already in the instance is refused, with or without a group.
    EXPECT_EQ(mInstance->AddParameter(mGain, nullptr), nullptr);
    EXPECT_EQ(mInstance->AddParameter(mGain, mGroup), nullptr);
    EXPECT_EQ(mInstance->AddParameter(mSteps, mGroup), nullptr);
    EXPECT_EQ(mInstance->AddParameter(nullptr, nullptr), nullptr);
    EXPECT_EQ(mInstance->GetNumParameters(), 3);
    EXPECT_EQ(mGroup->GetNumParameters(), 1);
    EXPECT_EQ(mGain->GetGroup(), nullptr);

    EXPECT_EQ(mInstance->GetParameter(2), mSteps);
    EXPECT_EQ(mInstance->GetNumTopLevelParameters(), 2);
    EXPECT_EQ(mInstance->GetTopLevelParameter(1), mGroup);  // the group's member is skipped
    for (int outside : {-1, 3}) EXPECT_EQ(mInstance->GetParameter(outside), nullptr) << outside;
    for (int outside : {-1, 2}) EXPECT_EQ(mInstance->GetTopLevelParameter(outside), nullptr);
}

TEST_F(ParamSetTest, ExecuteEvaluateAndShowUIWindowWriteTheValuesAtTheInstancesTime) {
    mGain->SetValue(0.0, 0.5);
    mGain->SetValue(1.0, 2.0);
    mSteps->SetValue(0.0, 2);
    mSteps->SetValue(1.0, 8);
    mInstance->SetTotalFrames(11);
    const struct {
        int frame;
        double gain;
        int steps;  // integers step at keys
    } rows[] = {{0, 0.5, 2}, {5, 1.25, 2}, {10, 2.0, 8}};
    for (const auto& row : rows) {
        mInstance->SetCurrentFrame(row.frame);
        ASSERT_TRUE(mInstance->Execute(nullptr)) << mInstance->GetErrorString();
        EXPECT_DOUBLE_EQ(mGainValue, row.gain) << row.frame;
        EXPECT_EQ(mStepsValue, row.steps) << row.frame;
    }

    // Evaluate writes the values at any time without rendering; ShowUIWindow at the instance's.
    mInstance->Evaluate(0.0);
    EXPECT_EQ(mStepsValue, 2);
    mInstance->ShowUIWindow(nullptr);
    EXPECT_EQ(mStepsValue, 8);
}

}  // namespace
