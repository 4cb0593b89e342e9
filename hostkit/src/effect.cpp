/*
 * Turns a user's model argument into a module path and model index, and owns one opened model with
 * one instance of it. ResolveModel splits "path:selector". When the path exists or looks like a
 * file, FindModel picks the model inside it under the registry lock; otherwise the whole text is
 * looked up in the catalogue. Effect::Open installs host services, then opens the model, creates
 * an instance and remembers its defaults under the recursive registry lock. The destructor undoes
 * those steps in reverse order under the same lock.
 */
#include "ulk_hostkit/effect.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "ulk_hostkit/catalogue.h"
#include "ulk_hostkit/model_open.h"
#include "ulk_hostkit/parameters.h"
#include "ulk_hostkit/search_path.h"
#include "ulk_hostkit/services.h"

namespace ulk_hostkit {

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// A text that can only mean a file: it has a folder or a module's extension.
bool LooksLikePath(const std::string& path) {
    // "fx/blur" and "blur.so" count as paths; a bare "blur" does not and goes to the catalogue
    // instead.
    return path.find('/') != std::string::npos ||
           (path.size() > 3 && path.compare(path.size() - 3, 3, ".so") == 0);
}

bool ResolvePath(const std::string& path, const std::string& selector, ModelAddress* address,
                 std::string* error) {
    InstallHostServices();
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    // A negative index means no model matched, and FindModel has written the reason.
    const int index = FindModel(path, selector, error);
    if (index < 0) return false;
    *address = ModelAddress{path, index};
    return true;
}

}  // namespace

bool ResolveModel(const std::string& text, ModelAddress* address, std::string* error) {
    std::string path, selector;
    SplitModelArgument(text, &path, &selector);
    if (Exists(path) || LooksLikePath(path)) return ResolvePath(path, selector, address, error);
    // The catalogue is searched with the whole argument, colon included, not with the split path.
    if (const ModelInfo* model = FindCatalogueModel(text)) {
        *address = ModelAddress{model->modulePath, model->index};
        return true;
    }
    *error = "'" + text + "' is neither a module file nor a model the search path offers " +
             "(ULK_PLUGIN_PATH, then " + InstalledPluginFolder() + ")";
    return false;
}

// Splits at the last colon unless the whole argument names an existing file. "fx/blur.so:Soft"
// gives path "fx/blur.so" and selector "Soft"; an existing file literally named "a:b" stays whole;
// no colon leaves the selector empty.
void SplitModelArgument(const std::string& argument, std::string* path, std::string* selector) {
    const size_t colon = argument.rfind(':');
    struct stat info {};
    if (colon == std::string::npos || stat(argument.c_str(), &info) == 0) {
        *path = argument;
        selector->clear();
        return;
    }
    *path = argument.substr(0, colon);
    *selector = argument.substr(colon + 1);
}

std::string ModelErrorText(const ulkHostModel& model) {
    if (model.GetError() != kErrorNone) return model.GetErrorString();
    // The registry refuses a module without a status; the loader may know why.
    const char* reason = dlerror();
    return reason ? std::string("cannot load the module: ") + reason
                  : std::string("the module's factory made no model");
}

Effect::~Effect() {
    // A model that never opened, or failed to, was reset in Open, so there is nothing to undo.
    if (!mModel) return;
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    if (mInstance) {
        // Defaults are forgotten while the instance still exists, the instance is deleted before
        // the model closes, and all of it runs under the registry lock.
        ForgetDefaults(mInstance);
        mModel->DeleteInstance(mInstance);
    }
    mModel->Close();
    mModel.reset();
}

bool Effect::Open(const ModelAddress& address, std::string* error) {
    InstallHostServices();
    std::lock_guard<std::recursive_mutex> lock(RegistryLock());
    mAddress = address;
    mModel = std::make_unique<ulkHostModel>(static_cast<short>(address.index));
    // On any failure the model is reset, so IsOpen is false and the destructor does nothing.
    if (!OpenModel(mModel.get(), address.path, error)) {
        *error = address.path + ": " + *error;
        mModel.reset();
        return false;
    }
    std::string thrown;
    // NewInstanceOf puts any thrown message in thrown; when that stays empty, the model's own
    // explanation is used.
    mInstance = NewInstanceOf(mModel.get(), &thrown);
    if (!mInstance) {
        *error = address.path + ": " + Name() + ": " +
                 (thrown.empty() ? InstanceErrorText(*mModel) : thrown);
        mModel->Close();
        mModel.reset();
        return false;
    }
    RememberDefaults(mInstance);
    return true;
}

bool Effect::Open(const std::string& text, std::string* error) {
    ModelAddress address;
    // Open(address) runs only after resolution succeeds, and the error comes from whichever step
    // failed.
    return ResolveModel(text, &address, error) && Open(address, error);
}

std::string Effect::Name() const {
    const char* name = mModel ? mModel->GetName() : nullptr;
    // A null or empty name falls back to the index, for example "model 3".
    return name && *name ? name : "model " + std::to_string(mAddress.index);
}

}  // namespace ulk_hostkit
