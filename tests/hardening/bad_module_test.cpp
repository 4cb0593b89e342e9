// Modules that misbehave: a nonsense model count, an overlay that throws while it is
// defined. The host survives, and no instance, overlay or block is left behind and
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
            ulkHostModel model(kFaultWorking);
            ASSERT_TRUE(model.Open(path.c_str(), 0, nullptr)) << row.module;
            EXPECT_EQ(model.GetDLL()->GetNumModels(), row.count) << row.module;
            ulkHostInstance* instance = model.NewInstance();
            ASSERT_NE(instance, nullptr) << row.module;
            model.DeleteInstance(instance);
        }
        ExpectReleased(path);
    }
}

// An overlay whose DefineOverlay throws reaches the host, and the library deletes both halves
// it made.
TEST_F(BadModuleTest, AnOverlayThatThrowsLeavesNothingBehind) {
    {
        ulkHostModel model(kFaultOverlayThrows);
        ASSERT_TRUE(model.Open(Corpus().c_str(), 0, nullptr));
        EXPECT_THROW(model.NewOverlay(), std::logic_error);
        EXPECT_EQ(LiveObjects(model), 1);  // the model
        EXPECT_EQ(LiveBlocks(), 2);        // the plug-in model's block and the stored path
    }
    ExpectReleased(Corpus());
}

}  // namespace
