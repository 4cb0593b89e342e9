/*
 * Converts between text and doubles or ints with std::from_chars and std::to_chars, which ignore
 * the locale. Parsing succeeds only when the whole text is read. ParseNumber takes one leading '+'
 * and refuses non-finite results. FormatNumber writes the shortest text that reads back as the
 * same double, and FormatFloatNumber writes a float's shorter text when the value is exactly a
 * float.
 */
#include "ulk_hostkit/number_text.h"

#include <charconv>
#include <cmath>

namespace ulk_hostkit {

bool ParseNumber(std::string_view text, double* value) {
    if (text.empty()) return false;
    // from_chars takes no '+'; people write "+0.5", so allow one.
    if (text.front() == '+') {
        text.remove_prefix(1);
        // "+", "++1" and "+-1" are refused, so only a single sign gets through.
        if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    }
    const char* last = text.data() + text.size();
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), last, parsed);
    // from_chars reads "inf" and "nan", which isfinite then refuses. ptr != last refuses trailing
    // bytes, as in "5abc", and a value out of range such as 1e999 sets ec.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

bool ParseInteger(std::string_view text, int* value) {
    if (text.empty()) return false;
    const char* last = text.data() + text.size();
    int parsed = 0;
    const auto result = std::from_chars(text.data(), last, parsed);
    // No '+' is accepted here, so "+3" fails. Values outside int set ec.
    if (result.ec != std::errc() || result.ptr != last) return false;
    *value = parsed;
    return true;
}

std::string FormatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFloatNumber(double value) {
    const float narrow = static_cast<float>(value);
    // float(0.1) widened to double is exact, so it prints as "0.1". The double 0.1 is not a float,
    // so it falls back to the full double text.
    if (!std::isfinite(value) || static_cast<double>(narrow) != value) return FormatNumber(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, narrow);
    return std::string(buffer, result.ptr);
}

// Continuing that example, float(0.1) widened comes back as the double 0.1.
double ShortestFloatValue(double value) {
    double parsed = value;
    return ParseNumber(FormatFloatNumber(value), &parsed) ? parsed : value;
}

}  // namespace ulk_hostkit
