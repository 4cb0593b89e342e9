// The plug-in search path shared by every host: ULK_PLUGIN_PATH, then the installed plug-in
// folder.
//
// ULK_PLUGIN_PATH holds folders or module files separated by ':', searched in order; empty
// entries are skipped. The installed folder is the SDK's plug-in folder (the `plugindir` of
// ulk.pc), fixed when hostkit is built. Every regular file ending in ".so" directly inside a
// folder is a candidate (no recursion); candidates are listed folder by folder, sorted by
// name within a folder, each path at most once.
#ifndef ULK_HOSTKIT_SEARCH_PATH_H
#define ULK_HOSTKIT_SEARCH_PATH_H

#include <string>
#include <vector>

namespace ulk_hostkit {

/// The installed plug-in folder (absolute).
std::string InstalledPluginFolder();

/// The search path's entries in order: ULK_PLUGIN_PATH's, then the installed folder.
std::vector<std::string> SearchPath();

/// Every module file the search path names, in search order.
std::vector<std::string> ModuleCandidates();

/// The module files below the given entries (files as given, "*.so" directly in folders, or
/// in their sub-folders too when recursive), in order, each at most once. Entries that name
/// nothing are kept, so that describing them reports the error.
std::vector<std::string> ModuleFilesIn(const std::vector<std::string>& entries,
                                       bool recursive = false);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_SEARCH_PATH_H
