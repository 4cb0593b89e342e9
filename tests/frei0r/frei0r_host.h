// Helpers for the frei0r bridge tests: the bridge opened as a host opens it,
// the host console captured, FREI0R_PATH, raw frames, ffmpeg.
#ifndef ULK_TESTS_FREI0R_FREI0R_HOST_H
#define ULK_TESTS_FREI0R_FREI0R_HOST_H

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../tools/scratch_folder.h"
#include "console_capture.h"
#include "host_test.h"
#include "hostkit_scoped_variable.h"
#include "opened_effect.h"

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

inline std::string BridgePath() {
    return SamplePluginPath("frei0r-bridge");
}

/// The bridge's model numbers by identifier for the current search path.
inline std::map<std::string, int> BridgeModelNumbers() {
    std::map<std::string, int> numbers;
    ulkHostModel keeper(0);  // keeps the bridge loaded while the others open and close
    const int count =
        keeper.Open(BridgePath().c_str(), 0, nullptr) ? keeper.GetDLL()->GetNumModels() : 0;
    for (int i = 0; i < count; ++i) {
        ulkHostModel model(static_cast<short>(i));
        if (model.Open(BridgePath().c_str(), 0, nullptr)) numbers[model.GetIdentifier()] = i;
    }
    return numbers;
}

/// One model of the bridge (from the folders searched) and one instance of it.
class BridgeEffect : public OpenedEffect {
  public:
    explicit BridgeEffect(const std::string& identifier)
        : OpenedEffect(BridgePath(), NumberOf(identifier)) {
        if (ok()) instance()->SetFrameRate(25.0);
    }

  private:
    static short NumberOf(const std::string& identifier) {
        static const std::map<std::string, int> numbers = BridgeModelNumbers();
        const auto found = numbers.find(identifier);
        return static_cast<short>(found == numbers.end() ? -1 : found->second);
    }
};

inline Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

/// Runs ffmpeg quietly with the arguments; true when it succeeded.
inline bool RunFfmpeg(const std::string& arguments) {
    return std::system(("ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments).c_str()) ==
           0;
}

/// libcairo (behind the cairo* and ndvi effects) allocates on load and never
/// frees; each time the bridge's shut-down unloads the last effect using it,
/// LeakSanitizer reports those blocks (a bare dlopen/dlclose of libcairo.so.2
/// shows the same). One reference held for the whole run keeps them reachable.
inline void KeepCairoLoaded() {
    static void* const cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    (void)cairo;
}

/// Host services installed, FREI0R_PATH out of the way (the installed effects
/// are what the tests compare against), the console captured.
class Frei0rTest : public HostTest {
  protected:
    void SetUp() override {
        KeepCairoLoaded();
        HostTest::SetUp();
        Console::text.clear();
        ulkHostGlobal::SetConsoleCallback(&Console::Print);
    }
    void TearDown() override {
        ulkHostGlobal::SetConsoleCallback(nullptr);
        HostTest::TearDown();
    }

    ScopedVariable mPath{"FREI0R_PATH", nullptr};
};

#endif  // ULK_TESTS_FREI0R_FREI0R_HOST_H
