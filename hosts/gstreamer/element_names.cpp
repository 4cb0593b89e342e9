/*
 * Builds GStreamer names one character at a time. ElementName lowers ASCII capitals and keeps only
 * [a-z0-9]. PropertyName keeps case and '-'. TypeName also keeps '_'. Every other character
 * becomes '-'.
 */
#include "element_names.h"

namespace ulk_gst {
namespace {

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsLetter(char c) {
    return IsLower(c) || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string ElementName(const std::string& key) {
    std::string name = "ulk-";
    for (char c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        name += IsLower(c) || IsDigit(c) ? c : '-';
    }
    return name;
}

std::string PropertyName(const std::string& id) {
    std::string name;
    for (char c : id) name += IsLetter(c) || IsDigit(c) || c == '-' ? c : '-';
    // For example, "3d" becomes "p-3d" and an empty id becomes "p-".
    if (name.empty() || !IsLetter(name[0])) name = "p-" + name;
    return name;
}

std::string TypeName(const std::string& prefix, const std::string& name) {
    std::string type = prefix;
    for (char c : name) type += IsLetter(c) || IsDigit(c) || c == '-' || c == '_' ? c : '-';
    return type;
}

}  // namespace ulk_gst
