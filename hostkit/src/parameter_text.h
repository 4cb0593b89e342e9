// The numbers inside parameters of every kind that holds numbers, and the strict reading of
// value texts that hosts need (the library's own ParseValue reads "5abc" as 5).
#ifndef ULK_HOSTKIT_PARAMETER_TEXT_H
#define ULK_HOSTKIT_PARAMETER_TEXT_H

#include <string>

#include "ulk/ulk.h"

namespace ulk_hostkit {

/// Most channels a kind with numbers has (a rectangle's four).
constexpr int kMaxNumberChannels = 4;

/// How many numbers the value of parameter holds: 1 for numbers, 3 for colours, 2 for points,
/// 4 for rectangles, 0 for every other kind.
int NumberChannels(ulkParameter* parameter);

/// The numbers of parameter's value at time (NumberChannels of them). False for a kind
/// without numbers.
bool GetNumbers(ulkParameter* parameter, double time, double* values);
/// Puts a key holding values at time (numbers are clamped to their range).
bool SetNumbers(ulkParameter* parameter, double time, const double* values);

/// Reads text as the parameter's value at time, strictly (see parameters.h). False with
/// "parameter 'ID' (KIND): cannot read 'TEXT'; expected ..." otherwise.
bool ParseStrict(ulkParameter* parameter, double time, const std::string& text, std::string* error);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_PARAMETER_TEXT_H
