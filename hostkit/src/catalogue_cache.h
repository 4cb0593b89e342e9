// The catalogue's cache file: module descriptions keyed by the module file's real path, size
// and modification time (nanoseconds). A changed file is described again; entries of files
// that are gone are dropped when the cache is written.
#ifndef ULK_HOSTKIT_CATALOGUE_CACHE_H
#define ULK_HOSTKIT_CATALOGUE_CACHE_H

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ulk_hostkit/description.h"

namespace ulk_hostkit {

/// What identifies one version of a module file.
struct FileStamp {
    std::string realPath;  ///< symbolic links resolved
    int64_t size = 0;
    int64_t mtimeNs = 0;  ///< modification time in nanoseconds since the epoch
    bool operator==(const FileStamp& other) const {
        return realPath == other.realPath && size == other.size && mtimeNs == other.mtimeNs;
    }
};

/// The stamp of the regular file at path; false with the reason when it is none.
bool StampFile(const std::string& path, FileStamp* stamp, std::string* error);

/// The cache file's path: $ULK_CACHE_DIR, else $XDG_CACHE_HOME/ulk, else ~/.cache/ulk, then
/// catalogue.json; "" when none of them is known.
std::string CacheFilePath();

/// The descriptions in the cache file, by real path.
class CatalogueCache {
  public:
    /// Reads the cache file; a missing one is empty, a bad one is logged and empty.
    void Read();
    /// The description kept for stamp, or null.
    const ModuleInfo* Find(const FileStamp& stamp) const;
    /// Keeps module's description for stamp.
    void Store(const FileStamp& stamp, const ModuleInfo& module);
    /// Writes the cache file when something was stored; failures are logged.
    void Write();

  private:
    struct Entry {
        FileStamp stamp;
        ModuleInfo module;
    };
    std::map<std::string, Entry> mEntries;
    bool mChanged = false;
};

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_CATALOGUE_CACHE_H
