#include "check_reporter.h"

namespace ulk_validate {

std::string FormatCheckLine(const CheckLine& check) {
    return std::string(check.passed ? "PASS " : "FAIL ") + check.name +
           (check.detail.empty() ? std::string() : ": " + check.detail);
}

void Finding::Add(const std::string& where) {
    if (count++ == 0) first = where;
}

std::string Finding::Text() const {
    return count > 1 ? first + " (and " + std::to_string(count - 1) + " more)" : first;
}

void CheckReporter::Report(bool passed, const std::string& name, const std::string& detail) const {
    if (mSink.check) mSink.check(CheckLine{passed, name, detail});
}

void CheckReporter::ReportFinding(const std::string& name, const Finding& finding,
                                  const std::string& passDetail) const {
    Report(finding.count == 0, name, finding.count == 0 ? passDetail : finding.Text());
}

void CheckReporter::Step(const std::string& name, const std::string& where) const {
    if (mSink.step) mSink.step(name, where);
}

void CheckReporter::Identity(const std::string& name, const std::string& identifier) const {
    if (mSink.identity) mSink.identity(name, identifier);
}

std::string Text(const char* text) {
    return text ? text : "";
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string all;
    for (const std::string& part : parts) all += (all.empty() ? "" : separator) + part;
    return all;
}

}  // namespace ulk_validate
