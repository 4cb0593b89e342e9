/*
 * Builds the catalogue of models from the module files on the search path. DescribeModules stamps
 * each path and reuses a cached description when the stamp matches. Otherwise it describes the
 * module in a child process and parses back the single JSON line that child writes. Failures that
 * say something about the run rather than the file are kept out of the cache. CatalogueModels
 * fills one process-wide catalogue under RegistryLock, skipping failed modules and models and
 * keeping only the first model for each key. ReloadCatalogue just marks it unloaded, so the next
 * CatalogueModels call describes everything anew.
 */
#include "ulk_hostkit/catalogue.h"

#include <unistd.h>

#include <map>
#include <memory>
#include <set>

#include "catalogue_cache.h"
#include "description_json.h"
#include "ulk_hostkit/child_process.h"
#include "ulk_hostkit/search_path.h"
#include "ulk_hostkit/services.h"

namespace ulk_hostkit {

namespace {

// Whether a failure says something about the file (kept in the cache) or about this run.
struct Described {
    ModuleInfo module;
    // Set false only for a timeout or a child that never started, so DescribeModules stores every
    // other result, failures included.
    bool cacheable = true;
};

// The module as the path names it, whatever path the description was made or cached under.
void Rename(const std::string& path, ModuleInfo* module) {
    module->path = path;
    for (ModelInfo& model : module->models) model.modulePath = path;
}

// Describes path in a child process: the child writes the description as one JSON line.
Described DescribeInChild(const std::string& path, int timeoutSeconds) {
    Described result;
    result.module.path = path;
    // The module is loaded and described only inside the forked child, so a crash or hang in
    // plug-in code ends the child, not the host.
    const ChildResult child = RunInChild(timeoutSeconds, [&path](int fd) {
        InstallHostServices();
        WriteLine(fd, JsonLine(ModuleToJson(DescribeModule(path))));
    });
    std::string error;
    // Success needs a clean exit, exactly one line and a description that reads back. The parse
    // runs without exceptions, so malformed text does not throw here.
    if (child.ending == ChildResult::kExited && child.code == 0 && child.lines.size() == 1 &&
        ModuleFromJson(nlohmann::json::parse(child.lines[0], nullptr, false), &result.module,
                       &error)) {
        Rename(path, &result.module);
        return result;
    }
    // Dropped so that a half-read description never lends its models to the catalogue.
    result.module.models.clear();
    // Status 70 is what RunChild exits with when an exception escapes the body.
    if (child.ending == ChildResult::kExited && child.code == 70)
        result.module.error = "the plug-in threw while it was described";
    else if (child.ending == ChildResult::kExited && child.code == 0)
        result.module.error = "the description could not be read back: " + error;
    else
        result.module.error = "describing it " + child.EndingText(timeoutSeconds);
    // A busy machine or a full process table says nothing about the module.
    result.cacheable =
        child.ending != ChildResult::kTimedOut && child.ending != ChildResult::kNotStarted;
    return result;
}

void LogFailures(const ModuleInfo& module) {
    if (!module.error.empty()) Log(module.path + ": skipped: " + module.error);
    for (const ModelInfo& model : module.models)
        if (!model.error.empty())
            Log(module.path + ": model " + std::to_string(model.index) +
                " skipped: " + model.error);
}

struct Catalogue {
    bool loaded = false;
    std::vector<ModelInfo> models;
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

}  // namespace

std::vector<ModuleInfo> DescribeModules(const std::vector<std::string>& paths,
                                        const CatalogueOptions& options, bool log) {
    InstallHostServices();
    CatalogueCache cache;
    if (options.useCache) cache.Read();
    std::vector<ModuleInfo> modules;
    for (const std::string& path : paths) {
        FileStamp stamp;
        std::string error;
        if (!StampFile(path, &stamp, &error)) {
            // Never handed to the loader: a FIFO would block it.
            ModuleInfo module;
            module.path = path;
            module.error = error;
            // Only a path that does not exist gets the loader-style prefix; a folder or special
            // file keeps StampFile's reason alone.
            if (access(path.c_str(), F_OK) != 0) module.error = "cannot load the module: " + error;
            modules.push_back(module);
        } else if (const ModuleInfo* cached = options.useCache ? cache.Find(stamp) : nullptr) {
            modules.push_back(*cached);
            // The cached entry is keyed by real path, so a symbolic link reached through another
            // name is renamed to the path asked for.
            Rename(path, &modules.back());
        } else {
            Described described = DescribeInChild(path, options.timeoutSeconds);
            if (options.useCache && described.cacheable) cache.Store(stamp, described.module);
            modules.push_back(std::move(described.module));
        }
        if (log) LogFailures(modules.back());
    }
    if (options.useCache) cache.Write();
    return modules;
}

const std::vector<ModelInfo>& CatalogueModels() {
    // Recursive, because FindCatalogueModel calls this while already holding the same lock.
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    Catalogue& catalogue = TheCatalogue();
    if (catalogue.loaded) return catalogue.models;
    catalogue.loaded = true;
    catalogue.models.clear();
    // Records, for each key, the first module path that supplied it.
    std::map<std::string, std::string> seen;  // key -> module that has it
    for (const ModuleInfo& module : DescribeModules(ModuleCandidates())) {
        if (!module.error.empty()) continue;
        for (const ModelInfo& model : module.models) {
            if (!model.error.empty()) continue;
            // emplace never replaces an existing key, so the module earlier in search order wins.
            // For example, a ULK_PLUGIN_PATH module hides one with the same key in the installed
            // folder.
            const auto [first, added] = seen.emplace(model.Key(), module.path);
            if (!added) {
                Log(module.path + ": model " + std::to_string(model.index) + " '" + model.Key() +
                    "' is hidden by the one in " + first->second);
                continue;
            }
            // FindCatalogueModel hands out pointers into this vector; they stay valid only until
            // the catalogue is loaded again after ReloadCatalogue.
            catalogue.models.push_back(model);
        }
    }
    return catalogue.models;
}

void ReloadCatalogue() {
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    TheCatalogue().loaded = false;
}

const ModelInfo* FindCatalogueModel(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    // Searched linearly; the first call also triggers the whole catalogue load.
    for (const ModelInfo& model : CatalogueModels())
        if (model.Key() == key) return &model;
    return nullptr;
}

}  // namespace ulk_hostkit
