// What hostkit's tests share: a scratch folder, environment variables set for one test, the
// log lines hostkit wrote, module paths, opening a model and frames of pattern bytes.
#ifndef ULK_HOSTKIT_TEST_HELPERS_H
#define ULK_HOSTKIT_TEST_HELPERS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../tools/scratch_folder.h"
#include "hostkit_scoped_variable.h"
#include "test_paths.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/host_frame.h"
#include "ulk_hostkit/services.h"

/// Collects what hostkit logs while it lives (hostkit has no threads of its own, and calls
/// the sink under its lock).
class LogCapture {
  public:
    LogCapture() {
        ulk_hostkit::SetLogSink([this](const std::string& line) { mLines.push_back(line); });
    }
    ~LogCapture() { ulk_hostkit::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, and forgets them.
    std::vector<std::string> Take() { return std::exchange(mLines, {}); }

  private:
    std::vector<std::string> mLines;
};

/// Opens model 0 of the module at path; the test fails when it cannot.
inline void OpenModel(ulk_hostkit::Effect* effect, const std::string& path) {
    std::string error;
    ASSERT_TRUE(effect->Open(ulk_hostkit::ModelAddress{path, 0}, &error)) << error;
}

/// Copies file to destination (a module put where a test wants it).
inline std::string CopyModule(const std::string& file, const std::string& destination) {
    std::filesystem::create_directories(std::filesystem::path(destination).parent_path());
    std::filesystem::copy_file(file, destination,
                               std::filesystem::copy_options::overwrite_existing);
    return destination;
}

/// Works in folder while it lives.
class ScopedFolder {
  public:
    explicit ScopedFolder(const std::string& folder) : mOld(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedFolder() { std::filesystem::current_path(mOld); }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

  private:
    std::filesystem::path mOld;
};

/// Row y of frame, as samples of type T.
template <typename T>
T* Row(const ulk_hostkit::HostFrame& frame, int y) {
    return reinterpret_cast<T*>(static_cast<uint8_t*>(frame.data) + frame.rowBytes * y);
}

/// Sample i of row y of frame, whatever its depth.
inline int Sample(const ulk_hostkit::HostFrame& frame, int y, int i) {
    if (frame.format.bitDepth == 8) return Row<uint8_t>(frame, y)[i];
    uint16_t sample;  // rows with odd padding leave 16-bit samples unaligned
    std::memcpy(&sample, Row<uint8_t>(frame, y) + 2 * static_cast<size_t>(i), sizeof sample);
    return sample;
}

/// A frame of pattern bytes, padding after each row included: byte i is (7 i + 13 seed) % 251.
inline ulk_hostkit::OwnedFrame Pattern(int width, int height, ulk_hostkit::PixelFormat format,
                                       size_t padding, int seed) {
    ulk_hostkit::OwnedFrame frame;
    frame.Allocate(width, height, format, width * BytesPerPixel(format) + padding);
    auto* bytes = static_cast<uint8_t*>(frame.View().data);
    for (size_t i = 0; i < frame.View().rowBytes * height; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + seed * 13) % 251);
    return frame;
}

#endif  // ULK_HOSTKIT_TEST_HELPERS_H
