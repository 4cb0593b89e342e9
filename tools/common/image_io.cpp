// image_io.h and sequence.h, forwarded to the image-file module (image_module.h).
#include "ulk_tools/image_io.h"

#include "ulk_hostkit/atomic_file.h"
#include "ulk_tools/image_module.h"
#include "ulk_tools/sequence.h"

namespace ulk_tools {

namespace {

// Gets the loaded image-file module; when it cannot be loaded, the frame is cleared and the load
// message gets the path in front of it.
bool Read(const std::string& path, int maxBits, Frame* frame, ImageFileDepth* depth,
          std::string* error) {
    const ImageModuleApi* api = ImageModule(error);
    if (api) return api->readImage(path, maxBits, frame, depth, error);
    frame->Clear();
    *error = path + ": " + *error;
    return false;
}

}  // namespace

bool ReadImage(const std::string& path, Frame* frame, std::string* error) {
    // Capped at 8 bits, so deeper files come back as 8-bit frames, and their depth is not
    // reported.
    return Read(path, 8, frame, nullptr, error);
}

bool ReadDeepImage(const std::string& path, Frame* frame, ImageFileDepth* depth,
                   std::string* error) {
    return Read(path, 16, frame, depth, error);
}

bool WriteImage(const std::string& path, const Frame& frame, std::string* error) {
    const ImageModuleApi* api = ImageModule(error);
    std::string bytes;
    // The file is written atomically only after encoding into memory succeeds, so a failed encode
    // leaves any existing file untouched.
    if (api) return api->encodeImage(path, frame, &bytes, error) &&
                    ulk_hostkit::WriteFileAtomically(path, bytes, error);
    *error = path + ": " + *error;
    return false;
}

bool CanWriteImage(const std::string& path) {
    // ImageWriteBits gives 0 both when the module is missing and when no writer takes the
    // extension.
    return ImageWriteBits(path) > 0;
}

int ImageWriteBits(const std::string& path) {
    const ImageModuleApi* api = ImageModule(nullptr);
    return api ? api->writeBits(path) : 0;
}

bool IsSequencePattern(const std::string& name) {
    SequencePattern pattern;
    std::string error;
    return ParseSequencePattern(name, &pattern, &error);
}

bool ParseSequencePattern(const std::string& name, SequencePattern* pattern, std::string* error) {
    const ImageModuleApi* api = ImageModule(error);
    if (!api) return false;
    if (api->parseSequence(name, pattern, error)) return true;
    // The module clears the message and only fills it for a malformed placeholder, so an empty one
    // means the name has no placeholder at all.
    if (error->empty()) *error = name + ": no frame number placeholder ('####' or '%04d')";
    return false;
}

std::string SequenceFramePath(const SequencePattern& pattern, int frame) {
    const ImageModuleApi* api = ImageModule(nullptr);
    // Without the module, the pattern's format comes back unchanged.
    return api ? api->framePath(pattern, frame) : pattern.format;
}

std::string SequenceFramePath(const std::string& name, int frame) {
    SequencePattern pattern;
    std::string error;
    // A name that is not a pattern is returned as given, for every frame number.
    return ParseSequencePattern(name, &pattern, &error) ? SequenceFramePath(pattern, frame) : name;
}

std::vector<int> ListSequenceFrames(const SequencePattern& pattern) {
    const ImageModuleApi* api = ImageModule(nullptr);
    return api ? api->listFrames(pattern) : std::vector<int>();
}

}  // namespace ulk_tools
