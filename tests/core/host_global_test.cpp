// Host services: console texts are printed, never taken as formats; description and version texts
// are copied bounded and always terminated; replaced copies go back to the host's allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "console_capture.h"
#include "ulk/core/host_global.h"

namespace {

std::set<void*> gLive;  // blocks the host handed out and has not got back

void* CountingAlloc(size_t size) {
    void* p = std::malloc(size);
    gLive.insert(p);
    return p;
}
void CountingFree(void* p) {
    gLive.erase(p);
    std::free(p);
}
class HostGlobalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ulkHostGlobal::SetAllocCallback(&CountingAlloc);
        ulkHostGlobal::SetFreeCallback(&CountingFree);
    }
    void TearDown() override {
        ulkHostGlobal::FreeULKGlobalMemory();
        EXPECT_TRUE(gLive.empty()) << "host texts leaked";
        ulkHostGlobal::SetAllocCallback(nullptr);
        ulkHostGlobal::SetFreeCallback(nullptr);
        ulkHostGlobal::SetConsoleCallback(nullptr);
    }
};

}  // namespace

TEST_F(HostGlobalTest, ConsoleTextsAreNeverFormats) {
    ulkHostGlobal::SetConsoleCallback(&Console::Print);
    EXPECT_EQ(ulkGlobal::ConsolePrintf("100% done %s %n\n"), 16);
    EXPECT_EQ(ulkHostGlobal::ConsolePrintf("%d%%"), 4);
    EXPECT_EQ(Console::text, "100% done %s %n\n%d%%");
}

TEST_F(HostGlobalTest, HostDescriptionIsCopiedBoundedAndReleased) {
    char info[32] = "-", vendor[4] = "-", app[32] = "-", version[32] = "-";
    ulkHostGlobal::SetHostDescription("Editor host", "VendorName", "Cutter", "2.1");
    ulkGlobal::GetHostDescription(info, 32, vendor, 4, app, 32, version, 32);
    EXPECT_STREQ(info, "Editor host");
    EXPECT_STREQ(vendor, "Ven");
    EXPECT_STREQ(version, "2.1");
    // A null appname keeps the old one; the replaced texts go back to the host.
    ulkHostGlobal::SetHostDescription("Editor host 2", "V", nullptr, "2.2");
    EXPECT_EQ(gLive.size(), 4u);
    std::memset(app, 0, sizeof app);
    ulkHostGlobal::GetHostDescription(nullptr, 0, nullptr, 0, app, 32, nullptr, 0);
    EXPECT_STREQ(app, "Cutter");
}

TEST_F(HostGlobalTest, VersionTextsAreAlwaysTerminated) {
    char line[64], small[8], untouched = 'u';
    std::memset(line, 'x', sizeof line);
    ulkHostGlobal::GetLibraryVersion(line, sizeof line, nullptr);
    EXPECT_STREQ(line, "ULK Library Version 1.05\n");
    EXPECT_EQ(line[63], '\0');  // padded
    ulkHostGlobal::GetLibraryVersion(small, sizeof small, nullptr);
    ulkHostGlobal::GetLibraryVersion(&untouched, 0, nullptr);
    EXPECT_STREQ(small, "ULK Lib");
    EXPECT_EQ(untouched, 'u');

    char host[16] = "-";
    ulkVersion stored{};
    ulkHostGlobal::SetHostLibraryVersion("HostKit 9.9", 4, ulkVersion{2, 3, 1, 0});
    ulkHostGlobal::SetHostLibraryVersion("HostKit 10.0", 4, ulkVersion{2, 4, 0, 0});
    EXPECT_EQ(gLive.size(), 1u);  // the replaced text was released
    ulkGlobal::GetHostLibraryVersion(host, sizeof host, &stored);
    EXPECT_STREQ(host, "Host");
    EXPECT_EQ(stored.minor, 4);
}
