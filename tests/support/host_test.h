// The host every suite (and the benchmarks) is: the memory callbacks a host installs before it
// opens modules, a registry that holds several modules, and every process-wide setting put back
// after each test, which must close whatever it opened.
#ifndef ULK_TEST_HOST_TEST_H
#define ULK_TEST_HOST_TEST_H

#include <gtest/gtest.h>

#include <cstdlib>

#include "host_image.h"
#include "host_services.h"
#include "registry_guard.h"
#include "test_paths.h"

/// The fixture: services installed, four modules allowed, closing at once; afterwards the
/// callbacks removed, the registry's and play mode's settings restored and no module loaded.
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mSavedMaxDLLs = ulkDLLMaker::mMaxDLLs;
        mSavedCloseMode = ulkDLLMaker::mCloseMode;
        mSavedPlayMode = ulkGetPlayMode();
        ulkDLLMaker::SetActiveDLLs(4);
        ulkDLLMaker::SetDefaultCloseMode(kCloseNow);
        InstallHostServices();
    }

    void TearDown() override {
        InstallHostServices(nullptr, nullptr);
        ulkHostInstance::SetConsoleCallback(nullptr);
        ulkHostInstance::SetDrawVideoCallback(nullptr);
        ulkHostInstance::SetDisplayWaitCallback(nullptr);
        ulkHostInstance::SetAltFrameCallback(nullptr);
        ulkHostInstance::SetAltFrameSizeCallback(nullptr);
        ulkSetPlayMode(mSavedPlayMode);
        ulkDLLMaker::SetDefaultCloseMode(mSavedCloseMode);
        ulkDLLMaker::SetActiveDLLs(mSavedMaxDLLs);
        EXPECT_EQ(ulkDLLMaker::GetNumLoaded(), 0) << "a module the test opened is still loaded";
    }

  private:
    int16_t mSavedMaxDLLs = 1;
    ulkCloseMode_t mSavedCloseMode = kCloseNow;
    ulkPlayMode mSavedPlayMode = kPlayModePlay;
};

/// Checks every pixel of image against expected(x, y), each sample within tolerance, stopping
/// at the first difference, and that no padding byte was written.
template <typename Expected>
void ExpectPixels(const HostImage& image, Expected expected, int tolerance = 0) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba got = image.Get(x, y), want = expected(x, y);
            for (int c = 0; c < 4; ++c)
                ASSERT_LE(std::abs(got[c] - want[c]), tolerance)
                    << "at " << x << "," << y << ": " << ::testing::PrintToString(got) << " for "
                    << ::testing::PrintToString(want);
        }
    EXPECT_TRUE(image.PaddingIntact());
}

#endif  // ULK_TEST_HOST_TEST_H
