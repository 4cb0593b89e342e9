// The image-file module's side of image_io.h (see there for the contract).
#ifndef ULK_IMAGEIO_IMAGE_FILE_H
#define ULK_IMAGEIO_IMAGE_FILE_H

#include <string>

#include "ulk_tools/frame.h"
#include "ulk_tools/image_io.h"

namespace ulk_imageio {

/// Reads the image at path into frame, 16-bit when maxBits allows and the file has more than
/// 8 bits per sample; depth (may be null) says what the file held.
bool ReadImage(const std::string& path, int maxBits, ulk_tools::Frame* frame,
               ulk_tools::ImageFileDepth* depth, std::string* error);
/// The bytes of frame as a file of the format path's extension names.
bool EncodeImage(const std::string& path, const ulk_tools::Frame& frame, std::string* bytes,
                 std::string* error);
/// Bits per sample path's format keeps of a 16-bit frame (16 or 8); 0: no writer.
int WriteBits(const std::string& path);

}  // namespace ulk_imageio

#endif  // ULK_IMAGEIO_IMAGE_FILE_H
