// The tools read and write hostkit's key files (ulk_hostkit/key_file.h).
#ifndef ULK_TOOLS_KEY_FILE_H
#define ULK_TOOLS_KEY_FILE_H

#include "ulk_hostkit/key_file.h"

namespace ulk_tools {

using ulk_hostkit::FormatKeyText;
using ulk_hostkit::KeyLine;
using ulk_hostkit::ParseKeyText;
using ulk_hostkit::ReadKeyFile;
using ulk_hostkit::WriteKeyFile;

}  // namespace ulk_tools

#endif  // ULK_TOOLS_KEY_FILE_H
