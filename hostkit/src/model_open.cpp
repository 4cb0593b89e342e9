#include "ulk_hostkit/model_open.h"

#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

#include <exception>

#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/number_text.h"

namespace ulk_hostkit {

namespace {

// The text of whatever a plug-in threw, after what it was doing.
std::string ThrownText(const std::string& doing) {
    try {
        throw;
    } catch (const std::exception& e) {
        return "the plug-in threw while " + doing + ": " + e.what();
    } catch (const char* text) {
        return "the plug-in threw while " + doing + ": " + (text ? text : "");
    } catch (...) {
        return "the plug-in threw while " + doing;
    }
}

// A FIFO or device would block the loader or feed it garbage: only files are loaded. A path
// that names nothing is left to the loader, whose message says so.
bool IsLoadable(const std::string& path, std::string* reason) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
    *reason = S_ISDIR(info.st_mode) ? "is a folder, not a module file" : "is not a regular file";
    return false;
}

// What is wrong with a loaded module that exports no model factory, or "" when it has one.
// Without the factory no model can ever be made, and a file without any of the entry points
// is some other library altogether.
std::string MissingFactoryText(ulkDLL* dll) {
    if (dll->GetSymbol("ulkNewModel_v1")) return std::string();
    for (const char* name : {"ulkStartUp_v1", "ulkShutDown_v1", "ulkNumModels_v1",
                             "ulkSetAttribute", "ulkGetModelAttributes_v1ext", "ulkNewOverlay_v1"})
        if (dll->GetSymbol(name))
            return "the module exports no ulkNewModel_v1, so it can make no model (a plug-in "
                   "defines its models' factory with ULK_PLUGIN_EXPORT)";
    return "not a ULK plug-in: it has no ULK entry point (ulkNewModel_v1); give a module built "
           "with the ULK SDK";
}

}  // namespace

std::string LoaderPath(const std::string& path) {
    return path.find('/') == std::string::npos ? "./" + path : path;
}

std::string InstanceErrorText(const ulkHostModel& model) {
    return model.GetError() != kErrorNone
               ? std::string("cannot make an instance: ") + model.GetErrorString()
               : std::string("the plug-in made no instance");
}

LoadedModule::~LoadedModule() {
    if (mDLL) ulkDLLMaker::Close(mDLL, kCloseDefault);
}

bool LoadedModule::Load(const std::string& path, std::string* error) {
    std::string why;
    if (!IsLoadable(path, &why)) {
        *error = path + ": " + why;
        return false;
    }
    dlerror();
    try {
        mDLL = ulkDLLMaker::Open(LoaderPath(path).c_str(), &mStartUpFlag, nullptr);
    } catch (...) {
        *error = path + ": " + ThrownText("starting up");
        return false;
    }
    if (mDLL) {
        const std::string missing = MissingFactoryText(mDLL);
        if (missing.empty()) return true;
        *error = path + ": " + missing;
        ulkDLLMaker::Close(mDLL, kCloseDefault);
        mDLL = nullptr;
        return false;
    }
    const char* reason = dlerror();
    *error = path + ": " +
             (reason ? std::string("cannot load the module: ") + reason
                     : std::string("cannot load or start the module"));
    return false;
}

int CountModels(const std::string& path, std::string* error) {
    LoadedModule module;
    return module.Load(path, error) ? module.NumModels() : -1;
}

int FindModel(const std::string& path, const std::string& selector, std::string* error) {
    const int count = CountModels(path, error);
    if (count < 0) return -1;
    int index = 0;
    if (selector.empty() || ParseInteger(selector, &index)) {
        if (index >= 0 && index < count) return index;
        *error = path + ": no model " + std::to_string(index) + " (the module has " +
                 std::to_string(count) + ")";
        return -1;
    }
    LoadedModule module;  // one start-up for every model opened below
    module.Load(path, error);
    std::string names;
    for (int i = 0; i < count; ++i) {
        ulkHostModel model(static_cast<short>(i));
        std::string ignored;
        if (!OpenModel(&model, path, &ignored)) continue;
        const char* name = model.GetName();
        const char* id = model.GetIdentifier();
        const bool found =
            (name && strcasecmp(name, selector.c_str()) == 0) || (id && selector == id);
        if (!found && name) names += std::string(names.empty() ? "" : ", ") + name;
        model.Close();
        if (found) return i;
    }
    *error = path + ": no model named '" + selector + "'" +
             (names.empty() ? std::string() : " (it has: " + names + ")");
    return -1;
}

bool OpenModel(ulkHostModel* model, const std::string& path, std::string* error) {
    if (!IsLoadable(path, error)) return false;
    dlerror();
    // The library lets exceptions from the plug-in's definitions pass.
    try {
        if (model->Open(LoaderPath(path).c_str(), 0, nullptr)) return true;
        *error = ModelErrorText(*model);
    } catch (...) {
        *error = ThrownText("opening the model");
    }
    return false;
}

ulkHostInstance* NewInstanceOf(ulkHostModel* model, std::string* thrown) {
    // The library lets exceptions from the plug-in's DefineParameters pass.
    try {
        return model->NewInstance();
    } catch (...) {
        *thrown = ThrownText("defining its parameters");
    }
    return nullptr;
}

}  // namespace ulk_hostkit
