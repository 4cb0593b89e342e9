// Instances and overlays of modules that misbehave once they are open: the
// library catches what it documents, lets the rest reach this host, and in
// either case leaves no instance, parameter or block behind and the module
// free to unload.
#include <stdexcept>

#include "bad_module_host.h"

namespace {

class BadInstanceTest : public HardeningTest {
  protected:
    // The plug-in model's block and the stored path.
    static constexpr int kModelBlocks = 2;
};

TEST_F(BadInstanceTest, ExecuteFailuresAreRecordedAndTheInstanceRendersOn) {
    struct Row {
        BadModel index;
        ulkErrorStatus status;
        int executes;  // plug-in Execute calls per host Execute
    };
    const Row rows[] = {
        {kBadExecuteThrowsInt, kErrorUnhandledException, 1},
        {kBadExecuteThrowsStd, kErrorUnhandledException, 1},
        {kBadExecuteThrowsText, kErrorUnhandledException, 1},
        {kBadPreProcessFalse, kErrorPreProcess, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        ClearReports();
        {
            ulkHostModel model(static_cast<short>(row.index));
            ASSERT_TRUE(model.Open(Corpus().c_str(), 0, nullptr));
            ulkHostInstance* instance = model.NewInstance();
            ASSERT_NE(instance, nullptr);
            HostImage in(kImgFormatRGBA, 4, 3), out(kImgFormatRGBA, 4, 3);
            instance->SetInput(0, in.get());
            instance->SetOutput(0, out.get());
            // Again and again: one failure does not spoil the next frame.
            for (int frame = 0; frame < 3; ++frame) {
                EXPECT_FALSE(instance->Execute(nullptr));
                EXPECT_EQ(instance->GetError(), row.status);
                EXPECT_STREQ(instance->GetErrorString(), ulkError::GetMessage(row.status));
                EXPECT_TRUE(instance->IsState(ULKState::kStateIdle));
            }
            EXPECT_EQ(Reports(kBadReportPreProcess), 3);
            EXPECT_EQ(Reports(kBadReportExecute), 3 * row.executes);
            // PostProcess follows every PreProcess that succeeded, throw or not.
            EXPECT_EQ(Reports(kBadReportPostProcess), 3 * row.executes);
            if (row.status == kErrorUnhandledException) {
                EXPECT_FALSE(instance->ShowUIWindow(nullptr));
                EXPECT_EQ(instance->GetError(), kErrorUnhandledException);
            }
            model.DeleteInstance(instance);
            EXPECT_EQ(LiveObjects(model), 1);
            EXPECT_EQ(LiveBlocks(), kModelBlocks);
        }
        ExpectReleased(Corpus());
    }
}

TEST_F(BadInstanceTest, HasEffectExceptionReachesTheHostAndTheInstanceStaysSound) {
    {
        ulkHostModel model(kBadHasEffectThrows);
        ASSERT_TRUE(model.Open(Corpus().c_str(), 0, nullptr));
        ulkHostInstance* instance = model.NewInstance();
        ASSERT_NE(instance, nullptr);
        HostImage in(kImgFormatRGBA, 2, 2), out(kImgFormatRGBA, 2, 2);
        instance->SetInput(0, in.get());
        instance->SetOutput(0, out.get());
        for (int frame = 0; frame < 2; ++frame) {
            try {
                instance->Execute(nullptr);
                ADD_FAILURE() << "HasEffect's exception did not reach the host";
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), BAD_HAS_EFFECT_TEXT);
            }
            EXPECT_TRUE(instance->IsState(ULKState::kStateIdle));
            EXPECT_THROW(instance->HasEffect(), std::logic_error);
        }
        EXPECT_EQ(Reports(kBadReportPreProcess), 0);
        EXPECT_EQ(Reports(kBadReportExecute), 0);
        model.DeleteInstance(instance);
        EXPECT_EQ(Reports(kBadReportPostProcess), 0);
        EXPECT_EQ(model.GetInstanceRefCount(), 0);
        EXPECT_EQ(LiveObjects(model), 1);
        EXPECT_EQ(LiveBlocks(), kModelBlocks);
    }
    ExpectReleased(Corpus());
}

// An overlay that names no mode answers every host call; one whose DefineOverlay throws
// reaches the host, and the library deletes both halves it made.
TEST_F(BadInstanceTest, MisbehavingOverlaysLeaveNothingBehind) {
    {
        ulkHostModel model(kBadOverlayNoMode);
        ASSERT_TRUE(model.Open(Corpus().c_str(), 0, nullptr));
        ulkHostInstance* instance = model.NewInstance();
        ulkHostOverlay* overlay = model.NewOverlay();
        ASSERT_TRUE(instance && overlay);
        EXPECT_EQ(LiveBlocks(), kModelBlocks + 2);  // the instance's and the overlay's
        char name[8] = "unset";
        overlay->GetModeName(0, name, sizeof name);
        EXPECT_STREQ(name, "unset");
        overlay->SetMode(2);  // a mode it never named reaches the plug-in all the same
        overlay->SetInstance(instance);
        overlay->Draw(true);
        EXPECT_FALSE(overlay->OnMouseDown(1.0, 1.0, 0));
        EXPECT_FALSE(overlay->OnKeyDown('a', 0));
        EXPECT_EQ(overlay->GetError(), kErrorNone);
        model.DeleteOverlay(overlay);
        model.DeleteInstance(instance);
        EXPECT_EQ(LiveObjects(model), 1);

        ulkHostModel throwing(kBadOverlayThrows);
        ASSERT_TRUE(throwing.Open(Corpus().c_str(), 0, nullptr));
        EXPECT_THROW(throwing.NewOverlay(), std::logic_error);
        EXPECT_EQ(LiveObjects(throwing), 2);  // the two models'
        EXPECT_EQ(LiveBlocks(), 2 * kModelBlocks);
    }
    ExpectReleased(Corpus());
}

}  // namespace
