// Numbers as text the same way everywhere in hostkit: read whole with the C locale's rules
// whatever the process locale is, and written as the shortest text that reads back as
// exactly the same number (not printf's six significant digits).
#ifndef ULK_HOSTKIT_NUMBER_TEXT_H
#define ULK_HOSTKIT_NUMBER_TEXT_H

#include <string>
#include <string_view>

namespace ulk_hostkit {

/// Reads a whole finite decimal number ("0.5", "-1e3", "+2"); false for anything else
/// (trailing characters, blanks, NaN, infinity, hexadecimal, a comma as decimal point).
bool ParseNumber(std::string_view text, double* value);

/// Reads a whole decimal integer ("-12"); false for anything else.
bool ParseInteger(std::string_view text, int* value);

/// The shortest text ParseNumber reads back as exactly value ("0.1", "1e+100").
std::string FormatNumber(double value);

/// For numbers that were single-precision floats (plug-in and interface versions): the
/// shortest text of the float when value is exactly a float ("0.1" for 0.1f), else
/// FormatNumber(value).
std::string FormatFloatNumber(double value);

/// The number FormatFloatNumber's text stands for (0.1 for 0.1f widened to a double), so
/// that JSON writers print the short form too.
double ShortestFloatValue(double value);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_NUMBER_TEXT_H
