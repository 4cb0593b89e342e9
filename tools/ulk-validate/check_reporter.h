// How the checks of one model say what they found: one CheckLine per check, sent as soon as
// it is decided, and a note of the step about to run, so that a crash or a hang can be
// placed. The checks run in the model's child process; the sink carries their lines to the
// parent. One thread uses a reporter.
#ifndef ULK_VALIDATE_CHECK_REPORTER_H
#define ULK_VALIDATE_CHECK_REPORTER_H

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace ulk_validate {

/// One check: "PASS name: detail" or "FAIL name: detail".
struct CheckLine {
    bool passed = true;
    std::string name;    ///< what was checked: "identity", "execute RGBA/8", "host memory", ...
    std::string detail;  ///< what was found, on one line
};

/// The line as the tool prints it.
std::string FormatCheckLine(const CheckLine& check);

/// Where the lines of a model's checks go. step names the check about to run and where it
/// stands; identity gives the model's name and identifier once it is open.
struct ValidationSink {
    std::function<void(const CheckLine& check)> check;
    std::function<void(const std::string& name, const std::string& where)> step;
    std::function<void(const std::string& name, const std::string& identifier)> identity;
};

/// The first place a kind of fault was seen, and how often.
struct Finding {
    int count = 0;
    std::string first;

    /// Records one more fault at where.
    void Add(const std::string& where);
    /// The first place, with how many more there were.
    std::string Text() const;
};

/// Sends check lines and steps to a sink that may lack any of its functions.
class CheckReporter {
  public:
    explicit CheckReporter(ValidationSink sink) : mSink(std::move(sink)) {}

    /// One check decided.
    void Report(bool passed, const std::string& name, const std::string& detail) const;
    /// A check whose faults were gathered: passDetail when there were none.
    void ReportFinding(const std::string& name, const Finding& finding,
                       const std::string& passDetail) const;
    /// The check about to run, and where it stands.
    void Step(const std::string& name, const std::string& where = std::string()) const;
    /// The model's identity, once it is open.
    void Identity(const std::string& name, const std::string& identifier) const;

  private:
    ValidationSink mSink;
};

/// A plug-in's text, "" for null.
std::string Text(const char* text);

/// The parts with separator between them.
std::string Join(const std::vector<std::string>& parts, const char* separator);

/// Runs call; an exception of any type becomes a message in thrown and a false answer.
template <class Call>
bool NoThrow(Call call, std::string* thrown) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        *thrown = std::string("threw: ") + e.what();
    } catch (const char* text) {
        *thrown = std::string("threw: ") + Text(text);
    } catch (...) {
        *thrown = "threw an exception of unknown type";
    }
    return false;
}

}  // namespace ulk_validate

#endif  // ULK_VALIDATE_CHECK_REPORTER_H
