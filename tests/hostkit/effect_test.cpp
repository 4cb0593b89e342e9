// Naming a model: module paths (also without a slash), model selectors and catalogue keys.
#include "ulk_hostkit/effect.h"

#include <gtest/gtest.h>

#include "hostkit_test_helpers.h"
#include "ulk_hostkit/catalogue.h"

using namespace ulk_hostkit;

namespace {

TEST(ResolveModel, TakesPathsSelectorsAndCatalogueKeys) {
    ScratchFolder scratch;
    ScopedVariable cache("ULK_CACHE_DIR", scratch.Path("cache").c_str());
    CopyModule(TestPluginPath("effects"), scratch.Path("plugins/effects.so"));
    ScopedVariable path("ULK_PLUGIN_PATH", scratch.Path("plugins").c_str());
    ReloadCatalogue();
    ScopedFolder here(scratch.Path("plugins"));
    struct Case {
        const char* text;
        std::string path;
        int index;
    } cases[] = {
        {"effects.so", "effects.so", 0},      // a file in the current folder, no slash
        {"effects.so:mix", "effects.so", 1},  // name in any case
        {"org.ulk.tests.invert", scratch.Path("plugins/effects.so"), 0},
        {"effects.1", scratch.Path("plugins/effects.so"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ModelAddress address;
        std::string error;
        ASSERT_TRUE(ResolveModel(c.text, &address, &error)) << error;
        EXPECT_EQ(address.path, c.path);
        EXPECT_EQ(address.index, c.index);
    }
    for (const char* text : {"effects.so:7", "missing.so", "no.such.model"}) {
        ModelAddress address;
        std::string error;
        EXPECT_FALSE(ResolveModel(text, &address, &error)) << text;
        EXPECT_FALSE(error.empty());
    }

    // ./libz.so is the probe; the loader's search path would find the system's zlib.
    CopyModule(TestPluginPath("hostkit_probe"), scratch.Path("plugins/libz.so"));
    Effect effect;
    std::string error;
    ASSERT_TRUE(effect.Open("libz.so", &error)) << error;
    EXPECT_EQ(effect.Name(), "Hostkit Probe");
    ReloadCatalogue();
}

}  // namespace
