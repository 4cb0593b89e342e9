// Parameter values from text and from host types, keys at frames, and keys read back.
//
// Hosts are stricter than the library's text form: a value text the parameter does not read
// whole, NaN or infinity, or a boolean other than true/false/1/0 is refused with a one-line
// message naming the parameter and saying what it expects. Lists take their item texts.
// Frame numbers are turned into the instance's normalised time with its own formula, so set
// the render context (total frames, video type) before keys at frames.
#ifndef ULK_HOSTKIT_PARAMETERS_H
#define ULK_HOSTKIT_PARAMETERS_H

#include <string>
#include <vector>

#include "ulk/ulk.h"
#include "ulk_hostkit/key_file.h"

namespace ulk_hostkit {

/// The parameter with identifier id (groups excluded), or null with a message listing the
/// identifiers the instance has.
ulkParameter* FindValueParameter(ulkHostInstance* instance, const std::string& id,
                                 std::string* error);

/// Gives the parameter one value for the whole shot (every other key removed).
bool SetValueText(ulkHostInstance* instance, const std::string& id, const std::string& text,
                  std::string* error);
/// Puts a key holding text at normalised time.
bool SetKeyText(ulkHostInstance* instance, const std::string& id, double time,
                const std::string& text, std::string* error);
/// Puts a key holding text at frame (see the note above on the render context).
bool SetKeyAtFrame(ulkHostInstance* instance, const std::string& id, int frame,
                   const std::string& text, std::string* error);
/// Applies the keys of a key file in order; errors name fileName and the line.
bool ApplyKeys(ulkHostInstance* instance, const std::vector<KeyLine>& keys,
               const std::string& fileName, std::string* error);

/// Gives one channel of a parameter one value for the whole shot: a number, boolean (0 or
/// 1), list (item index) or one channel of a colour, point or rectangle. Out-of-range values
/// are clamped as the parameter clamps them. False with a message for NaN, a bad channel or
/// a kind without numbers (strings).
bool SetNumber(ulkHostInstance* instance, const std::string& id, int channel, double value,
               std::string* error);

/// The value of parameter at normalised time in its text form ("" when it has none), with
/// every digit a number needs to read back the same.
std::string ValueText(ulkParameter* parameter, double time);

/// Every key of every parameter but groups, parameter by parameter in time order, each with
/// its value in text form: what --save-keys writes and ApplyKeys reads back.
std::vector<KeyLine> CollectKeys(ulkHostInstance* instance);

/// Removes every key of every parameter and restores each default (a fresh instance's
/// values), e.g. before a host applies its own animated values for a frame.
void ResetToDefaults(ulkHostInstance* instance);

/// Remembers the keys of a fresh instance for ResetToDefaults (Effect::Open does it; a host
/// that makes instances itself calls it right after NewInstance). Thread-safe.
void RememberDefaults(ulkHostInstance* instance);
/// Forgets what RememberDefaults kept (before the instance is deleted). Thread-safe.
void ForgetDefaults(ulkHostInstance* instance);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_PARAMETERS_H
