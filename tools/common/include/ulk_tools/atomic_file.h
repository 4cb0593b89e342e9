// The tools write files as hostkit does: complete or absent under their final name.
#ifndef ULK_TOOLS_ATOMIC_FILE_H
#define ULK_TOOLS_ATOMIC_FILE_H

#include "ulk_hostkit/atomic_file.h"

namespace ulk_tools {

using ulk_hostkit::CommitTemporary;
using ulk_hostkit::ReadWholeFile;
using ulk_hostkit::TemporaryPathFor;
using ulk_hostkit::WriteFileAtomically;

}  // namespace ulk_tools

#endif  // ULK_TOOLS_ATOMIC_FILE_H
