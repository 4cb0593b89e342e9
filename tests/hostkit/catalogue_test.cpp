// The catalogue describes modules in child processes, keeps the descriptions in its cache
// and skips modules that fail, each with one warning.
#include "ulk_hostkit/catalogue.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <fstream>

#include "hostkit_test_helpers.h"
#include "ulk_hostkit/search_path.h"

using namespace ulk_hostkit;

namespace {

const char kProbeId[] = "org.ulk.tests.hostkit-probe";

class CatalogueTest : public ::testing::Test {
  protected:
    ScratchFolder scratch;
    ScopedVariable cache{"ULK_CACHE_DIR", scratch.Path("cache").c_str()};
    ScopedVariable fault{"ULK_TEST_DESCRIBE_FAULT", nullptr};
    LogCapture log;

    std::string Probe(const std::string& name) {
        return CopyModule(TestPluginPath("hostkit_probe"), scratch.Path(name));
    }

    static void SetModificationTime(const std::string& path, time_t seconds) {
        const timeval times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimes(path.c_str(), times), 0);
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(CatalogueTest, CacheServesUnchangedFilesAndDescribesChangedOnes) {
    const std::string path = Probe("mods/probe.so");
    SetModificationTime(path, 1000000);
    ASSERT_TRUE(DescribeModules({path})[0].Ok());

    // A module that would crash now is not loaded at all while its file is unchanged.
    setenv("ULK_TEST_DESCRIBE_FAULT", "crash", 1);
    std::vector<ModuleInfo> modules = DescribeModules({path});
    ASSERT_TRUE(modules[0].Ok()) << modules[0].error;
    EXPECT_EQ(modules[0].models[0].identifier, kProbeId);
    EXPECT_EQ(modules[0].models[0].modulePath, path);

    // A new modification time, and then a new size with the old time, describe it again.
    SetModificationTime(path, 2000000);
    EXPECT_TRUE(Contains(DescribeModules({path})[0].error, "crashed with SIGSEGV"));
    unsetenv("ULK_TEST_DESCRIBE_FAULT");
    EXPECT_FALSE(DescribeModules({path})[0].Ok()) << "the crash is kept for this file version";
    std::ofstream(path, std::ios::app) << "padding";
    SetModificationTime(path, 2000000);
    EXPECT_TRUE(DescribeModules({path})[0].Ok());
    log.Take();  // the crash's warnings

    // A bad cache is ignored, and so is an unwritable cache folder, with a warning each.
    std::ofstream(scratch.Path("cache/catalogue.json")) << "{ not json";
    EXPECT_TRUE(DescribeModules({path})[0].Ok());
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0], "catalogue cache")) << lines[0];
    setenv("ULK_CACHE_DIR", "/proc/ulk-no-such-folder", 1);
    EXPECT_TRUE(DescribeModules({path})[0].Ok());
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(CatalogueTest, FailingModulesAreSkippedWithOneWarningNamingThem) {
    const std::string probe = Probe("probe.so");
    const std::pair<const char*, const char*> cases[] = {
        {"crash", "crashed with SIGSEGV"},
        {"hang", "timed out after 1 s"},
        {"exit", "exited with status 3"},
        {"throw", "threw while defining its parameters: parameters refused to be defined"}};
    for (const auto& [fault, reason] : cases) {
        SCOPED_TRACE(fault);
        ScopedVariable variable("ULK_TEST_DESCRIBE_FAULT", fault);
        CatalogueOptions options;
        options.useCache = false;
        options.timeoutSeconds = std::string(fault) == "hang" ? 1 : 60;
        const std::vector<ModuleInfo> modules =
            DescribeModules({probe, SamplePluginPath("levels")}, options);
        ASSERT_EQ(modules.size(), 2u);
        EXPECT_FALSE(modules[0].Ok());
        EXPECT_TRUE(modules[1].Ok()) << "the next module is described all the same";
        const std::vector<std::string> lines = log.Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Contains(lines[0], probe)) << lines[0];
        EXPECT_TRUE(Contains(lines[0], reason)) << lines[0];
    }
}

TEST_F(CatalogueTest, SearchPathOrderDecidesWhichModuleKeepsAKey) {
    const std::string first = Probe("a/probe.so");
    const std::string second = Probe("b/probe-copy.so");
    const std::string variable = scratch.Path("b") + "::" + scratch.Path("a/probe.so");
    ScopedVariable path("ULK_PLUGIN_PATH", variable.c_str());
    // Its entries in order, the empty one dropped, and the installed folder last.
    EXPECT_EQ(SearchPath(), (std::vector<std::string>{scratch.Path("b"), scratch.Path("a/probe.so"),
                                                      InstalledPluginFolder()}));

    ReloadCatalogue();
    const ModelInfo* probe = FindCatalogueModel(kProbeId);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->modulePath, second);
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0], first) && Contains(lines[0], "hidden")) << lines[0];
    ReloadCatalogue();
}

}  // namespace
