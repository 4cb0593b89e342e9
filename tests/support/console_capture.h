// A host console that keeps what it is handed: install Console::Print as the console callback
// and read Console::text.
#ifndef ULK_TEST_CONSOLE_CAPTURE_H
#define ULK_TEST_CONSOLE_CAPTURE_H

#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

/// The host console: what it received since the test began (or text was last cleared).
struct Console {
    static inline std::string text;

    /// Formats as a host console does and appends the result to text.
    static int Print(const char* format, ...) {
        char buffer[4096];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        text += buffer;
        return n;
    }
    /// The lines that contain needle.
    static std::vector<std::string> Lines(const std::string& needle) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find(needle) != std::string::npos) lines.push_back(line);
        return lines;
    }
};

#endif  // ULK_TEST_CONSOLE_CAPTURE_H
