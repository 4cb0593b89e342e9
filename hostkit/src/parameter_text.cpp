/*
 * Maps parameters that hold numbers onto arrays of up to kMaxNumberChannels doubles, and reads
 * value texts strictly before anything reaches the library. ParseStrict picks a route by kind.
 * Number kinds are read here by ReadNumbers and stored with SetNumbers, booleans are limited to
 * four spellings, and strings are checked for length. Every other kind goes to the library's
 * ParseValue, with its exceptions caught. ValueText goes the other way and writes numbers
 * comma-joined, which ReadNumbers accepts back.
 */
#include "parameter_text.h"

#include <exception>
#include <vector>

#include "ulk_hostkit/number_text.h"
#include "ulk_hostkit/parameters.h"

namespace ulk_hostkit {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // "  a b  " becomes "a b"; a text of blanks only becomes "".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads exactly count numbers separated by commas (blanks around each allowed).
bool ReadNumbers(const std::string& text, int count, double* values) {
    // A comma must follow every field but the last, and none may follow the last. With count 2,
    // "0.5, 1" is read, "0.5" fails at field 0 and "1,2,3" fails at field 1. An empty field fails
    // ParseNumber.
    size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i == count - 1;
        if (last != (comma == std::string::npos)) return false;
        const std::string field =
            Trimmed(text.substr(start, last ? std::string::npos : comma - start));
        if (!ParseNumber(field, &values[i])) return false;
        // On the last field comma is npos, so start wraps round, but it is not used again.
        start = comma + 1;
    }
    return true;
}

std::string Expected(ulkParameter* parameter) {
    if (parameter->IsBoolean()) return "true, false, 1 or 0";
    if (parameter->IsList()) {
        auto* list = static_cast<ulkPList*>(parameter);
        std::string items;
        for (int i = 0; i < list->GetNumItems(); ++i)
            items +=
                std::string(i ? ", " : "") + (list->GetListItem(i) ? list->GetListItem(i) : "");
        return "one of: " + items;
    }
    switch (NumberChannels(parameter)) {
        case 1:
            return "a finite number, as 0.5";
        case 2:
            return "two numbers, as 0.5,0.5";
        case 3:
            return "three numbers, as 1,0.5,0";
        case 4:
            return "four numbers, as 0,0,1,1";
    }
    // Kinds that are neither boolean, list nor numbers get no hint, and the message then ends
    // after the quoted text.
    return "";
}

// A value text as messages quote it: whole when short, else its start and its length.
std::string Quoted(const std::string& text) {
    constexpr size_t kQuoted = 40;
    if (text.size() <= kQuoted) return "'" + text + "'";
    return "'" + text.substr(0, kQuoted) + "...' (" + std::to_string(text.size()) + " bytes)";
}

// The library's own reading; a string parameter throws its message when the text does not fit.
bool LibraryParse(ulkParameter* parameter, double time, const std::string& text,
                  std::string* thrown) {
    try {
        // Each catch turns what was thrown into thrown, so a plug-in's exception reaches the host
        // as a message.
        return parameter->ParseValue(time, text.c_str());
    } catch (const char* message) {
        *thrown = message ? message : "";
    } catch (const std::exception& e) {
        *thrown = e.what();
    } catch (...) {
        *thrown = "the plug-in's parameter refused it";
    }
    return false;
}

}  // namespace

int NumberChannels(ulkParameter* parameter) {
    // GetNumbers and SetNumbers test the kinds in the same order, so the channel count here always
    // matches the values they use.
    if (parameter->IsNumber()) return 1;
    if (parameter->IsColorRGB() || parameter->IsColorHSV()) return 3;
    if (parameter->IsPoint2D()) return 2;
    if (parameter->IsRect2D()) return 4;
    return 0;
}

