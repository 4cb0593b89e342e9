/*
 * Keeps module descriptions between runs in one JSON file. StampFile identifies one version of a
 * module file by real path, size and nanosecond modification time. Read loads entries keyed by
 * real path, and Find returns one only when the whole stamp matches. Store replaces an entry and
 * marks the cache changed, and Write rewrites the file only after such a change. A cache of
 * another format is ignored. An unusable one is logged, emptied and marked so that Write replaces
 * it whole.
 */
#include "catalogue_cache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "description_json.h"
#include "ulk_hostkit/atomic_file.h"
#include "ulk_hostkit/services.h"

namespace ulk_hostkit {

namespace {

// Bumped whenever what a description holds changes: older caches are then described anew.
constexpr int kCacheFormat = 1;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// mkdir -p; false with errno set.
bool MakeFolders(const std::string& folder) {
    // Searching from index 1 skips a leading '/', so no empty part is made. "/a/b" makes "/a" and
    // then "/a/b", because substr with npos takes the whole string. Folders that already exist are
    // accepted through EEXIST.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

bool StampFile(const std::string& path, FileStamp* stamp, std::string* error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    // Refused before the loader ever sees it, with a separate reason for folders.
    if (!S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "is a folder, not a module file" : "is not a regular file";
        return false;
    }
    char* real = realpath(path.c_str(), nullptr);
    // When realpath fails, the path as given becomes the key.
    stamp->realPath = real ? real : path;
    std::free(real);
    stamp->size = static_cast<int64_t>(info.st_size);
    // For example, 1 s and 5 ns since the epoch give 1000000005.
    stamp->mtimeNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

std::string CacheFilePath() {
    std::string folder = Variable("ULK_CACHE_DIR");
    // An empty variable counts as unset and falls through to the next choice.
    if (folder.empty() && !Variable("XDG_CACHE_HOME").empty())
        folder = Variable("XDG_CACHE_HOME") + "/ulk";
    if (folder.empty() && !Variable("HOME").empty()) folder = Variable("HOME") + "/.cache/ulk";
    return folder.empty() ? "" : folder + "/catalogue.json";
}

void CatalogueCache::Read() {
    mEntries.clear();
    const std::string path = CacheFilePath();
    struct stat info {};
    // A missing cache is not an error: entries stay empty and nothing marks the cache changed.
    if (path.empty() || stat(path.c_str(), &info) != 0) return;  // none yet
    std::string text, error;
    try {
        if (!S_ISREG(info.st_mode)) throw std::runtime_error("not a regular file");
        if (!ReadWholeFile(path, &text, &error)) throw std::runtime_error(error);
        const nlohmann::json json = nlohmann::json::parse(text);
        // Returned before any entry is read, so the cache stays empty without a log. The file is
        // replaced only once something is stored.
        if (json.at("format").get<int>() != kCacheFormat) return;  // an older hostkit's
        for (const nlohmann::json& entry : json.at("modules")) {
            Entry read;
            read.stamp.realPath = entry.at("real_path").get<std::string>();
            read.stamp.size = entry.at("size").get<int64_t>();
            read.stamp.mtimeNs = entry.at("mtime_ns").get<int64_t>();
            if (!ModuleFromJson(entry.at("module"), &read.module, &error))
                throw std::runtime_error(error);
            // A later entry with the same real path replaces an earlier one.
            mEntries[read.stamp.realPath] = std::move(read);
        }
    } catch (const std::exception& e) {
        mEntries.clear();
        // Set so that Write replaces the bad file even when no module is stored this run.
        mChanged = true;  // rewritten whole
        Log("catalogue cache " + path + " is unusable (" + e.what() + "); describing anew");
    }
}

const ModuleInfo* CatalogueCache::Find(const FileStamp& stamp) const {
    const auto found = mEntries.find(stamp.realPath);
    // A matching path alone is not enough: a changed size or modification time returns null, and
    // the module is described again.
    return found != mEntries.end() && found->second.stamp == stamp ? &found->second.module
                                                                   : nullptr;
}

void CatalogueCache::Store(const FileStamp& stamp, const ModuleInfo& module) {
    mEntries[stamp.realPath] = Entry{stamp, module};
    mChanged = true;
}

void CatalogueCache::Write() {
    if (!mChanged) return;
    // Cleared first, so a failed write is not retried by a later Write call unless something new
    // is stored.
    mChanged = false;
    const std::string path = CacheFilePath();
    if (path.empty()) return;
    nlohmann::json modules = nlohmann::json::array();
    for (const auto& [realPath, entry] : mEntries) {
        struct stat info {};
        // Entries for vanished files are left out of the file but stay in mEntries.
        if (stat(realPath.c_str(), &info) != 0) continue;  // the module is gone
        modules.push_back({{"real_path", realPath},
                           {"size", entry.stamp.size},
                           {"mtime_ns", entry.stamp.mtimeNs},
                           {"module", ModuleToJson(entry.module)}});
    }
    const nlohmann::json json = {{"format", kCacheFormat}, {"modules", modules}};
    std::string error;
    // CacheFilePath always ends in "/catalogue.json", so a '/' is always found.
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (!MakeFolders(folder)) {
        Log("cannot write the catalogue cache " + path + ": " + std::strerror(errno));
        return;
    }
    // The atomic write means a concurrent reader sees either the old cache or the new one, never
    // half of one.
    if (!WriteFileAtomically(path, JsonLine(json) + "\n", &error))
        Log("cannot write the catalogue cache: " + error);
}

}  // namespace ulk_hostkit
