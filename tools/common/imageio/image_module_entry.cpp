// The entry point of ulk-imageio.so: its table of functions (image_module.h).
#include "image_file.h"
#include "sequence_file.h"
#include "ulk_tools/image_module.h"

extern "C" __attribute__((visibility("default"))) const ulk_tools::ImageModuleApi*
ulk_image_module() {
    static const ulk_tools::ImageModuleApi api = {
        ulk_tools::kImageModuleVersion, ulk_imageio::ReadImage,     ulk_imageio::EncodeImage,
        ulk_imageio::WriteBits,         ulk_imageio::ParseSequence, ulk_imageio::FramePath,
        ulk_imageio::ListFrames,
    };
    return &api;
}
