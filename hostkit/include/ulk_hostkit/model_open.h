// The library calls under an Effect, for hosts and tools that need them one by one
// (ulk-validate checks each step): loading a module, counting and finding its models,
// opening a model and making an instance with the plug-in's exceptions turned into
// messages.
//
// A module path without a slash is taken as a file in the current folder ("./" is put in
// front before it reaches the loader), never as a name for the loader's search path.
// The caller holds RegistryLock() (services.h) around these calls when other threads may
// open or close modules; Effect does that itself.
#ifndef ULK_HOSTKIT_MODEL_OPEN_H
#define ULK_HOSTKIT_MODEL_OPEN_H

#include <string>

#include "ulk/ulk.h"

namespace ulk_hostkit {

/// path as the loader must see it: "./" + path when path has no slash.
std::string LoaderPath(const std::string& path);

/// Why NewInstance answered null: the error record's text, or that the plug-in made none.
std::string InstanceErrorText(const ulkHostModel& model);

/// Keeps a module loaded and started while it lives, so that the models opened meanwhile
/// share one start-up (with the start-up flag 0).
class LoadedModule {
  public:
    LoadedModule() = default;
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    /// Loads and starts path. False with "PATH: reason" when it cannot be, or when it exports
    /// no model factory (no model could ever be made: most often not a ULK plug-in at all).
    bool Load(const std::string& path, std::string* error);
    /// How many models the module offers.
    int NumModels() const { return mDLL ? mDLL->GetNumModels() : 0; }

  private:
    ulkDLL* mDLL = nullptr;
    unsigned char mStartUpFlag = 0;  // the module may keep the pointer while it is loaded
};

/// The number of models path offers, or -1 with a message when the module cannot be loaded
/// or started, or is no plug-in (LoadedModule::Load).
int CountModels(const std::string& path, std::string* error);

/// The index of the model of path that selector names: its number, its name (any case) or
/// its identifier; model 0 for an empty selector. -1 with a message when none matches.
int FindModel(const std::string& path, const std::string& selector, std::string* error);

/// model->Open(path), with the reason of a failure, an exception thrown by the plug-in
/// included, in error.
bool OpenModel(ulkHostModel* model, const std::string& path, std::string* error);

/// model->NewInstance(), with an exception thrown by the plug-in turned into a message in
/// thrown (null is then answered).
ulkHostInstance* NewInstanceOf(ulkHostModel* model, std::string* thrown);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_MODEL_OPEN_H