// values must have room for NumberChannels(parameter) entries. Callers pass arrays of
// kMaxNumberChannels.
bool GetNumbers(ulkParameter* parameter, double time, double* values) {
    if (parameter->IsNumber()) {
        values[0] = static_cast<ulkPNumber*>(parameter)->GetValue(time);
    } else if (parameter->IsColorRGB()) {
        const ulkColorRGB v = static_cast<ulkPColorRGB*>(parameter)->GetValue(time);
        values[0] = v.red, values[1] = v.green, values[2] = v.blue;
    } else if (parameter->IsColorHSV()) {
        const ulkColorHSV v = static_cast<ulkPColorHSV*>(parameter)->GetValue(time);
        values[0] = v.hue, values[1] = v.saturation, values[2] = v.value;
    } else if (parameter->IsPoint2D()) {
        const ulkPoint2D v = static_cast<ulkPPoint2D*>(parameter)->GetValue(time);
        values[0] = v.x, values[1] = v.y;
    } else if (parameter->IsRect2D()) {
        const ulkRect2D v = static_cast<ulkPRect2D*>(parameter)->GetValue(time);
        values[0] = v.x1, values[1] = v.y1, values[2] = v.x2, values[3] = v.y2;
    } else {
        return false;
    }
    return true;
}

// The channel order matches GetNumbers: red, green, blue; hue, saturation, value; x, y; x1, y1,
// x2, y2.
bool SetNumbers(ulkParameter* parameter, double time, const double* v) {
    if (parameter->IsNumber())
        static_cast<ulkPNumber*>(parameter)->SetValue(time, v[0]);
    else if (parameter->IsColorRGB())
        static_cast<ulkPColorRGB*>(parameter)->SetValue(time, ulkColorRGB{v[0], v[1], v[2]});
    else if (parameter->IsColorHSV())
        static_cast<ulkPColorHSV*>(parameter)->SetValue(time, ulkColorHSV{v[0], v[1], v[2]});
    else if (parameter->IsPoint2D())
        static_cast<ulkPPoint2D*>(parameter)->SetValue(time, ulkPoint2D{v[0], v[1]});
    else if (parameter->IsRect2D())
        static_cast<ulkPRect2D*>(parameter)->SetValue(time, ulkRect2D{v[0], v[1], v[2], v[3]});
    else
        return false;
    return true;
}

bool ParseStrict(ulkParameter* parameter, double time, const std::string& text,
                 std::string* error) {
    const int channels = NumberChannels(parameter);
    double values[kMaxNumberChannels] = {};
    bool parsed = false;
    std::string thrown;
    if (channels > 0) {
        // Numbers are read here, whole and finite; the library would take "5abc" as 5.
        parsed = ReadNumbers(text, channels, values) && SetNumbers(parameter, time, values);
    } else if (parameter->IsBoolean()) {
        // The library reads every text but "1" and "true" as false; a typo must not pass.
        parsed = (text == "0" || text == "1" || text == "true" || text == "false") &&
                 LibraryParse(parameter, time, text, &thrown);
    } else if (parameter->IsString() && text.size() >= parameter->GetValueSize()) {
        thrown = "longer than the " + std::to_string(parameter->GetValueSize() - 1) +
                 " bytes the parameter holds";
    } else {
        parsed = LibraryParse(parameter, time, text, &thrown);
    }
    if (parsed) return true;
    // A message the library threw is shown rather than the hint from Expected.
    const std::string expected = Expected(parameter);
    *error = "parameter '" + std::string(parameter->GetID() ? parameter->GetID() : "") + "' (" +
             parameter->ClassName() + "): cannot read " + Quoted(text) +
             (!thrown.empty()    ? ": " + thrown
              : expected.empty() ? std::string()
                                 : "; expected " + expected);
    return false;
}

std::string ValueText(ulkParameter* parameter, double time) {
    double values[kMaxNumberChannels] = {};
    if (GetNumbers(parameter, time, values)) {
        std::string text;
        for (int i = 0; i < NumberChannels(parameter); ++i)
            text += (i ? "," : "") + FormatNumber(values[i]);
        return text;
    }
    ulkMemoryFile file;
    // Groups, and parameters whose WriteValue fails, give "".
    if (parameter->IsGroup() || !parameter->WriteValue(time, &file)) return "";
    return file.GetText();
}

}  // namespace ulk_hostkit
