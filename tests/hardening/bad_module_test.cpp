// A module whose model count is nonsense: the host survives, the count keeps its low 16 bits,
// the factory still decides, and the module is shut down and unloaded afterwards.
#include "bad_module_host.h"

namespace {

class BadModuleTest : public HardeningTest {};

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

}  // namespace
