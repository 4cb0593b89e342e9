// Modules that misbehave: a nonsense model count, overlays that name no mode or throw while
// they are defined. The host survives, and no instance, overlay or block is left behind and
// the module is free to unload.
#include <stdexcept>

#include "bad_module_host.h"

namespace {

using BadModuleTest = HardeningTest;

TEST_F(BadModuleTest, NonsenseModelCountsKeepTheirLow16BitsAndTheFactoryStillDecides) {
    struct Row {
        const char* module;
        int count;
    };
    for (const Row& row : {Row{"bad_zero_models", 0}, Row{"bad_negative_models", 0xFFFD}}) {
        const std::string path = TestPluginPath(row.module);
        ClearReports();
        {
            ulkHostModel model(kBadPlain);
            ASSERT_TRUE(model.Open(path.c_str(), 0, nullptr)) << row.module;
            EXPECT_EQ(model.GetDLL()->GetNumModels(), row.count) << row.module;
            ulkHostInstance* instance = model.NewInstance();
            ASSERT_NE(instance, nullptr) << row.module;
            model.DeleteInstance(instance);
        }
        ExpectReleased(path);
    }
}

// An overlay that names no mode answers every host call; one whose DefineOverlay throws
// reaches the host, and the library deletes both halves it made.
TEST_F(BadModuleTest, MisbehavingOverlaysLeaveNothingBehind) {
    const int modelBlocks = 2;  // the plug-in model's block and the stored path
    {
        ulkHostModel model(kBadOverlayNoMode);
        ASSERT_TRUE(model.Open(Corpus().c_str(), 0, nullptr));
        ulkHostInstance* instance = model.NewInstance();
        ulkHostOverlay* overlay = model.NewOverlay();
        ASSERT_TRUE(instance && overlay);
        EXPECT_EQ(LiveBlocks(), modelBlocks + 2);  // the instance's and the overlay's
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
        EXPECT_EQ(LiveBlocks(), 2 * modelBlocks);
    }
    ExpectReleased(Corpus());
}

}  // namespace
