/*
 * Reads and writes key files, where each line is an ID, a time and a free text, and blank lines
 * and lines starting with '#' are skipped. ParseKeyText cuts the content into lines, drops a
 * trailing CR and stores each key's 1-based line number so later errors can point at it.
 * FormatKeyText refuses any key whose fields would not read back the same, and puts a header
 * comment first. ReadKeyFile and WriteKeyFile add whole-file reading and an atomic write around
 * these two.
 */
#include "ulk_hostkit/key_file.h"

#include <cmath>

#include "ulk_hostkit/number_text.h"
#include "ulk_hostkit/atomic_file.h"

namespace ulk_hostkit {

namespace {

// Only space and tab separate fields; any other byte, a form feed for example, is part of a word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

size_t SkipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

size_t SkipWord(std::string_view text, size_t i) {
    while (i < text.size() && !IsBlank(text[i])) ++i;
    return i;
}

// Messages quote what they found; a fuzzer's megabyte of garbage is cut short.
std::string Shown(std::string_view text) {
    constexpr size_t kLimit = 40;
    return "'" + std::string(text.substr(0, kLimit)) + (text.size() > kLimit ? "...'" : "'");
}

}  // namespace

bool ParseKeyText(std::string_view content, const std::string& fileName, std::vector<KeyLine>* keys,
                  std::string* error) {
    // Cleared first, so after a failure keys holds the keys of the lines before the bad one.
    keys->clear();
    // A byte-order mark from a Windows editor is not part of the first ID.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    // Counts every line, comments and blank ones too, so the numbers match what an editor shows.
    int number = 0;
    while (!content.empty()) {
        ++number;
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // A last line with no newline makes end npos, so the whole rest is consumed and the loop
        // ends. A final newline leaves content empty, so no extra empty line is read.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const auto fail = [&](const std::string& message) {
            *error = fileName + ":" + std::to_string(number) + ": " + message;
            return false;
        };
        // A NUL byte means a binary file, or a text the parameter would read cut short.
        if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
        size_t i = SkipBlanks(line, 0);
        // A '#' counts as a comment only at the start of a line after blanks; later in a line it
        // is part of the text.
        if (i == line.size() || line[i] == '#') continue;

        KeyLine key;
        key.line = number;
        const size_t idEnd = SkipWord(line, i);
        key.id = std::string(line.substr(i, idEnd - i));
        i = SkipBlanks(line, idEnd);
        if (i == line.size())
            return fail("key " + Shown(key.id) + " has no time (expected ID TIME TEXT)");
        const size_t timeEnd = SkipWord(line, i);
        const std::string_view time = line.substr(i, timeEnd - i);
        if (!ParseNumber(time, &key.time))
            return fail("key " + Shown(key.id) + ": time " + Shown(time) + " is not a number");
        // The text is the rest of the line after the blanks and may be empty. Trailing blanks are
        // kept. For example "gain 0.5  hello world" gives ID "gain", time 0.5 and text "hello
        // world".
        key.text = std::string(line.substr(SkipBlanks(line, timeEnd)));
        keys->push_back(std::move(key));
    }
    return true;
}

// Each check matches how ParseKeyText reads a line: a blank or line break in the ID would split
// it, and a leading '#' would make a comment. A leading blank in the text would be skipped on
// reading. On failure content is left untouched.
bool FormatKeyText(const std::vector<KeyLine>& keys, std::string* content, std::string* error) {
    std::string out = "# ID TIME TEXT\n";
    for (const KeyLine& key : keys) {
        const auto fail = [&](const std::string& why) {
            *error = "key " + Shown(key.id) + " at time " + FormatNumber(key.time) + ": " + why;
            return false;
        };
        if (key.id.empty() || key.id.find_first_of(" \t\r\n") != std::string::npos ||
            key.id[0] == '#')
            return fail("the ID cannot be written to a key file");
        if (!std::isfinite(key.time)) return fail("the time is not a finite number");
        if (key.text.find_first_of("\r\n") != std::string::npos)
            return fail("the text holds a line break");
        if (key.text.find('\0') != std::string::npos) return fail("the text holds a NUL byte");
        if (!key.text.empty() && IsBlank(key.text[0])) return fail("the text starts with a blank");
        out += key.id;
        out += ' ';
        out += FormatNumber(key.time);
        if (!key.text.empty()) {
            out += ' ';
            out += key.text;
        }
        out += '\n';
    }
    *content = std::move(out);
    return true;
}

bool ReadKeyFile(const std::string& path, std::vector<KeyLine>* keys, std::string* error) {
    std::string content;
    if (!ReadWholeFile(path, &content, error)) return false;
    return ParseKeyText(content, path, keys, error);
}

bool WriteKeyFile(const std::string& path, const std::vector<KeyLine>& keys, std::string* error) {
    std::string content;
    // FormatKeyText's messages name no file, so the path is added here.
    if (!FormatKeyText(keys, &content, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return WriteFileAtomically(path, content, error);
}

}  // namespace ulk_hostkit
