// The fixture of the module suites: an empty registry around each test, the process-wide
// modes put back afterwards, and the probe modules opened by name.
#ifndef ULK_TESTS_MODULES_MODULE_FIXTURE_H
#define ULK_TESTS_MODULES_MODULE_FIXTURE_H

#include <gtest/gtest.h>

#include "../plugins/library_probe/library_probe.h"
#include "registry_guard.h"
#include "test_paths.h"
#include "ulk/ulk.h"

class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetRegistry(); }
    void TearDown() override {
        ResetRegistry();
        InstallHostAttributeCallback(nullptr);
        ulkSetPlayMode(kPlayModePlay);
        ULKSetOpticalFlowMode(1);
    }

    /// The test module name, opened with probe as its start-up argument.
    static ulkDLL* Open(const char* name, ModuleProbe* probe = nullptr,
                        hostAppInfo* info = nullptr) {
        return ulkDLLMaker::Open(TestPluginPath(name).c_str(),
                                 reinterpret_cast<unsigned char*>(probe), info);
    }
    static bool Loaded(const char* name) { return IsLoaded(TestPluginPath(name)); }
};

#endif  // ULK_TESTS_MODULES_MODULE_FIXTURE_H
