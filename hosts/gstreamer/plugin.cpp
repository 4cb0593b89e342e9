// libgstulk: every ULK model on the search path as a GStreamer element.
//
// plugin_init reads hostkit's catalogue (descriptions cached on disk, so no module is loaded
// when they are known) and registers one element type per model. GStreamer keeps the list
// of elements in its registry; the dependency declared here on ULK_PLUGIN_PATH and the
// plug-in folders makes it scan again when modules are added, removed or changed.
#include <gst/gst.h>

#include <string>
#include <vector>

#include "element_class.h"
#include "ulk_hostkit/catalogue.h"
#include "ulk_hostkit/search_path.h"
#include "ulk_hostkit/services.h"

GST_DEBUG_CATEGORY(ulk_gst_debug);
#define GST_CAT_DEFAULT ulk_gst_debug

namespace {

// The folders whose modules make the element list: the installed one and those that
// ULK_PLUGIN_PATH names, a module file's by its own folder. GStreamer also watches the
// variable itself.
std::vector<std::string> WatchedFolders() {
    std::vector<std::string> folders;
    for (const std::string& entry : ulk_hostkit::SearchPath()) {
        std::string folder = entry;
        if (g_file_test(entry.c_str(), G_FILE_TEST_IS_REGULAR)) {
            gchar* parent = g_path_get_dirname(entry.c_str());
            folder = parent;
            g_free(parent);
        }
        folders.push_back(folder);
    }
    return folders;
}

void DeclareDependencies(GstPlugin* plugin) {
    const std::vector<std::string> folders = WatchedFolders();
    std::vector<const gchar*> paths;
    for (const std::string& folder : folders) paths.push_back(folder.c_str());
    paths.push_back(nullptr);
    const gchar* variables[] = {"ULK_PLUGIN_PATH", nullptr};
    const gchar* names[] = {".so", nullptr};
    gst_plugin_add_dependency(plugin, variables, paths.data(), names,
                              GST_PLUGIN_DEPENDENCY_FLAG_FILE_NAME_IS_SUFFIX);
}

gboolean PluginInit(GstPlugin* plugin) {
    GST_DEBUG_CATEGORY_INIT(ulk_gst_debug, "ulk", 0, "ULK effects");
    ulk_hostkit::InstallHostServices();
    // hostkit's warnings (a module skipped, a conversion made) go to GStreamer's log and,
    // as hostkit's own default does, to standard error.
    ulk_hostkit::SetLogSink([](const std::string& text) {
        GST_WARNING("%s", text.c_str());
        g_printerr("ulk: %s\n", text.c_str());
    });
    DeclareDependencies(plugin);
    for (const ulk_hostkit::ModelInfo& model : ulk_hostkit::CatalogueModels())
        ulk_gst::RegisterModelElement(plugin, model);
    // A plug-in without elements is still loaded, so the registry remembers the dependency.
    return TRUE;
}

}  // namespace

GST_PLUGIN_DEFINE(GST_VERSION_MAJOR, GST_VERSION_MINOR, ulk,
                  "ULK video effects: every model on the ULK plug-in path as an element",
                  PluginInit, VERSION, "unknown", "ulk", "ULK")
