// The image-file module's side of sequence.h (see there for the spelling).
#ifndef ULK_IMAGEIO_SEQUENCE_FILE_H
#define ULK_IMAGEIO_SEQUENCE_FILE_H

#include <string>
#include <vector>

#include "ulk_tools/sequence.h"

namespace ulk_imageio {

/// False with an empty error when name has no placeholder, with a message when misspelt.
bool ParseSequence(const std::string& name, ulk_tools::SequencePattern* pattern,
                   std::string* error);
/// The file name of frame.
std::string FramePath(const ulk_tools::SequencePattern& pattern, int frame);
/// Frames of the files that match, ascending.
std::vector<int> ListFrames(const ulk_tools::SequencePattern& pattern);

}  // namespace ulk_imageio

#endif  // ULK_IMAGEIO_SEQUENCE_FILE_H
