#include "ulk_tools/image_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace ulk_tools {

namespace {

// The module's state, made on first use (a test may name the module from a static
// initialiser, before this file's own ones would have run).
struct ModuleState {
    std::mutex mutex;
    std::string path;  // set by SetImageModulePath, else found beside the program
    const ImageModuleApi* api = nullptr;
    std::string error;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

// "../<libdir>/ulk/ulk-imageio.so" from the folder of the running program.
std::string ModuleBesideProgram() {
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return ULK_IMAGE_MODULE_RELATIVE_PATH;
    std::string folder(program, static_cast<size_t>(length));
    folder.erase(folder.find_last_of('/') + 1);
    return folder + ULK_IMAGE_MODULE_RELATIVE_PATH;
}

const ImageModuleApi* Load(const std::string& named, std::string* error) {
    const std::string path = named.empty() ? ModuleBesideProgram() : named;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        *error = "image files need the module " + path + " (" + (reason ? reason : "?") + ")";
        return nullptr;
    }
    using Entry = const ImageModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "ulk_image_module"));
    const ImageModuleApi* api = entry ? entry() : nullptr;
    if (!api || api->version != kImageModuleVersion) {
        *error = path + ": not the image-file module of this build";
        dlclose(handle);
        return nullptr;
    }
    return api;  // kept loaded until the process ends
}

}  // namespace

void SetImageModulePath(const std::string& path) {
    ModuleState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.path = path;
}

const ImageModuleApi* ImageModule(std::string* error) {
    ModuleState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.api && state.error.empty()) state.api = Load(state.path, &state.error);
    if (!state.api && error) *error = state.error;
    return state.api;
}

}  // namespace ulk_tools
