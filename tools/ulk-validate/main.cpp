// ulk-validate: runs every model of the given plug-in modules through its whole life the way a
// careful host would, and reports one line per check.
#include <cstdio>
#include <string>
#include <vector>

#include "ulk_hostkit/search_path.h"
#include "ulk_tools/command_line.h"
#include "ulk_tools/progress.h"
#include "validator.h"

namespace {

// Used as the application name and as the prefix of usage errors.
const char kTool[] = "ulk-validate";

const char kDescription[] =
    "Loads every model of every plug-in module (a folder is searched for *.so) as a careful\n"
    "host would and prints one line per check, PASS or FAIL, then a summary line per model:\n"
    "  identity and description (name, type, formats, inputs for the type), identifiers unique;\n"
    "  an instance and its parameters (identifiers unique, defaults in range, list items, texts);\n"
    "  Execute on every accepted 8- and 16-bit RGB-family format at 1x1, 17x9 and 1920x1080\n"
    "  with padded rows, at times 0, 0.5 and 1 and on both fields, with default and varied\n"
    "  parameters: nothing written outside the output rows, inputs unchanged;\n"
    "  PreProcess/PostProcess runs, CleanUp, exceptions, host memory all given back;\n"
    "  the overlay, when there is one: modes, binding, drawing and mouse events.\n"
    "Each model runs in a process of its own, so a crash or a hang is reported and the run\n"
    "goes on. On a terminal, a progress bar over all the models shows on standard error.\n";

const char kFooter[] =
    "Exit status: 0 every check passed, 1 some check failed (a file that is not a ULK plug-in,\n"
    "or a module that offers no model, fails too), 2 usage error.\n";

// The check lines come first, then the model's summary line. Flushing after each model makes the
// lines show before the bar is drawn again on standard error.
void Print(const ulk_validate::ModelReport& report) {
    for (const ulk_validate::CheckLine& check : report.checks)
        std::printf("%s\n", ulk_validate::FormatCheckLine(check).c_str());
    std::printf("%s\n", report.Summary().c_str());
    std::fflush(stdout);
}

// A file name is enough for the bar: the report names the whole path.
std::string Note(const std::string& path, int index) {
    // For example, "/opt/fx/blur.so" and index 2 give "blur.so model 2".
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + " model " +
           std::to_string(index);
}

// Counts every module's models first, so that the bar knows the whole run, then validates
// them in order; answers the exit status.
int ValidateAll(const std::vector<std::string>& files, const ulk_validate::ValidateOptions& options,
                bool quiet) {
    // Every count and model run happens in a child process. The validator gathers the overall pass
    // state across both loops.
    ulk_validate::Validator validator(options);
    std::vector<ulk_validate::ModuleCount> counts;
    long long total = 0;
    for (const std::string& file : files) {
        // Counts are kept per file, so the second loop needs no second load to know how many
        // models there are.
        counts.push_back(validator.CountModels(file));
        // A module whose count failed contributes 0 models, so the total holds only models that
        // will really run.
        total += counts.back().models;
    }
    ulk_tools::ProgressBar bar(total, quiet, stderr, {"models", "models/s"});
    long long done = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        bar.Clear();
        std::printf("== %s\n", files[i].c_str());
        // A failed module prints its module report, and its zero model count skips the inner loop.
        if (counts[i].failed) Print(counts[i].report);
        for (int index = 0; index < counts[i].models; ++index) {
            // The bar shows the model about to run, while done counts only finished ones.
            bar.Update(done, Note(files[i], index));
            const ulk_validate::ModelReport report = validator.ValidateModel(files[i], index);
            bar.Clear();
            Print(report);
            ++done;
        }
    }
    // Each counted model runs exactly once, so done equals total here and the bar ends full.
    bar.Update(done);
    bar.Finish();
    // A failed module count is also a failure here, not only a failed model check.
    return validator.AllPassed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(kDescription, kTool);
    ulk_tools::SetUpCommandLine(&app, "ulk-validate [--timeout SECONDS] [--quick] [-q] PLUGIN...");
    app.footer(kFooter);
    ulk_validate::ValidateOptions options;
    bool quiet = false;
    std::vector<std::string> arguments;
    app.add_option("--timeout", options.timeoutSeconds, "time allowed for one model (default 20)")
        ->type_name("SECONDS")
        ->check(CLI::Range(1, 86400));
    app.add_flag("--quick", options.quick, "skip the 1920x1080 frames");
    app.add_flag("-q,--quiet", quiet, "no progress bar (none either off a terminal)");
    app.add_option("PLUGIN...", arguments, "module files or folders")->type_name("");
    const int parsed = ulk_tools::ParseCommandLine(&app, argc, argv);
    // A non-negative result is an exit status to return at once; only a negative one lets the run
    // go on.
    if (parsed >= 0) return parsed;
    if (arguments.empty()) return ulk_tools::UsageError(kTool, "no plug-in given");
    // An argument list that yields no module file is a usage error (exit 2), not a failed check.
    const std::vector<std::string> files = ulk_hostkit::ModuleFilesIn(arguments, true);
    if (files.empty()) return ulk_tools::UsageError(kTool, "no plug-in module found");
    return ValidateAll(files, options, quiet);
}
