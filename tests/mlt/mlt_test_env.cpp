#include "mlt_test_env.h"

#include "../tools/scratch_folder.h"
#include "test_paths.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace mlt_test {

namespace fs = std::filesystem;

std::string Scratch(const std::string& name) {
    static const ScratchFolder root;
    return root.Path(name);
}

std::string Profile(int aspectNum, int aspectDen) {
    const std::string path = Scratch("profile-" + std::to_string(aspectNum) + ".txt");
    std::ofstream(path) << "description=test\nframe_rate_num=25\nframe_rate_den=1\nwidth=64\n"
                           "height=48\nprogressive=1\ncolorspace=601\ndisplay_aspect_num=4\n"
                           "display_aspect_den=3\nsample_aspect_num="
                        << aspectNum << "\nsample_aspect_den=" << aspectDen << "\n";
    return path;
}

std::string ModuleFolder() {
    const std::string folder = Scratch("mlt-melt");
    if (fs::exists(folder)) return folder;
    Run(std::string(ULK_MLT_MODULES_SCRIPT) + " " + folder + " " + ULK_MLT_MODULE, "/dev/null",
        "/dev/null");
    // What the tests use: fewer modules start faster, and some of the others (gdk's among them)
    // hang while loading when the sanitizer runtime is preloaded. Without xine's deinterlacer
    // MLT's consumer takes the one of avformat, which sends RGBA frames through 4:2:2 and back.
    const std::set<std::string> kept = {"libmltcore.so", "libmltavformat.so", "libmltxine.so",
                                        "libmltulk.so"};
    for (const auto& entry : fs::directory_iterator(folder))
        if (!kept.count(entry.path().filename().string())) fs::remove(entry.path());
    return folder;
}

std::string PluginPath() {
    std::string path;
    for (const char* name : {"blur", "levels", "wipe", "generator"})
        path += SamplePluginPath(name) + ":";
    return path + TestPluginPath("host_probe") + ":" + TestPluginPath("tool_effects");
}

void UsePluginPath(const std::string& pluginPath) {
    setenv("ULK_PLUGIN_PATH", pluginPath.c_str(), 1);
    setenv("ULK_CACHE_DIR", Scratch("cache").c_str(), 1);
}

int Run(const std::string& command, const std::string& out, const std::string& err) {
    const std::string line = command + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string MeltEnvironment(const std::string& pluginPath) {
    std::string env = "MLT_REPOSITORY='" + ModuleFolder() + "' ULK_PLUGIN_PATH='" + pluginPath +
                      "' ULK_CACHE_DIR='" + Scratch("cache") + "' ";
#ifdef ULK_SANITIZER_RUNTIME
    // melt is not instrumented; the module is, so the runtime must come first. Leaks of melt's
    // own are not ours to report.
    env += "LD_PRELOAD='" ULK_SANITIZER_RUNTIME "' ASAN_OPTIONS=detect_leaks=0 ";
#endif
    return env;
}

}  // namespace mlt_test

// In a sanitizer build: MLT 7.12 keeps the list of each module folder it read and never frees
// it, which is not ours to report. MLT has no frame pointers, so the leak checker needs the slow
// unwinder to see the function named.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:mlt_repository_init\n";
}
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
