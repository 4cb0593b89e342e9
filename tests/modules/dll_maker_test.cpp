// The registry: sharing by path, reference counts, close modes, eviction.
#include "module_fixture.h"

namespace {

using RegistryTest = ModuleTest;

TEST_F(RegistryTest, SharedModulesAreCountedAndUnloadedByTheLastClose) {
    ModuleProbe probe;
    ulkDLL* a = Open("probe_a", &probe);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Open("probe_a"), a);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(probe.startUps, 1);

    ulkDLLMaker::Close(a, kCloseNow);
    EXPECT_TRUE(Loaded("probe_a"));
    ulkDLLMaker::Close(a, kCloseNow);
    EXPECT_EQ(probe.shutDowns, 1);
    EXPECT_FALSE(Loaded("probe_a"));
    EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 0);
}

TEST_F(RegistryTest, KeptModulesAreReusedAndEvictedOldestFirst) {
    ModuleProbe probeA, probeB;
    ulkDLLMaker::SetDefaultCloseMode(kCloseKeep);
    ulkDLL* a = Open("probe_a", &probeA);
    ASSERT_NE(a, nullptr);
    ulkDLLMaker::Close(a, kCloseDefault);  // the registry's default: kept
    EXPECT_EQ(probeA.shutDowns, 0);
    EXPECT_TRUE(Loaded("probe_a"));
    EXPECT_EQ(a->GetRefCount(), 0);
    EXPECT_EQ(Open("probe_a"), a);  // reused, not started again
    EXPECT_EQ(probeA.startUps, 1);
    ulkDLLMaker::Close(a, kCloseKeep);

    // Opening B at the bound evicts idle A: shut down and unloaded.
    ulkDLL* b = Open("probe_b", &probeB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(probeA.shutDowns, 1);
    EXPECT_FALSE(Loaded("probe_a"));
    // Any mode but 0 and 2 keeps; kCloseNow unloads an idle module.
    ulkDLLMaker::Close(b, static_cast<ulkCloseMode_t>(7));
    EXPECT_TRUE(Loaded("probe_b"));
    ulkDLLMaker::Close(b, kCloseNow);
    EXPECT_FALSE(Loaded("probe_b"));
}

TEST_F(RegistryTest, BoundIsRaisedAndLowered) {
    ASSERT_TRUE(ulkDLLMaker::SetActiveDLLs(3));
    ulkDLL* a = Open("probe_a");
    ulkDLL* b = Open("probe_b");
    ulkDLL* c = Open("probe_c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Open("probe_d"), nullptr);  // all three held

    // Eviction takes the oldest idle module, not the most recently released.
    ulkDLLMaker::Close(c, kCloseKeep);
    ulkDLLMaker::Close(a, kCloseKeep);
    ASSERT_NE(Open("probe_d"), nullptr);
    EXPECT_FALSE(Loaded("probe_a"));
    EXPECT_TRUE(Loaded("probe_c"));

    // With a bound of 0 only an idle module makes room; a nonsense bound breaks nothing.
    ulkDLLMaker::SetActiveDLLs(0);
    EXPECT_NE(Open("probe_a"), nullptr);  // evicts idle C
    EXPECT_FALSE(Loaded("probe_c"));
    EXPECT_EQ(Open("probe_c"), nullptr);
    ulkDLLMaker::SetActiveDLLs(-3);
    EXPECT_EQ(Open("probe_c"), nullptr);
    EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 3);
}

}  // namespace
