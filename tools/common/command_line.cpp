/*
 * Sets up CLI11 for the tools: a formatter whose first line is 'usage: SYNOPSIS' followed by the
 * app's description, the help and version flags, and a parse wrapper that maps CLI11's outcomes to
 * exit codes. SetUpCommandLine must run before ParseCommandLine, so that the help printed during
 * parsing uses this formatter. AddParsedOption runs a TextParser as an option's validator, and
 * RealNumber builds such a parser, which stores into a caller's double.
 */
#include "ulk_tools/command_line.h"

#include <cstdio>

#include "ulk_tools/arguments.h"

namespace ulk_tools {

namespace {

// CLI11's layout with the tools' own first line.
class ToolFormatter : public CLI::Formatter {
  public:
    explicit ToolFormatter(std::string synopsis) : mSynopsis(std::move(synopsis)) {}
    // CLI11's own usage text (the ignored parameter) is replaced by the synopsis. The description
    // is appended after a blank line only when there is one.
    std::string make_usage(const CLI::App* app, std::string) const override {
        const std::string description = app->get_description();
        return "usage: " + mSynopsis + "\n" + (description.empty() ? "" : "\n" + description);
    }
    // The description follows the usage line (make_usage), not precedes it.
    std::string make_description(const CLI::App*) const override { return ""; }

  private:
    std::string mSynopsis;
};

}  // namespace

void SetUpCommandLine(CLI::App* app, const std::string& synopsis) {
    auto formatter = std::make_shared<ToolFormatter>(synopsis);
    formatter->column_width(26);
    app->formatter(formatter);
    app->set_version_flag("--version", app->get_name() + " " + ULK_TOOLS_VERSION,
                          "print the version and exit");
    app->set_help_flag("-h,--help", "print this help and exit");
}

// Returns -1 when parsing succeeded and the caller should carry on. Otherwise it returns an exit
// code: CLI11's own for help and version, and 2 for any other parse error, which UsageError
// prints.
int ParseCommandLine(CLI::App* app, int argc, char** argv) {
    try {
        app->parse(argc, argv);
        return -1;
    } catch (const CLI::CallForHelp& e) {
        return app->exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app->exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(app->get_name(), e.what());
    }
}

int UsageError(const std::string& tool, const std::string& message) {
    // Exit status 2 marks a usage error, and the second line points the user to the tool's --help.
    std::fprintf(stderr, "%s: %s\n(try %s --help)\n", tool.c_str(), message.c_str(), tool.c_str());
    return 2;
}

CLI::Option* AddParsedOption(CLI::App* app, const std::string& name, TextParser parse,
                             const std::string& help) {
    // The parser runs as the option's validator, once per value given; its message becomes
    // CLI11's "--name: message" usage error.
    const CLI::Validator parsed(
        [parse](std::string& text) {
            std::string error;
            // An empty string tells CLI11 the value passed. Otherwise the parser's message is the
            // failure.
            return parse(text, &error) ? std::string() : error;
        },
        "");
    // The Throw policy turns an option given twice into a parse error, reported through
    // ParseCommandLine as a usage error.
    return app->add_option(name, help)
        ->check(parsed)
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

TextParser RealNumber(double* value, std::function<bool(double)> accept,
                      const std::string& expected) {
    // value is a captured pointer, so it must outlive the parser. It is written only when the text
    // parses and accept approves the number.
    return [value, accept, expected](const std::string& text, std::string* error) {
        double parsed = 0;
        if (ParseDouble(text, &parsed) && accept(parsed)) {
            *value = parsed;
            return true;
        }
        *error = "bad value '" + text + "' (" + expected + ")";
        return false;
    };
}

}  // namespace ulk_tools
