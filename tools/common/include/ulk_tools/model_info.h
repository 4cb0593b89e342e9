// ulk-info's report of what modules offer, as text or JSON, from hostkit's descriptions
// (ulk_hostkit/description.h); the tests read the JSON back.
#ifndef ULK_TOOLS_MODEL_INFO_H
#define ULK_TOOLS_MODEL_INFO_H

#include <string>
#include <vector>

#include "ulk_hostkit/description.h"

namespace ulk_tools {

using ulk_hostkit::FormatInfo;
using ulk_hostkit::ModelInfo;
using ulk_hostkit::ModuleInfo;
using ulk_hostkit::ParameterInfo;
using ulk_hostkit::PortInfo;

/// Human-readable description of modules.
std::string ModulesAsText(const std::vector<ModuleInfo>& modules);

/// {"modules": [...]} with every field ulk-info reports, indented.
std::string ModulesAsJson(const std::vector<ModuleInfo>& modules);

}  // namespace ulk_tools

#endif  // ULK_TOOLS_MODEL_INFO_H
