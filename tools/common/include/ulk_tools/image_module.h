// The image-file module: everything that needs OpenImageIO, in a shared module of its own
// (ulk-imageio.so) that the tools open on first use.
//
// OpenImageIO brings some 260 shared libraries; loading them costs a third of a second at
// start-up, which a raw-stream render or --help never needs. So image files and numbered
// sequences live in the module, and image_io.h and sequence.h forward to it. The module is
// looked for at "../<libdir>/ulk/ulk-imageio.so" from the running program's own folder
// (/proc/self/exe), which holds for the installed tools and for the build tree alike; a test
// program names it with SetImageModulePath. The table below is the module's whole interface;
// both sides are built from this tree with one compiler, so it passes C++ types.
#ifndef ULK_TOOLS_IMAGE_MODULE_H
#define ULK_TOOLS_IMAGE_MODULE_H

#include <string>
#include <vector>

#include "ulk_tools/frame.h"
#include "ulk_tools/image_io.h"
#include "ulk_tools/sequence.h"

namespace ulk_tools {

/// Raised whenever the table below changes, so that a stale module is refused.
constexpr int kImageModuleVersion = 4;

/// What the module does; see image_io.h and sequence.h for each function's contract.
struct ImageModuleApi {
    int version;  ///< kImageModuleVersion of the module's build
    /// Frames of more than 8 bits only when maxBits allows; depth may be null.
    bool (*readImage)(const std::string& path, int maxBits, Frame* frame, ImageFileDepth* depth,
                      std::string* error);
    /// Encodes frame in the format path's extension names. The file itself is written by the
    /// program (hostkit's atomic writer), whose list of temporary files its signal clean-up
    /// removes: the module's own copy of that list would be invisible to it.
    bool (*encodeImage)(const std::string& path, const Frame& frame, std::string* bytes,
                        std::string* error);
    int (*writeBits)(const std::string& path);
    /// False with an empty error when name has no placeholder, with a message when it is
    /// misspelt.
    bool (*parseSequence)(const std::string& name, SequencePattern* pattern, std::string* error);
    std::string (*framePath)(const SequencePattern& pattern, int frame);
    std::vector<int> (*listFrames)(const SequencePattern& pattern);
};

/// Uses the module at path instead of looking for it; call before the first image call.
void SetImageModulePath(const std::string& path);

/// The module's table, loaded on the first call (thread-safe). Null, with a message naming
/// the module and the reason, when it cannot be loaded.
const ImageModuleApi* ImageModule(std::string* error);

}  // namespace ulk_tools

/// The module's one entry point.
extern "C" const ulk_tools::ImageModuleApi* ulk_image_module();

#endif  // ULK_TOOLS_IMAGE_MODULE_H
