// Numbered sequences through OpenImageIO's Filesystem functions, with the tools' spelling:
// one digit per '#' (OpenImageIO's own '#' stands for four), the folder taken literally.
#include "sequence_file.h"

#include <OpenImageIO/filesystem.h>

#include <algorithm>

namespace ulk_imageio {

namespace {

// More digits than any int has; a longer padding is a typo, not a wish.
constexpr int kMaxPadding = 32;

std::string EscapePercent(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return escaped;
}

// The first conversion of a printf form: its position, its flags and width, up to the 'd'.
struct Conversion {
    size_t at = std::string::npos;
    std::string directive;  // "%04d"
};

Conversion FirstConversion(const std::string& format) {
    Conversion conversion;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (format[i + 1] == '%') {
            ++i;
            continue;
        }
        const size_t d = format.find('d', i);
        if (d == std::string::npos) return conversion;
        conversion.at = i;
        conversion.directive = format.substr(i, d + 1 - i);
        return conversion;
    }
    return conversion;
}

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool ParseSequence(const std::string& name, ulk_tools::SequencePattern* pattern,
                   std::string* error) {
    error->clear();
    const size_t slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    // Only the first placeholder counts: only the first '#' run becomes '@'.
    const size_t hash = file.find('#');
    for (size_t i = hash; i < file.size() && file[i] == '#'; ++i) file[i] = '@';
    std::string normalized, frames;
    if (!OIIO::Filesystem::parse_pattern(file.c_str(), 0, normalized, frames)) return false;
    const Conversion conversion = FirstConversion(normalized);
    if (conversion.at == std::string::npos) return false;
    if (!frames.empty()) {
        *error = name + ": frame range '" + frames + "' in the file name; give it with --frames";
        return false;
    }
    const std::string width = conversion.directive.substr(1, conversion.directive.size() - 2);
    if (!width.empty() && width[0] != '0') {
        *error = name + ": '" + conversion.directive + "' pads with spaces; use '%0" + width + "d'";
        return false;
    }
    if (width.size() > 3 || (width.size() > 1 && std::stoi(width) > kMaxPadding)) {
        *error = name + ": frame number padding longer than " + std::to_string(kMaxPadding);
        return false;
    }
    pattern->format = EscapePercent(folder) + normalized;
    return true;
}

std::string FramePath(const ulk_tools::SequencePattern& pattern, int frame) {
    std::vector<std::string> names;
    OIIO::Filesystem::enumerate_file_sequence(pattern.format, {frame}, names);
    return names.empty() ? std::string() : names.front();
}

std::vector<int> ListFrames(const ulk_tools::SequencePattern& pattern) {
    // The scan wants a folder, and a width: "%d" is scanned as "%01d".
    std::string scan =
        pattern.format.find('/') == std::string::npos ? "./" + pattern.format : pattern.format;
    const Conversion conversion = FirstConversion(scan);
    if (conversion.directive == "%d") scan.replace(conversion.at, 2, "%01d");
    std::vector<int> numbers, frames;
    std::vector<std::string> names;
    if (!OIIO::Filesystem::scan_for_matching_filenames(scan, numbers, names)) return frames;
    // Only the spelling the pattern itself produces counts: "7" is not frame 7 of "####".
    for (size_t i = 0; i < numbers.size(); ++i)
        if (FileName(names[i]) == FileName(FramePath(pattern, numbers[i])))
            frames.push_back(numbers[i]);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

}  // namespace ulk_imageio
