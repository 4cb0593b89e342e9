// The catalogue of every model on the search path, described without risk to the host.
//
// Each module is described in a child process with a time limit, so a module that crashes,
// hangs or throws while it is loaded or described takes only the child with it; it is then
// skipped with one warning naming it and the reason, through the log sink (services.h).
// Descriptions are kept in a cache file keyed by each module's path, size and modification
// time, so a host's start-up loads no module whose description is known. The cache lives in
// $ULK_CACHE_DIR, else $XDG_CACHE_HOME/ulk, else ~/.cache/ulk (catalogue.json); a cache that
// cannot be read or written is ignored (with a warning), never fatal.
//
// Thread safety: Load and the lookups take the registry lock; the entries returned are
// copies.
#ifndef ULK_HOSTKIT_CATALOGUE_H
#define ULK_HOSTKIT_CATALOGUE_H

#include <string>
#include <vector>

#include "ulk_hostkit/description.h"

namespace ulk_hostkit {

/// How to describe modules.
struct CatalogueOptions {
    int timeoutSeconds = 20;  ///< a child that takes longer is killed and the module skipped
    bool useCache = true;     ///< read and write the cache file
};

/// Describes the modules at the given paths (module files), each in a child process,
/// reusing cached descriptions. Modules that fail keep their error in ModuleInfo::error
/// (and are logged when log is true).
std::vector<ModuleInfo> DescribeModules(const std::vector<std::string>& paths,
                                        const CatalogueOptions& options = {}, bool log = true);

/// Every model of every module on the search path that described without error, in search
/// order; a model key found twice keeps its first module (the later one is logged). Loaded
/// once per process and kept; Reload() describes again.
const std::vector<ModelInfo>& CatalogueModels();
/// Forgets the catalogue so that the next CatalogueModels() reads the search path again.
void ReloadCatalogue();

/// The catalogue's model whose Key() is key, or null.
const ModelInfo* FindCatalogueModel(const std::string& key);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_CATALOGUE_H
