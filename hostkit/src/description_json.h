// ModuleInfo as JSON and back, exactly: what a describing child writes on its pipe and what
// the catalogue cache keeps. Every field of description.h is written; numbers read back to
// the same bits (non-finite ones as the texts "inf", "-inf", "nan").
#ifndef ULK_HOSTKIT_DESCRIPTION_JSON_H
#define ULK_HOSTKIT_DESCRIPTION_JSON_H

#include <nlohmann/json.hpp>
#include <string>

#include "ulk_hostkit/description.h"

namespace ulk_hostkit {

/// The JSON form of module.
nlohmann::json ModuleToJson(const ModuleInfo& module);

/// Reads what ModuleToJson wrote. False with a message when json is not such a form.
bool ModuleFromJson(const nlohmann::json& json, ModuleInfo* module, std::string* error);

/// One line of JSON text (invalid UTF-8 in a plug-in's texts replaced, never thrown about).
std::string JsonLine(const nlohmann::json& json);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_DESCRIPTION_JSON_H
