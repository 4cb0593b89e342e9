/*
 * Names services and keeps per-service state: a service name is the catalogue key with "ulk." in
 * front. A ServiceState owns a copy of the model and a map of workers keyed by thread, opened
 * lazily. ThreadWorker and LogOnce share mMutex for the worker map and the logged set. RenderLock
 * uses a separate mutex. Attach gives ownership to the MLT properties, whose destructor deletes
 * the state, and Of looks it up again.
 */
#include "service_state.h"

namespace ulk_mlt {

namespace {
const char kPrefix[] = "ulk.";
const char kStateProperty[] = "_ulk_state";
}  // namespace

std::string ServiceName(const std::string& key) {
    return kPrefix + key;
}

std::string KeyOfServiceName(const std::string& name) {
    const std::string prefix = kPrefix;
    // For example "ulk.blur" gives "blur" and "other" gives "". "ulk." alone also gives "".
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : "";
}

ServiceState::ServiceState(const ulk_hostkit::ModelInfo& model)
    : mModel(model), mName(ServiceName(model.Key())) {}

ServiceState::~ServiceState() = default;

Worker* ServiceState::ThreadWorker(std::string* error) {
    // Every thread shares the worker of a model with memory between frames.
    const std::thread::id thread =
        mModel.KeepsState() ? std::thread::id() : std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto found = mWorkers.find(thread);
        if (found != mWorkers.end()) return found->second.get();
    }
    // Opening takes hostkit's registry lock; no need to hold ours meanwhile.
    auto worker = std::make_unique<Worker>();
    // On failure the new worker is destroyed, nothing is stored, and the next call tries to open
    // it again.
    if (!worker->effect.Open(ulk_hostkit::ModelAddress{mModel.modulePath, mModel.index}, error))
        return nullptr;
    worker->runner = std::make_unique<ulk_hostkit::FrameRunner>(&worker->effect);
    std::lock_guard<std::mutex> lock(mMutex);
    // If another thread stored the same key meanwhile, emplace keeps that worker and returns it,
    // and this one is destroyed.
    return mWorkers.emplace(thread, std::move(worker)).first->second.get();
}

std::unique_lock<std::mutex> ServiceState::RenderLock() {
    // A deferred lock owns the mutex without locking it, so callers hold the result in the same
    // way for both kinds of model.
    return mModel.KeepsState() ? std::unique_lock<std::mutex>(mRenderMutex)
                               : std::unique_lock<std::mutex>(mRenderMutex, std::defer_lock);
}

void ServiceState::LogOnce(mlt_service service, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // insert reports false for text already seen. The set keeps every distinct message for the
        // service's lifetime.
        if (!mLogged.insert(text).second) return;
    }
    mlt_log_error(service, "%s\n", text.c_str());
}

ServiceState* ServiceState::Attach(mlt_properties properties, const ulk_hostkit::ModelInfo& model) {
    auto* state = new ServiceState(model);
    mlt_properties_set_data(
        properties, kStateProperty, state, 0,
        [](void* data) { delete static_cast<ServiceState*>(data); }, nullptr);
    return state;
}

ServiceState* ServiceState::Of(mlt_properties properties) {
    // Null when Attach was never called on these properties.
    return static_cast<ServiceState*>(mlt_properties_get_data(properties, kStateProperty, nullptr));
}

}  // namespace ulk_mlt
