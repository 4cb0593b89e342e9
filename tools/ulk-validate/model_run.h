// One model's whole life under the checks - open, identity and description, an instance and
// its parameters, frames, the overlay, CleanUp, close, host memory - run in this process.
// This is the body of the child process the validator starts for each model.
#ifndef ULK_VALIDATE_MODEL_RUN_H
#define ULK_VALIDATE_MODEL_RUN_H

#include <memory>
#include <string>

#include "check_reporter.h"
#include "ulk/ulk.h"

namespace ulk_validate {

/// How thoroughly and how long.
struct ValidateOptions {
    int timeoutSeconds = 20;  ///< wall-clock limit of one model's child process
    bool quick = false;       ///< skip the 1920x1080 frames
};

/// Runs the checks of model index of the module at path; each line goes to the sink as soon
/// as it is decided. Installs the host services and the counting allocators first.
class ModelRun {
  public:
    ModelRun(const std::string& path, int index, const ValidateOptions& options,
             ValidationSink sink);

    /// Runs every check; the last line is "host memory".
    void Run();

  private:
    bool Open();
    void CheckInstance();
    void CheckCleanUp();
    void Close();
    void CheckMemory();

    std::string mPath;
    int mIndex;
    ValidateOptions mOptions;
    CheckReporter mReporter;
    std::unique_ptr<ulkHostModel> mModel;
    ulkHostInstance* mInstance = nullptr;
};

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_MODEL_RUN_H
