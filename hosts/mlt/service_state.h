// What one MLT service made from a ULK model keeps: the model's catalogue entry, one
// rendering worker per thread, and the messages it has already logged.
//
// MLT renders frames of one service on several threads at once (real_time below -1 or
// above 1), so every thread gets a worker of its own: an open Effect, its FrameRunner and
// what was last applied to its instance. Workers are made on a thread's first frame and live
// as long as the service. A model that keeps state between frames (ModelInfo::KeepsState) has
// one worker for all threads instead, and its frames render one at a time. The state is
// attached to the service's properties and destroyed with them.
#ifndef ULK_MLT_SERVICE_STATE_H
#define ULK_MLT_SERVICE_STATE_H

#include <framework/mlt.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "ulk_hostkit/description.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/frame_runner.h"

namespace ulk_mlt {

/// The MLT service name of a catalogue key: "ulk.<key>".
std::string ServiceName(const std::string& key);
/// The catalogue key of a service name, "" when it does not start with "ulk.".
std::string KeyOfServiceName(const std::string& name);

/// One thread's effect.
struct Worker {
    ulk_hostkit::Effect effect;
    std::unique_ptr<ulk_hostkit::FrameRunner> runner;
    std::string keyFile;  ///< the key file last applied ("" for none)
};

class ServiceState {
  public:
    explicit ServiceState(const ulk_hostkit::ModelInfo& model);
    ~ServiceState();

    /// The catalogue's description of the model.
    const ulk_hostkit::ModelInfo& Model() const { return mModel; }
    /// "ulk.<key>".
    const std::string& Name() const { return mName; }

    /// The calling thread's worker (the one worker of a model that keeps state), opened on
    /// first use; null with the reason when the model cannot be opened.
    Worker* ThreadWorker(std::string* error);
    /// Held while a frame renders: locked for a model that keeps state, so that its one
    /// instance renders one frame at a time; not locked for the others.
    std::unique_lock<std::mutex> RenderLock();

    /// Logs text as an error of service once; later calls with the same text log nothing, so
    /// that a bad value does not repeat on every frame.
    void LogOnce(mlt_service service, const std::string& text);

    /// Makes a state for model and attaches it to the service's properties.
    static ServiceState* Attach(mlt_properties properties, const ulk_hostkit::ModelInfo& model);
    /// The state attached to properties, or null.
    static ServiceState* Of(mlt_properties properties);

  private:
    ulk_hostkit::ModelInfo mModel;
    std::string mName;
    std::mutex mMutex;
    std::map<std::thread::id, std::unique_ptr<Worker>> mWorkers;
    std::set<std::string> mLogged;
    std::mutex mRenderMutex;
};

}  // namespace ulk_mlt

#endif  // ULK_MLT_SERVICE_STATE_H
