/*
 * Checks each parameter of a new instance, and separately moves parameter values away from their
 * defaults. CheckParameters walks the parameters in order with one shared identifier set, so a
 * repeat is caught against every earlier one. It reports at most the first three problems in one
 * line. Groups are checked only for a label and an identifier. Other parameters need a value, a
 * sound default for their kind, and a text form that parses back.
 */
#include "parameter_check.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace ulk_validate {

namespace {

// The problems a report shows at most: the first ones say enough.
constexpr size_t kShownProblems = 3;

// What is wrong with the default value of a number, list or text parameter, or "".
std::string ValueProblem(ulkParameter* p) {
    if (p->IsNumber()) {
        auto* number = static_cast<ulkPNumber*>(p);
        const double lo = number->GetMinimum(), hi = number->GetMaximum();
        const double value = number->GetValue(0.0);
        // A NaN or infinite bound, or a minimum above the maximum, fails before the value is
        // compared.
        if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return "the range is not a range";
        // Written in negated form so that a NaN default also fails.
        if (!(value >= lo && value <= hi)) return "the default lies outside the range";
    } else if (p->IsList()) {
        auto* list = static_cast<ulkPList*>(p);
        const int items = list->GetNumItems();
        // A list with no items starts as unnamed, so it fails the same way as a blank item.
        bool named = items > 0;
        for (int item = 0; item < items; ++item)
            named = named && !Text(list->GetListItem(item)).empty();
        const int value = list->GetValue(0.0);
        if (!named) return "an item without text, or no items";
        // With 3 items, only defaults 0 to 2 name an item.
        if (value < 0 || value >= items) return "the default names no item";
    } else if (p->IsString()) {
        const size_t size = p->GetValueSize();
        // Filled with nonzero bytes, so an unwritten last byte cannot pass as a terminator.
        std::vector<char> text(size + 1, 1);
        if (size < 1 || size > 256) return "a text size outside 1 to 256";
        // Only size bytes are requested, and the last of them must be the terminator. With size 4,
        // "abc" and its terminator fit exactly.
        if (!static_cast<ulkPString*>(p)->GetValue(0.0, text.data(), size) ||
            text[size - 1] != '\0')
            return "the default text is not terminated inside its size";
    }
    return std::string();
}

// Adds what is wrong with parameter i to problems; ids holds the identifiers seen so far.
void CheckParameter(ulkParameter* p, int i, std::set<std::string>* ids,
                    std::vector<std::string>* problems) {
    const std::string id = Text(p->GetID());
    const std::string label =
        "parameter " + std::to_string(i) + (id.empty() ? std::string() : " '" + id + "'");
    if (Text(p->GetLabel()).empty()) problems->push_back(label + " has no label");
    if (id.empty())
        problems->push_back(label + " has no identifier");
    else if (!ids->insert(id).second)
        problems->push_back(label + ": the identifier is used twice");
    if (p->IsGroup()) return;
    // Without a key there is no default to check, so the value and text checks are skipped.
    if (p->GetNumKeys() < 1) {
        problems->push_back(label + " has no value");
        return;
    }
    const std::string value = ValueProblem(p);
    if (!value.empty()) problems->push_back(label + ": " + value);
    // What a host saves must read back.
    ulkMemoryFile file;
    // The value at time 0 is written out and parsed back into the same parameter.
    if (!p->WriteValue(0.0, &file) || !p->ParseValue(0.0, file.GetText()))
        problems->push_back(label + ": its text form does not read back");
}

}  // namespace

void CheckParameters(ulkHostInstance* instance, const CheckReporter& reporter) {
    reporter.Step("parameters");
    std::vector<std::string> problems;
    std::set<std::string> ids;
    const int count = instance->GetNumParameters();
    for (int i = 0; i < count; ++i) CheckParameter(instance->GetParameter(i), i, &ids, &problems);
    if (problems.size() > kShownProblems) problems.resize(kShownProblems);
    reporter.Report(
        problems.empty(), "parameters",
        problems.empty() ? "all " + std::to_string(count) + " well formed" : Join(problems, "; "));
}

void VaryParameters(ulkHostInstance* instance) {
    for (int i = 0; i < instance->GetNumParameters(); ++i) {
        ulkParameter* p = instance->GetParameter(i);
        if (p->IsNumber()) {
            auto* number = static_cast<ulkPNumber*>(p);
            // With range 0 to 10 this is 7.5, or 7 for an integer. With range -10 to -1 it is
            // -3.25, which floors to -4 and stays in range.
            double value =
                number->GetMinimum() + 0.75 * (number->GetMaximum() - number->GetMinimum());
            if (number->GetType() == kPNumberInteger) value = std::floor(value);
            number->SetValue(0.0, value);
        } else if (p->IsBoolean()) {
            auto* flag = static_cast<ulkPBoolean*>(p);
            // Flipped from the current value at time 0, whatever the default was.
            flag->SetValue(0.0, !flag->GetValue(0.0));
        } else if (p->IsList()) {
            auto* list = static_cast<ulkPList*>(p);
            // The last item is index items - 1. An empty list is left alone.
            if (list->GetNumItems() > 0) list->SetValue(0.0, list->GetNumItems() - 1);
        }
    }
}

}  // namespace ulk_validate
