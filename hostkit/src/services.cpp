#include "ulk_hostkit/services.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ulk/ulk.h"
#include "ulk_hostkit/child_process.h"
#include "registry_guard.h"

namespace ulk_hostkit {

namespace {

// Enough for every module of a search path to stay loaded at once.
constexpr short kMaxLoadedModules = 4096;

void* Allocate(size_t size) {
    return std::malloc(size);
}

void Release(void* p) {
    std::free(p);
}

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void WriteToStandardError(const std::string& text) {
    const std::string line = "ulk: " + text + "\n";
    // One write per line, so that lines of several threads or processes never interleave.
    if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

// The library hands plug-in console output over as ("%s", text).
int ConsoleToLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(size));
    }
    va_end(args);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) Log(text);
    return 1;
}

}  // namespace

void InstallHostServices() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegistryGuard lock;
        ulkHostGlobal::SetAllocCallback(Allocate);
        ulkHostGlobal::SetFreeCallback(Release);
        ulkHostModel::SetAllocCallback(Allocate);
        ulkHostModel::SetFreeCallback(Release);
        ulkHostInstance::SetAllocCallback(Allocate);
        ulkHostInstance::SetFreeCallback(Release);
        ulkHostOverlay::SetAllocCallback(Allocate);
        ulkHostOverlay::SetFreeCallback(Release);
        ulkHostGlobal::SetConsoleCallback(ConsoleToLog);
        ulkDLLMaker::SetActiveDLLs(kMaxLoadedModules);
        ulkSetPlayMode(kPlayModeRender);
    });
}

std::recursive_mutex& RegistryLock() {
    static std::recursive_mutex lock;
    return lock;
}

void SetLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink() = std::move(sink);
}

void Log(const std::string& text) {
    // A child process may not call into the host: the host's logger may hold locks of
    // threads the child does not have.
    if (InChildProcess()) return WriteToStandardError(text);
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (Sink())
        Sink()(text);
    else
        WriteToStandardError(text);
}

}  // namespace ulk_hostkit
