// What hostkit's tests share: a scratch folder, environment variables set for one test, the
// log lines hostkit wrote, and module paths.
#ifndef ULK_HOSTKIT_TEST_HELPERS_H
#define ULK_HOSTKIT_TEST_HELPERS_H

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "../tools/scratch_folder.h"
#include "hostkit_scoped_variable.h"
#include "test_paths.h"
#include "ulk_hostkit/services.h"

/// Collects what hostkit logs while it lives.
class LogCapture {
  public:
    LogCapture() {
        ulk_hostkit::SetLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mMutex);
            mLines.push_back(line);
        });
    }
    ~LogCapture() { ulk_hostkit::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, and forgets them.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<std::string> lines;
        lines.swap(mLines);
        return lines;
    }

  private:
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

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

#endif  // ULK_HOSTKIT_TEST_HELPERS_H
