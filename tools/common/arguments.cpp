/*
 * Turns command-line text into the tools' values: integers and real numbers through hostkit's
 * number text, plus frame ranges, frame sizes and --set assignments. The range, size and --set
 * parsers build into a local value and write their output only on success. On failure they write
 * an error that quotes the offending text and leave the output as it was.
 */
#include "ulk_tools/arguments.h"

#include <cmath>

#include "ulk_hostkit/number_text.h"
#include "ulk_tools/frame.h"

namespace ulk_tools {

namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

// The tools read and write numbers exactly as hostkit does.
bool ParseInt(std::string_view text, int* value) {
    return ulk_hostkit::ParseInteger(text, value);
}

bool ParseDouble(std::string_view text, double* value) {
    return ulk_hostkit::ParseNumber(text, value);
}

std::string FormatDouble(double value) {
    return ulk_hostkit::FormatNumber(value);
}

bool ParseFrameRange(std::string_view text, FrameRange* range, std::string* error) {
    const std::string expected = "frame range " + Quoted(text) + ": expected A-B or A";
    // The separating '-' is the first one after the first character (which may be a sign).
    const size_t dash = text.size() > 1 ? text.find('-', 1) : std::string_view::npos;
    FrameRange parsed;
    // With no separator the text names a single frame, possibly negative such as '-3', so last is
    // set equal to first.
    if (dash == std::string_view::npos) {
        if (!ParseInt(text, &parsed.first)) {
            *error = expected;
            return false;
        }
        parsed.last = parsed.first;
    } else if (!ParseInt(text.substr(0, dash), &parsed.first) ||
               !ParseInt(text.substr(dash + 1), &parsed.last)) {
        *error = expected;
        return false;
    }
    // A reversed range such as '4--2' parses cleanly and is refused here rather than swapped.
    if (parsed.last < parsed.first) {
        *error = "frame range " + Quoted(text) + ": last frame before first";
        return false;
    }
    *range = parsed;
    return true;
}

bool ParseSize(std::string_view text, int* width, int* height, std::string* error) {
    // Either 'x' or 'X' separates the sides, and the first one found splits the text.
    const size_t x = text.find_first_of("xX");
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !ParseInt(text.substr(0, x), &w) ||
        !ParseInt(text.substr(x + 1), &h)) {
        *error = "size " + Quoted(text) + ": expected WIDTHxHEIGHT, e.g. 1920x1080";
        return false;
    }
    // The limit is kMaxFrameSide, the same bound FitsFrame in frame.cpp applies. 'pattern:0x9'
    // fails here with this message.
    if (w < 1 || h < 1 || w > kMaxFrameSide || h > kMaxFrameSide) {
        *error =
            "size " + Quoted(text) + ": each side must be 1 to " + std::to_string(kMaxFrameSide);
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

bool ParseSetArgument(std::string_view text, SetArgument* set, std::string* error) {
    // Only the first '=' splits the text, so the value may itself hold '=' or '@'. 'gain=a=b' sets
    // text 'a=b', and 'broken@1=false' gives id 'broken', time 1 and text 'false'.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        *error = "--set " + Quoted(text) + ": expected ID=TEXT or ID@TIME=TEXT";
        return false;
    }
    const std::string_view head = text.substr(0, equals);
    const size_t at = head.find('@');
    SetArgument parsed;
    // Without an '@', substr up to npos takes the whole head as the id.
    parsed.id = std::string(head.substr(0, at));
    parsed.text = std::string(text.substr(equals + 1));
    // The message names whichever character followed the empty id: '@' when there is a time, '='
    // otherwise.
    if (parsed.id.empty()) {
        *error = "--set " + Quoted(text) + ": missing parameter ID before '" +
                 (at == std::string_view::npos ? "=" : "@") + "'";
        return false;
    }
    if (at != std::string_view::npos) {
        parsed.hasTime = true;
        if (!ParseDouble(head.substr(at + 1), &parsed.time)) {
            *error = "--set " + Quoted(text) + ": time " + Quoted(head.substr(at + 1)) +
                     " is not a number";
            return false;
        }
        // The time must be a whole frame number within plus or minus kMaxKeyFrame. '2.5' parses as
        // a number but is refused here.
        if (parsed.time != std::floor(parsed.time) || std::fabs(parsed.time) > kMaxKeyFrame) {
            *error = "--set " + Quoted(text) +
                     ": the part after @ is a frame number (a whole number up to " +
                     std::to_string(static_cast<long long>(kMaxKeyFrame)) + ")";
            return false;
        }
    }
    *set = std::move(parsed);
    return true;
}

}  // namespace ulk_tools
