// ulk-info: describes every effect model of the plug-in modules it is given.
#include <cstdio>
#include <string>
#include <vector>

#include "ulk_hostkit/catalogue.h"
#include "ulk_hostkit/search_path.h"
#include "ulk_tools/command_line.h"
#include "ulk_tools/model_info.h"

namespace {

const char kTool[] = "ulk-info";

const char kDescription[] =
    "Describes every model of every plug-in module: identity, accepted formats, inputs and\n"
    "outputs, user interface and overlay, and the parameters of a new instance (kind, label,\n"
    "identifier, default value as text, range or items, channels, group). A PLUGIN that is a\n"
    "folder is searched for *.so files. Modules that fail to load or open are reported and\n"
    "do not stop the scan.\n";

const char kFooter[] =
    "Exit status: 0 all described, 1 some failed (a file that is not a ULK plug-in, or a\n"
    "module that offers no model, fails too), 2 usage error.\n"
    "\n"
    "example: ulk-info --json /usr/lib/ulk/plugins\n";

// Says on standard error what went wrong with each module; true when nothing did.
bool ReportFailures(const std::vector<ulk_tools::ModuleInfo>& modules) {
    bool allGood = true;
    for (const ulk_tools::ModuleInfo& module : modules) {
        // A module that reports no error yet offers no model is counted apart from Ok(), so it
        // fails even when Ok() holds, matching the footer's rule.
        const bool empty = module.error.empty() && module.models.empty();
        // Only a module that is Ok and has at least one model is skipped; every other one turns
        // the result false and prints each message that applies.
        if (module.Ok() && !empty) continue;
        allGood = false;
        if (empty)
            std::fprintf(stderr, "ulk-info: %s: the module offers no model\n", module.path.c_str());
        if (!module.error.empty())
            std::fprintf(stderr, "ulk-info: %s: %s\n", module.path.c_str(), module.error.c_str());
        // Errors of single models are printed even when the module itself loaded, each tagged with
        // the model's index.
        for (const ulk_tools::ModelInfo& model : module.models)
            if (!model.error.empty())
                std::fprintf(stderr, "ulk-info: %s: model %d: %s\n", module.path.c_str(),
                             model.index, model.error.c_str());
    }
    return allGood;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(kDescription, kTool);
    ulk_tools::SetUpCommandLine(&app, "ulk-info [--json] PLUGIN...");
    app.footer(kFooter);
    bool json = false;
    std::vector<std::string> arguments;
    app.add_flag("--json", json, "print JSON instead of text");
    app.add_option("PLUGIN...", arguments, "module files or folders")->type_name("");
    const int parsed = ulk_tools::ParseCommandLine(&app, argc, argv);
    // A value of 0 or more is an exit status to return at once; a negative one means parsing
    // succeeded and the tool goes on.
    if (parsed >= 0) return parsed;
    if (arguments.empty()) return ulk_tools::UsageError(kTool, "no plug-in given");

    const std::vector<std::string> files = ulk_hostkit::ModuleFilesIn(arguments, true);
    // An empty list ends the run as a usage error before any module is described.
    if (files.empty()) return ulk_tools::UsageError(kTool, "no plug-in module found");
    // Each module is described in a child process, as hosts do it: one that crashes or hangs
    // is reported and the others are still listed. A diagnostic describes afresh: no cache.
    ulk_hostkit::CatalogueOptions options;
    options.useCache = false;
    const std::vector<ulk_tools::ModuleInfo> modules =
        ulk_hostkit::DescribeModules(files, options, false);
    // Failures go to standard error first; the description of every module, failed or not, is
    // still written to standard output afterwards.
    const bool allGood = ReportFailures(modules);
    const std::string text =
        json ? ulk_tools::ModulesAsJson(modules) : ulk_tools::ModulesAsText(modules);
    // fwrite copies the text unformatted, so a '%' in a path or name is printed as it is.
    std::fwrite(text.data(), 1, text.size(), stdout);
    ulkHostGlobal::FreeULKGlobalMemory();
    // 0 only when no module failed; usage errors have already returned earlier.
    return allGood ? 0 : 1;
}
