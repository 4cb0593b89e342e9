// What every tool's command line shares: CLI11 set up the tools' way, usage errors as two
// lines and exit status 2, and options whose text one of arguments.h's parsers reads.
//
// Help starts with "usage: TOOL SYNOPSIS" and lists the options CLI11 generates from their
// declarations, then the tool's footer; --version prints the version of the library the tool
// is built with. "--" ends the options; an option given twice that takes one value is a
// usage error.
#ifndef ULK_TOOLS_COMMAND_LINE_H
#define ULK_TOOLS_COMMAND_LINE_H

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

namespace ulk_tools {

/// Gives app the tools' help layout (synopsis on the first line) and --version.
void SetUpCommandLine(CLI::App* app, const std::string& synopsis);

/// Parses the command line: -1 when the tool should go on, else the exit status to return
/// (0 after --help or --version, 2 after a usage error, which is printed).
int ParseCommandLine(CLI::App* app, int argc, char** argv);

/// Prints "TOOL: message" and the hint to --help on stderr; returns 2.
int UsageError(const std::string& tool, const std::string& message);

/// Reads an option's text; false with a message (the option's name is added in front).
using TextParser = std::function<bool(const std::string& text, std::string* error)>;

/// Adds an option of one value read by parse; a text parse refuses is a usage error, and so
/// is a second value (unless the caller sets the TakeAll policy on the option returned).
CLI::Option* AddParsedOption(CLI::App* app, const std::string& name, TextParser parse,
                             const std::string& help);

/// A parser for a finite real number (C locale, '+' allowed) that accept approves; the
/// message names the text and says expected.
TextParser RealNumber(double* value, std::function<bool(double)> accept,
                      const std::string& expected);

}  // namespace ulk_tools

#endif  // ULK_TOOLS_COMMAND_LINE_H
