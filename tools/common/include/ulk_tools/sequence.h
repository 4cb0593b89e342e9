// Numbered image sequences: a file name with a placeholder for the frame number.
//
// A run of '#' is replaced by the frame number padded with zeros to the run's length
// ("shot.####.exr", frame 7 -> "shot.0007.exr"); '@' works the same way. A printf-style
// "%d" or "%0Nd" is replaced likewise ("%04d" pads to 4, "%d" does not pad); "%%" stands for
// a literal '%'. Only the first placeholder in the file name counts and the folder is taken
// literally. Numbers wider than the padding are written in full, negative ones as printf
// writes them ("%03d" of -4 is "-04"). Parsing, naming and folder scans are OpenImageIO's
// (Filesystem::parse_pattern, enumerate_file_sequence, scan_for_matching_filenames), reached
// through the image-file module (image_module.h).
#ifndef ULK_TOOLS_SEQUENCE_H
#define ULK_TOOLS_SEQUENCE_H

#include <string>
#include <vector>

namespace ulk_tools {

/// A parsed sequence name.
struct SequencePattern {
    std::string format;  ///< printf form with one "%0Nd", folder included ("out/s.%04d.png")
};

/// True when name holds a frame-number placeholder ('#' or '@' run, "%d" or "%0Nd").
bool IsSequencePattern(const std::string& name);

/// Parses name. False when it has no placeholder or a misspelt one; error then says why.
bool ParseSequencePattern(const std::string& name, SequencePattern* pattern, std::string* error);

/// The file name of frame in pattern.
std::string SequenceFramePath(const SequencePattern& pattern, int frame);

/// The file name of frame in name; name itself when it is not a pattern.
std::string SequenceFramePath(const std::string& name, int frame);

/// Frame numbers of the files in pattern's folder that match it, ascending. A padded pattern
/// matches exactly its number of digits, or more when the number needs them.
std::vector<int> ListSequenceFrames(const SequencePattern& pattern);

}  // namespace ulk_tools

#endif  // ULK_TOOLS_SEQUENCE_H
