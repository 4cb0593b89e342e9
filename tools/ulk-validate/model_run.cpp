/*
 * Runs one model's checks in order inside the current process, passing each result to the reporter
 * as soon as it is decided. Only a model that opened gets the description checks and Close. Only
 * an instance that was made gets the parameter, frame, overlay and CleanUp checks, and
 * CheckCleanUp deletes it. The host memory check comes last, after the model object is destroyed,
 * so every block it or its instances held should be back by then.
 */
#include "model_run.h"

#include <dlfcn.h>

#include "description_check.h"
#include "frame_check.h"
#include "host_memory.h"
#include "overlay_check.h"
#include "parameter_check.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/model_open.h"
#include "ulk_hostkit/services.h"

namespace ulk_validate {

ModelRun::ModelRun(const std::string& path, int index, const ValidateOptions& options,
                   ValidationSink sink)
    : mPath(path), mIndex(index), mOptions(options), mReporter(std::move(sink)) {}

void ModelRun::Run() {
    // Both are installed before the model object is built, so its allocations are counted from the
    // start.
    ulk_hostkit::InstallHostServices();
    InstallCountingAllocators();
    mModel = std::make_unique<ulkHostModel>(static_cast<short>(mIndex));
    if (Open()) {
        CheckIdentity(*mModel, mReporter);
        // The formats the description accepted are the ones the frame checks later run on.
        const std::vector<TriedFormat> formats = CheckDescription(*mModel, mReporter);
        CheckInstance();
        if (mInstance) {
            CheckParameters(mInstance, mReporter);
            // The frames' media stay alive until the instance is deleted.
            FrameCheck frames(mModel.get(), mInstance, formats, mOptions.quick, mReporter);
            frames.CheckPrePostProcess();
            frames.CheckExecute();
            frames.ReportExceptions();
            CheckOverlay(mModel.get(), mInstance, mReporter);
            CheckCleanUp();
        }
        Close();
    }
    mModel.reset();  // releases the model's copy of the path
    CheckMemory();
}

bool ModelRun::Open() {
    mReporter.Step("open");
    // Clears any earlier loader error text before this open.
    dlerror();
    bool opened = false;
    std::string thrown;
    const std::string path = ulk_hostkit::LoaderPath(mPath);
    // A throwing Open and an Open that answers false are reported apart. Either way the model is
    // neither checked further nor closed.
    if (!NoThrow([&] { opened = mModel->Open(path.c_str(), 0, nullptr); }, &thrown)) {
        mReporter.Report(false, "open", "opening the model " + thrown);
        return false;
    }
    if (!opened) {
        mReporter.Report(false, "open", ulk_hostkit::ModelErrorText(*mModel));
        return false;
    }
    mReporter.Identity(Text(mModel->GetName()), Text(mModel->GetIdentifier()));
    mReporter.Report(true, "open", "opened model " + std::to_string(mIndex));
    return true;
}

void ModelRun::CheckInstance() {
    mReporter.Step("instance");
    std::string thrown;
    mInstance = ulk_hostkit::NewInstanceOf(mModel.get(), &thrown);
    mReporter.Report(
        mInstance != nullptr, "instance",
        mInstance ? "made one, " + std::to_string(mInstance->GetNumParameters()) + " parameters"
                  : (thrown.empty() ? ulk_hostkit::InstanceErrorText(*mModel) : thrown));
}

void ModelRun::CheckCleanUp() {
    mReporter.Step("cleanup");
    std::string thrown;
    bool prepared = true;
    // PreProcess is called first to leave a pending run for CleanUp to end.
    const bool clean = NoThrow(
        [&] {
            prepared = mInstance->PreProcess();
            mInstance->CleanUp();
        },
        &thrown);
    // The instance is deleted only when PreProcess and CleanUp did not throw. Either way it is
    // forgotten, so nothing later uses it.
    if (clean) NoThrow([&] { mModel->DeleteInstance(mInstance); }, &thrown);
    mInstance = nullptr;
    // Passing needs no exception and a true PreProcess. For example, a throwing CleanUp gives
    // "CleanUp " followed by the thrown text.
    mReporter.Report(thrown.empty() && prepared, "cleanup",
                     !thrown.empty() ? (clean ? "deleting the instance " : "CleanUp ") + thrown
                     : prepared      ? "CleanUp ended a pending run; the instance was deleted"
                                     : "PreProcess answered false before CleanUp");
}

void ModelRun::Close() {
    mReporter.Step("close");
    std::string thrown;
    if (!NoThrow([&] { mModel->Close(); }, &thrown))
        mReporter.Report(false, "close", "closing the model " + thrown);
}

void ModelRun::CheckMemory() {
    const std::string held = BlocksStillHeld();
    mReporter.Report(held.empty(), "host memory",
                     held.empty() ? "every block from the host's callbacks was given back"
                                  : held + " never given back");
}

}  // namespace ulk_validate
