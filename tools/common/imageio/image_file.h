// The image-file module's side of image_io.h (see there for the contract).
#ifndef ULK_IMAGEIO_IMAGE_FILE_H
#define ULK_IMAGEIO_IMAGE_FILE_H

#include <string>

#include "ulk_tools/frame.h"

namespace ulk_imageio {

/// Reads the image at path into frame.
bool ReadImage(const std::string& path, ulk_tools::Frame* frame, std::string* error);
/// The bytes of frame as a file of the format path's extension names.
bool EncodeImage(const std::string& path, const ulk_tools::Frame& frame, std::string* bytes,
                 std::string* error);
/// True when OpenImageIO has a writer for path's extension.
bool CanWriteImage(const std::string& path);

}  // namespace ulk_imageio

#endif  // ULK_IMAGEIO_IMAGE_FILE_H
