// Writing a file so that it is either complete or absent under its final name, and reading
// one whole.
//
// A regular file (or a new one) is written first to a temporary name in the same folder, so
// the final rename stays on one file system and is atomic, and renamed over the final name
// once it is complete; a symbolic link is followed, so the link stays and its target is
// replaced. A device or FIFO is written directly (it cannot be replaced). A failed write
// removes the temporary file; a previous file of the final name stays untouched.
#ifndef ULK_HOSTKIT_ATOMIC_FILE_H
#define ULK_HOSTKIT_ATOMIC_FILE_H

#include <string>

namespace ulk_hostkit {

/// A temporary name beside path that keeps its extension (".out.ulk-tmp-<pid>.png" for
/// "out.png"), so writers that choose a format by extension still see the right one.
std::string TemporaryPathFor(const std::string& path);

/// Renames temporary over path. On failure the temporary file is removed and error says why.
bool CommitTemporary(const std::string& temporary, const std::string& path, std::string* error);

/// Writes contents to path (see above). False with "PATH: reason" on failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error);

/// Reads the whole file at path into contents. False with "PATH: reason" on failure (a path
/// that is not a regular file or a FIFO included).
bool ReadWholeFile(const std::string& path, std::string* contents, std::string* error);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_ATOMIC_FILE_H
