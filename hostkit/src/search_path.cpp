/*
 * Finds the shared-object module files a host may load. SearchPath splits the colon-separated
 * ULK_PLUGIN_PATH variable into entries and always appends the installed plug-in folder last.
 * ModuleCandidates turns each entry into files: a folder gives its regular .so files in path
 * order, and a regular file gives itself. ModuleFilesIn does the same for a list the caller
 * passes, can descend into subfolders, and keeps a non-folder entry without checking it. Both keep
 * the first occurrence of a path and drop later duplicates, so an earlier entry wins.
 */
#include "ulk_hostkit/search_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace ulk_hostkit {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Follows symbolic links, so a link to a folder counts as a folder here, unlike IsRealFolder.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder that is not a symbolic link: recursion never loops.
bool IsRealFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The regular "*.so" files in folder (and below it when recursive), sorted by path.
std::vector<std::string> ModulesInFolder(const std::string& folder, bool recursive = false) {
    std::vector<std::string> found;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return found;
    const std::string prefix = EndsWith(folder, "/") ? folder : folder + "/";
    std::vector<std::string> below;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The size check leaves out a file named just ".so"; a symbolic link to a regular file
        // passes, because IsRegularFile follows links.
        if (name.size() > 3 && EndsWith(name, ".so") && IsRegularFile(prefix + name))
            found.push_back(prefix + name);
        else if (recursive && name != "." && name != ".." && IsRealFolder(prefix + name))
            below.push_back(prefix + name);
    }
    closedir(dir);
    // Subfolders are read only after closedir, so a single directory handle is open at a time
    // however deep the recursion goes.
    for (const std::string& sub : below) {
        const std::vector<std::string> more = ModulesInFolder(sub, true);
        found.insert(found.end(), more.begin(), more.end());
    }
    // Sorting by the full path mixes a subfolder's files in among the parent's, e.g. "a/b/x.so"
    // sorts before "a/c.so".
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::string InstalledPluginFolder() {
    return ULK_INSTALLED_PLUGIN_DIR;
}

std::vector<std::string> SearchPath() {
    std::vector<std::string> entries;
    if (const char* variable = std::getenv("ULK_PLUGIN_PATH")) {
        const std::string text = variable;
        size_t start = 0;
        // With "/x::/y:" this yields "/x" and "/y": empty pieces are skipped, and the final pass
        // ends with start at size + 1.
        while (start <= text.size()) {
            size_t end = text.find(':', start);
            if (end == std::string::npos) end = text.size();
            if (end > start) entries.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    // Because it is last, a module found through the variable comes first in the candidates when
    // the same path turns up again.
    entries.push_back(InstalledPluginFolder());
    return entries;
}

std::vector<std::string> ModuleCandidates() {
    std::vector<std::string> candidates;
    std::set<std::string> seen;
    for (const std::string& entry : SearchPath()) {
        // A search path names what exists; the installed folder may well not.
        if (IsFolder(entry)) {
            for (const std::string& file : ModulesInFolder(entry))
                if (seen.insert(file).second) candidates.push_back(file);
        } else if (IsRegularFile(entry) && seen.insert(entry).second) {
            candidates.push_back(entry);
        }
    }
    return candidates;
}

std::vector<std::string> ModuleFilesIn(const std::vector<std::string>& entries, bool recursive) {
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (const std::string& entry : entries) {
        // An entry that is not a folder is kept as given, whether or not it exists, unlike in
        // ModuleCandidates.
        const std::vector<std::string> found =
            IsFolder(entry) ? ModulesInFolder(entry, recursive) : std::vector<std::string>{entry};
        for (const std::string& file : found)
            if (seen.insert(file).second) files.push_back(file);
    }
    return files;
}

}  // namespace ulk_hostkit
