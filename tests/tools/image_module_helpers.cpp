// The tests' program lives outside the tools' folders: tell it where the image-file module is
// before any test reads or writes an image.
#include "ulk_tools/image_module.h"

namespace {

const bool gModulePathSet = [] {
    ulk_tools::SetImageModulePath(ULK_IMAGEIO_PATH);
    return true;
}();

}  // namespace
