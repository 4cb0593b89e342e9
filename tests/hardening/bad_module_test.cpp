// Modules that misbehave: a nonsense model count, an overlay that throws while it is
// defined. The host survives, and no instance, overlay or block is left behind and
// the module is free to unload.
#include <stdexcept>
#include <utility>

#include "bad_module_host.h"

namespace {

using BadModuleTest = HardeningTest;

TEST_F(BadModuleTest, NonsenseModelCountsKeepTheirLow16BitsAndTheFactoryStillDecides) {
    for (const auto& [module, count] :
         {std::pair{"bad_zero_models", 0}, std::pair{"bad_negative_models", 0xFFFD}}) {
        const std::string path = TestPluginPath(module);
        ClearReports();
        {
            ulkHostModel model(kFaultWorking);
            ASSERT_TRUE(model.Open(path.c_str(), 0, nullptr)) << module;
            EXPECT_EQ(model.GetDLL()->GetNumModels(), count) << module;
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
