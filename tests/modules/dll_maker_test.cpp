// The registry: sharing by path, reference counts, close modes, eviction.
#include <new>

#include "module_fixture.h"

namespace {

// libulk grows its lists with the non-throwing array allocation. This test program's can be
// made to refuse from the moment a watched module has started up.
const ModuleProbe* gRefuseOnceStarted = nullptr;
int gRefused = 0;  // allocations refused so far

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (gRefuseOnceStarted && gRefuseOnceStarted->startUps > 0) {
        ++gRefused;
        return nullptr;
    }
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using RegistryTest = ModuleTest;

TEST_F(RegistryTest, SharedModulesAreCountedAndKeptOnesReused) {
    ModuleProbe probe;
    ulkDLL* a = Open("probe_a", &probe);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Open("probe_a"), a);  // shared by path
    EXPECT_EQ(a->GetRefCount(), 2);
    ulkDLLMaker::Close(a, kCloseNow);
    EXPECT_TRUE(Loaded("probe_a"));  // still held once

    ulkDLLMaker::SetDefaultCloseMode(kCloseKeep);
    ulkDLLMaker::Close(a, kCloseDefault);  // the registry's default: kept
    EXPECT_EQ(a->GetRefCount(), 0);
    EXPECT_TRUE(Loaded("probe_a"));
    EXPECT_EQ(Open("probe_a"), a);  // reused, not started again
    EXPECT_EQ(probe.startUps, 1);
    EXPECT_EQ(probe.shutDowns, 0);
    ulkDLLMaker::Close(a, static_cast<ulkCloseMode_t>(7));  // any mode but 0 and 2 keeps
    EXPECT_TRUE(Loaded("probe_a"));
    ulkDLLMaker::Close(a, kCloseNow);  // unloads an idle module
    EXPECT_EQ(probe.shutDowns, 1);
    EXPECT_FALSE(Loaded("probe_a"));
    EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 0);
}

TEST_F(RegistryTest, AtTheBoundTheOldestIdleModuleIsEvicted) {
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

// A started module the registry cannot hold (its list cannot grow) could never be closed or
// shared: it is shut down and unloaded, and the open answers null. The list must need to grow,
// so the test wants a process of its own (as CTest gives each test), and this program's array
// allocation in use (valgrind puts its own in place).
TEST_F(RegistryTest, AStartedModuleTheRegistryCannotHoldIsShutDown) {
    ModuleProbe probe;
    gRefuseOnceStarted = &probe;
    ulkDLL* dll = Open("probe_a", &probe);
    gRefuseOnceStarted = nullptr;
    if (dll && gRefused == 0) {
        ulkDLLMaker::Close(dll, kCloseNow);
        GTEST_SKIP() << "nothing was refused: the list had room, or the allocation is not ours";
    }
    EXPECT_EQ(dll, nullptr);
    EXPECT_EQ(probe.startUps, 1);
    EXPECT_EQ(probe.shutDowns, 1);
    EXPECT_FALSE(Loaded("probe_a"));
}

}  // namespace
