// Loading one module: start-up, attributes, model count, shut-down, bad files.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "module_fixture.h"

namespace {

unsigned char HostAttribute(ulkHostAttribute, void*) {
    return 1;
}

TEST_F(ModuleTest, StartUpSendsAttributesInOrderAndCountsModels) {
    for (bool host : {true, false}) {
        SCOPED_TRACE(host ? "with host callback and info" : "without");
        ModuleProbe probe;
        probe.numModels = 3;
        InstallHostAttributeCallback(host ? &HostAttribute : nullptr);
        auto* info = reinterpret_cast<hostAppInfo*>(&probe);  // any pointer: passed on unread
        ulkDLL* dll = Open("probe_a", &probe, host ? info : nullptr);
        ASSERT_NE(dll, nullptr);
        EXPECT_EQ(dll->GetNumModels(), 3);
        // 15 only with a host callback, 1 only with host info.
        const std::vector<int> expected =
            host ? std::vector<int>{0, 3, 14, 15, 1} : std::vector<int>{0, 3, 14};
        EXPECT_EQ(std::vector<int>(probe.attributes, probe.attributes + probe.attributeCount),
                  expected);
        EXPECT_EQ(probe.hostInfo, host ? static_cast<void*>(&probe) : nullptr);
        EXPECT_EQ(probe.hostCallback, host ? reinterpret_cast<void*>(&HostAttribute) : nullptr);
        ResetRegistry();  // shuts the module down while its probe lives
    }
    // The mode functions read the value of the moment; host values pass through unchanged.
    ModuleProbe probe;
    ASSERT_NE(Open("probe_b", &probe), nullptr);
    ASSERT_TRUE(probe.renderFlag && probe.opticalFlow && probe.playMode);
    ulkSetPlayMode(kPlayModeRender);
    ULKSetOpticalFlowMode(7);
    EXPECT_EQ(probe.playMode(), 0);
    EXPECT_EQ(probe.opticalFlow(), 7);
    ulkSetPlayMode(static_cast<ulkPlayMode>(42));
    EXPECT_EQ(probe.playMode(), 42);
    EXPECT_EQ(probe.renderFlag(), 1);  // no instance has rendered: its start value
    ResetRegistry();
}

// A failed start-up is shut down and unloaded; files that are no module and no path at all
// are refused; the registry stays usable.
TEST_F(ModuleTest, RefusedModulesLeaveNothingLoaded) {
    ModuleProbe probe;
    probe.startUpResult = false;
    EXPECT_EQ(Open("probe_a", &probe), nullptr);
    EXPECT_EQ(probe.shutDowns, 1);
    EXPECT_EQ(probe.attributeCount, 3);  // 0, 3 and 14 arrive whatever start-up answered
    EXPECT_EQ(probe.numModelsCalls, 0);
    EXPECT_FALSE(Loaded("probe_a"));

    const std::string dir = ::testing::TempDir(), text = dir + "/ulk_not_a_module.so";
    std::ofstream(text) << "this is not a shared object\n";
    for (const std::string& bad : {std::string("/no/such/file.so"), text, dir})
        EXPECT_EQ(ulkDLLMaker::Open(bad.c_str(), nullptr, nullptr), nullptr) << bad;
    EXPECT_EQ(ulkDLLMaker::Open(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 0);
    EXPECT_NE(Open("probe_a"), nullptr);
    std::remove(text.c_str());
}

}  // namespace
