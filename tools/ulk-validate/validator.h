// Validating plug-in modules the way a careful host would load them: what ulk-validate does.
//
// A module's models are counted, and then each model runs through its whole life (see
// model_run.h), in a child process of its own with a time limit, so a plug-in that crashes or
// hangs is reported as such and the run goes on; the parent never loads plug-in code. The
// child sends its lines to the parent through a pipe as it decides them.
//
// Validator is used by one thread; it forks, so call it before starting any other thread.
#ifndef ULK_VALIDATE_VALIDATOR_H
#define ULK_VALIDATE_VALIDATOR_H

#include <map>
#include <string>
#include <vector>

#include "check_reporter.h"
#include "model_run.h"

namespace ulk_validate {

/// Everything found about one model (index -1: the module itself could not be validated).
struct ModelReport {
    std::string path;
    int index = 0;
    std::string name;        ///< the model's name, "" when unknown
    std::string identifier;  ///< the model's identifier, "" when none
    std::vector<CheckLine> checks;
    bool finished = false;  ///< the child ran to its end
    std::string abort;      ///< why it did not: "crashed with SIGSEGV", "timed out after 20 s"

    /// True when the child finished and no check failed.
    bool Passed() const;
    /// "model 3 (curves)", "model 3" without a name, or "module" for index -1.
    std::string Label() const;
    /// "PASS model 0 (Levels): 12 checks passed", "FAIL model 3 (curves): timed out after 20 s"
    /// or "FAIL model 1 (Blur): 2 of 12 checks failed".
    std::string Summary() const;
};

/// What counting a module's models found.
struct ModuleCount {
    int models = 0;       ///< how many models are to be validated (0 when the module failed)
    bool failed = false;  ///< the module itself failed; report says why
    ModelReport report;   ///< the module's own report, index -1
};

/// Runs models in child processes and keeps what a run has seen across modules.
class Validator {
  public:
    explicit Validator(ValidateOptions options) : mOptions(options) {}

    /// Loads the module at path in a child and counts its models. A module that cannot be
    /// loaded, is not a plug-in, has no model, claims more than 4096 or crashes while
    /// counting them fails, with no model to validate.
    ModuleCount CountModels(const std::string& path);

    /// Validates model index of the module at path.
    ModelReport ValidateModel(const std::string& path, int index);

    /// True while every module and report so far passed.
    bool AllPassed() const { return mAllPassed; }

  private:
    void CheckIdentifierUnique(ModelReport* report);

    ValidateOptions mOptions;
    std::map<std::string, std::string> mIdentifiers;  ///< identifier -> first model that used it
    bool mAllPassed = true;
};

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_VALIDATOR_H
