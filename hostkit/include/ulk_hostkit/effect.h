// One open model of a module and one instance of it: the unit a host renders with.
//
// Opening and closing take the registry lock (services.h), so Effects may be made and
// destroyed on any thread. Between those, one thread at a time drives an Effect; a host
// that renders on several threads gives each thread an Effect of its own. An Effect keeps
// its module loaded while it lives.
#ifndef ULK_HOSTKIT_EFFECT_H
#define ULK_HOSTKIT_EFFECT_H

#include <memory>
#include <string>

#include "ulk/ulk.h"

namespace ulk_hostkit {

/// Where a model lives: a module file and a model index.
struct ModelAddress {
    std::string path;  ///< the module file
    int index = 0;     ///< the model's index in it
};

/// Finds the model a user names: "PATH[:MODEL]" (a module file, with a model number, name
/// in any case or identifier; model 0 without one), or a catalogue key (an identifier such as
/// "com.ulk.samples.blur", or "<file>.<index>"). A PATH is always a file path, also without
/// a slash ("blur.so" is ./blur.so, never the loader's search path). False with a one-line
/// message when nothing matches.
bool ResolveModel(const std::string& text, ModelAddress* address, std::string* error);

/// Splits "PLUGIN[:MODEL]" into the module path and the model selector (empty when none).
/// The text is taken whole when it names an existing file.
void SplitModelArgument(const std::string& argument, std::string* path, std::string* selector);

/// The error record's text of a failed model open, with the loader's reason when the module
/// itself could not be loaded.
std::string ModelErrorText(const ulkHostModel& model);

/// One open model and one instance of it.
class Effect {
  public:
    Effect() = default;
    /// Deletes the instance, then closes the model (under the registry lock).
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    /// Opens the model at address and makes an instance. False with "PATH: reason" (an
    /// exception thrown by the plug-in included) when it cannot.
    bool Open(const ModelAddress& address, std::string* error);
    /// ResolveModel(text) and Open.
    bool Open(const std::string& text, std::string* error);

    /// True between a successful Open and destruction.
    bool IsOpen() const { return mInstance != nullptr; }
    ulkHostModel* Model() const { return mModel.get(); }
    ulkHostInstance* Instance() const { return mInstance; }
    const ModelAddress& Address() const { return mAddress; }
    /// The model's name, or "model N" when it has none.
    std::string Name() const;

  private:
    std::unique_ptr<ulkHostModel> mModel;
    ulkHostInstance* mInstance = nullptr;
    ModelAddress mAddress;
};

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_EFFECT_H
