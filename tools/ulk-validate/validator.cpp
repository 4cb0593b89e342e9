#include "validator.h"

#include "ulk_hostkit/child_process.h"
#include "ulk_hostkit/model_open.h"
#include "ulk_hostkit/number_text.h"
#include "ulk_hostkit/services.h"

namespace ulk_validate {

namespace {

// The child's lines: a tag, then fields separated by tabs.
//   P/F  name  detail     a check passed / failed
//   R    name  where      a check is about to run
//   N    name  identifier the model's identity
//   D                     the child finished
//   C    count            the module's model count
//   E    message          the module could not be loaded
constexpr char kSeparator = '\t';

// More models than any real module offers (a bridge to a folder of effects offers a few
// hundred).
constexpr int kMaxModels = 4096;

// Plug-in texts become one field of one line.
std::string Field(const std::string& text) {
    std::string field = text;
    for (char& c : field)
        if (c == '\n' || c == '\r' || c == kSeparator) c = ' ';
    return field;
}

std::string Line(char tag, const std::string& a = std::string(),
                 const std::string& b = std::string()) {
    return std::string(1, tag) + kSeparator + Field(a) + kSeparator + Field(b);
}

struct Message {
    char tag = 0;
    std::string a, b;
};

Message Parse(const std::string& line) {
    Message message;
    if (line.empty()) return message;
    message.tag = line[0];
    const size_t first = line.find(kSeparator);
    if (first == std::string::npos) return message;
    const size_t second = line.find(kSeparator, first + 1);
    message.a = line.substr(first + 1,
                            second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) message.b = line.substr(second + 1);
    return message;
}

// A file name is enough to tell modules apart in messages.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The child's body when counting: the count, or why the module cannot be used.
void CountInChild(const std::string& path, int fd) {
    ulk_hostkit::InstallHostServices();
    std::string error;
    int count = -1;
    try {
        count = ulk_hostkit::CountModels(path, &error);
    } catch (...) {
        error = path + ": the module threw while starting";
    }
    ulk_hostkit::WriteLine(fd, count >= 0 ? Line('C', std::to_string(count)) : Line('E', error));
}

// The child's body for one model: its checks, then the end mark.
void ValidateInChild(const std::string& path, int index, const ValidateOptions& options, int fd) {
    ValidationSink sink;
    sink.check = [fd](const CheckLine& check) {
        ulk_hostkit::WriteLine(fd, Line(check.passed ? 'P' : 'F', check.name, check.detail));
    };
    sink.step = [fd](const std::string& name, const std::string& where) {
        ulk_hostkit::WriteLine(fd, Line('R', name, where));
    };
    sink.identity = [fd](const std::string& name, const std::string& identifier) {
        ulk_hostkit::WriteLine(fd, Line('N', name, identifier));
    };
    ModelRun(path, index, options, sink).Run();
    ulk_hostkit::WriteLine(fd, Line('D'));
}

// Fills report from the child's lines; answers the step that was running last.
Message ReadModelLines(const std::vector<std::string>& lines, ModelReport* report) {
    Message running;
    for (const std::string& line : lines) {
        const Message message = Parse(line);
        if (message.tag == 'P' || message.tag == 'F') {
            report->checks.push_back(CheckLine{message.tag == 'P', message.a, message.b});
        } else if (message.tag == 'R') {
            running = message;
        } else if (message.tag == 'N') {
            report->name = message.a;
            report->identifier = message.b;
        } else if (message.tag == 'D') {
            report->finished = true;
        }
    }
    return running;
}

}  // namespace

bool ModelReport::Passed() const {
    if (!finished) return false;
    for (const CheckLine& check : checks)
        if (!check.passed) return false;
    return true;
}

std::string ModelReport::Label() const {
    if (index < 0) return "module";
    return "model " + std::to_string(index) + (name.empty() ? std::string() : " (" + name + ")");
}

std::string ModelReport::Summary() const {
    int failed = 0;
    for (const CheckLine& check : checks) failed += check.passed ? 0 : 1;
    std::string detail;
    if (!finished)
        detail = abort;
    else if (failed == 0)
        detail = std::to_string(checks.size()) + " checks passed";
    else
        detail = std::to_string(failed) + " of " + std::to_string(checks.size()) + " checks failed";
    return FormatCheckLine(CheckLine{Passed(), Label(), detail});
}

ModuleCount Validator::CountModels(const std::string& path) {
    // Counting loads the module, whose start-up code may crash too: a child does it.
    const ulk_hostkit::ChildResult child = ulk_hostkit::RunInChild(
        mOptions.timeoutSeconds, [&path](int fd) { CountInChild(path, fd); });
    ModuleCount result;
    ModelReport& module = result.report;
    module.path = path;
    module.index = -1;
    int count = -1;
    for (const std::string& line : child.lines) {
        const Message message = Parse(line);
        if (message.tag == 'C' && ulk_hostkit::ParseInteger(message.a, &count))
            module.finished = true;
        if (message.tag == 'E') {
            module.finished = true;
            module.checks.push_back(CheckLine{false, "load", message.a});
        }
    }
    if (!module.finished)
        module.abort =
            "loading " + BaseName(path) + " " + child.EndingText(mOptions.timeoutSeconds);
    else if (count == 0)
        module.checks.push_back(
            CheckLine{false, "load", path + ": the module offers no model, so none was checked"});
    if (count > kMaxModels) {
        // A negative count read as 16 bits claims tens of thousands of models; a host would
        // refuse such a module rather than open them all.
        module.checks.push_back(CheckLine{false, "model count",
                                          "the module claims " + std::to_string(count) +
                                              " models, more than " + std::to_string(kMaxModels) +
                                              "; none validated"});
    }
    result.failed = !module.finished || !module.checks.empty();
    result.models = result.failed ? 0 : count;
    mAllPassed = mAllPassed && !result.failed;
    return result;
}

ModelReport Validator::ValidateModel(const std::string& path, int index) {
    const ValidateOptions options = mOptions;
    const ulk_hostkit::ChildResult child = ulk_hostkit::RunInChild(
        mOptions.timeoutSeconds,
        [&path, index, &options](int fd) { ValidateInChild(path, index, options, fd); });
    ModelReport report;
    report.path = path;
    report.index = index;
    const Message running = ReadModelLines(child.lines, &report);
    if (!report.finished) {
        // The check that was running takes the blame, and the summary says what happened.
        const std::string ending = child.EndingText(mOptions.timeoutSeconds);
        const std::string where = running.b.empty() ? running.a : running.a + " " + running.b;
        report.checks.push_back(CheckLine{false, running.a.empty() ? "start" : running.a,
                                          ending + (where.empty() ? "" : " during " + where)});
        report.abort = ending + (running.a.empty() ? "" : " during " + running.a);
    }
    CheckIdentifierUnique(&report);
    mAllPassed = mAllPassed && report.Passed();
    return report;
}

// Hosts find effects again by identifier, across every module they load.
void Validator::CheckIdentifierUnique(ModelReport* report) {
    if (report->identifier.empty()) return;
    const std::string here = BaseName(report->path) + " model " + std::to_string(report->index);
    const auto known = mIdentifiers.emplace(report->identifier, here);
    report->checks.push_back(
        known.second
            ? CheckLine{true, "identifier unique", report->identifier}
            : CheckLine{false, "identifier unique",
                        "'" + report->identifier + "' is also used by " + known.first->second});
}

}  // namespace ulk_validate
