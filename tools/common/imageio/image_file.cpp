#include "image_file.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imagebufalgo.h>
#include <OpenImageIO/imageio.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "ulk_hostkit/atomic_file.h"

namespace ulk_imageio {

using ulk_tools::Frame;
using ulk_tools::ImageFileDepth;
using ulk_tools::kMaxFrameSide;
using ulk_tools::SizeText;

namespace {

// OpenImageIO messages may span lines; the tools print one line per error.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string Failure(const std::string& path, const std::string& what, const std::string& detail) {
    const std::string reason = OneLine(detail);
    return path + ": " + what + (reason.empty() ? "" : " (" + reason + ")");
}

// Reads the whole input file: a regular file or a FIFO, never a folder or a device.
bool ReadInputFile(const std::string& path, std::string* bytes, std::string* error) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        *error = path + ": is a folder, not an image file";
        return false;
    }
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        *error = path + ": not a regular file";
        return false;
    }
    if (ulk_hostkit::ReadWholeFile(path, bytes, error)) return true;
    *error = Failure(path, "cannot read image", error->substr(path.size() + 2));
    return false;
}

// Refuses what the tools cannot hold as a frame, before anything is allocated.
bool CheckHeader(const std::string& path, const OIIO::ImageSpec& header, std::string* error) {
    if (header.deep) {
        *error = path + ": deep images are not supported";
        return false;
    }
    if (header.depth > 1) {
        *error = path + ": volume images are not supported";
        return false;
    }
    if (header.nchannels < 1) {
        *error = path + ": image has no channels";
        return false;
    }
    if (header.width < 1 || header.height < 1 || header.width > kMaxFrameSide ||
        header.height > kMaxFrameSide || header.nchannels > 64) {
        *error = path + ": unsupported image size " + SizeText(header.width, header.height) +
                 " with " + std::to_string(header.nchannels) + " channels";
        return false;
    }
    // A corrupt header can claim any size; refuse what no real frame needs before allocating.
    if (static_cast<uint64_t>(header.width) * header.height * header.nchannels >
        (uint64_t{1} << 31)) {
        *error = path + ": image too large (" + SizeText(header.width, header.height) + " with " +
                 std::to_string(header.nchannels) + " channels)";
        return false;
    }
    return true;
}

// A reader of the file's bytes in memory, chosen by the file's extension, or by the bytes
// when that fails; null with a message when none takes them.
std::unique_ptr<OIIO::ImageInput> OpenInput(const std::string& path,
                                            OIIO::Filesystem::IOMemReader* memory,
                                            std::string* error) {
    // Ask readers (PNG, TIFF) to hand over alpha as stored instead of premultiplying it.
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    // OpenImageIO checks the named file itself even when given the bytes, so it gets a name
    // that can never be opened (below /dev/null) with the file's extension.
    const std::string unopenable = "/dev/null/input" + OIIO::Filesystem::extension(path);
    auto input = OIIO::ImageInput::create(unopenable, false, &config, memory);
    OIIO::ImageSpec opened;
    if (input && (!input->set_ioproxy(memory) || !input->open(path, opened, config))) {
        *error = Failure(path, "cannot read image", input->geterror());
        return nullptr;
    }
    if (!input) *error = Failure(path, "cannot read image", OIIO::geterror());
    return input;
}

// The file's channels as RGBA into frame: colour from the first three channels (or the one
// grey channel), alpha from the channel the reader names as alpha, or the second of two
// channels, else opaque.
bool ToRgba(const std::string& path, const OIIO::ImageBuf& file, Frame* frame, std::string* error) {
    const OIIO::ImageSpec& header = file.spec();
    const int channels = header.nchannels;
    int alpha = header.alpha_channel;
    if (alpha < 0 && channels == 2) alpha = 1;
    if (alpha >= channels) alpha = -1;
    const bool grey = channels < 3 || (alpha >= 0 && alpha < 3);
    const int order[4] = {0, grey ? 0 : 1, grey ? 0 : 2, alpha};
    const float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const int bits = header.format == OIIO::TypeDesc::UINT16 ? 16 : 8;
    if (!frame->Allocate(header.width, header.height, bits)) {
        *error = path + ": out of memory for " + SizeText(header.width, header.height);
        return false;
    }
    const OIIO::ImageBuf rgba = OIIO::ImageBufAlgo::channels(file, 4, order, values, {}, false, 1);
    if (rgba.has_error() || !rgba.get_pixels(OIIO::ROI::All(), header.format, frame->Data())) {
        *error = Failure(path, "cannot convert pixels", rgba.geterror());
        return false;
    }
    return true;
}

bool ReadImageUnguarded(const std::string& path, int maxBits, Frame* frame, ImageFileDepth* depth,
                        std::string* error) {
    // The file is read once, whole, and decoded from memory: a FIFO works, and readers that
    // open a file twice (to guess its format, then to decode it) never see it change.
    std::string bytes;
    if (!ReadInputFile(path, &bytes, error)) return false;
    OIIO::Filesystem::IOMemReader memory(bytes.data(), bytes.size());
    const auto input = OpenInput(path, &memory, error);
    if (!input) return false;
    // The size, channels and types of the first subimage; its metadata is not needed.
    const OIIO::ImageSpec header = input->spec_dimensions(0);
    if (!CheckHeader(path, header, error)) return false;
    depth->bits = static_cast<int>(header.format.size()) * 8;
    depth->real = header.format.is_floating_point();
    // Frames hold integers: floating-point samples are clipped to 0..1 by the conversion.
    const OIIO::TypeDesc type =
        maxBits > 8 && depth->bits > 8 ? OIIO::TypeDesc::UINT16 : OIIO::TypeDesc::UINT8;
    OIIO::ImageBuf file(OIIO::ImageSpec(header.width, header.height, header.nchannels, type));
    file.specmod().alpha_channel = header.alpha_channel;
    // A decoder that only warns about damaged data (a cut JPEG, its missing part grey) still
    // records the warning: that is a failure too.
    if (!input->read_image(0, 0, 0, header.nchannels, type, file.localpixels()) ||
        input->has_error()) {
        *error = Failure(path, "cannot read pixels", input->geterror());
        return false;
    }
    return ToRgba(path, file, frame, error);
}

// A writer for path that has opened memory for frame in samples of type. A 16-bit frame is
// asked for as 16-bit integers, and a format that turns those into half floats (OpenEXR)
// gets full floats instead, which hold every 16-bit value exactly.
std::unique_ptr<OIIO::ImageOutput> OpenOutput(const std::string& path, const Frame& frame,
                                              OIIO::TypeDesc type,
                                              OIIO::Filesystem::IOVecOutput* memory,
                                              std::string* error) {
    auto output = OIIO::ImageOutput::create(path);
    if (!output) {
        *error = Failure(path, "no image writer for this file name", OIIO::geterror());
        return nullptr;
    }
    if (!output->supports("ioproxy")) {
        *error = path + ": " + output->format_name() +
                 " files cannot be written safely here (its writer reports no write errors)";
        return nullptr;
    }
    // Formats without alpha take the first three samples of each pixel, by stride.
    const int channels = output->supports("alpha") ? 4 : 3;
    OIIO::ImageSpec layout(frame.Width(), frame.Height(), channels, type);
    layout.attribute("oiio:UnassociatedAlpha", 1);
    if (channels == 3) layout.alpha_channel = -1;
    output->set_ioproxy(memory);
    if (!output->open(path, layout)) {
        *error = Failure(path, "cannot encode image", output->geterror());
        return nullptr;
    }
    if (type == OIIO::TypeDesc::UINT16 && output->spec().format == OIIO::TypeDesc::HALF) {
        output->close();
        memory->buffer().clear();
        memory->seek(0);
        return OpenOutput(path, frame, OIIO::TypeDesc::FLOAT, memory, error);
    }
    return output;
}

// Encodes frame in the format path's extension names, into memory: every byte of the file
// is then written by one helper that checks every write (OpenImageIO's file writers let some
// failures pass, such as a full disk under PNG).
bool EncodeToMemory(const std::string& path, const Frame& frame, std::vector<unsigned char>* bytes,
                    std::string* error) {
    const OIIO::TypeDesc samples =
        frame.Bits() == 16 ? OIIO::TypeDesc::UINT16 : OIIO::TypeDesc::UINT8;
    OIIO::Filesystem::IOVecOutput memory(*bytes);
    const auto output = OpenOutput(path, frame, samples, &memory, error);
    if (!output) return false;
    bool ok =
        output->write_image(samples, frame.Data(), static_cast<OIIO::stride_t>(frame.PixelBytes()),
                            static_cast<OIIO::stride_t>(frame.RowBytes()));
    std::string detail = ok ? "" : output->geterror();
    // close() finishes the file (EXR and TIFF write their tables there); it can fail too.
    if (!output->close() && ok) {
        ok = false;
        detail = output->geterror();
    }
    if (!ok) *error = Failure(path, "cannot encode image", detail);
    return ok;
}

bool EncodeImageUnguarded(const std::string& path, const Frame& frame, std::string* bytes,
                          std::string* error) {
    if (frame.Empty()) {
        *error = path + ": nothing to write (empty frame)";
        return false;
    }
    std::vector<unsigned char> encoded;
    if (!EncodeToMemory(path, frame, &encoded, error)) return false;
    bytes->assign(encoded.begin(), encoded.end());
    return true;
}

// The bits per sample path's format keeps of a 16-bit frame, found by encoding one pixel.
int WriteBitsUnguarded(const std::string& path) {
    Frame pixel;
    pixel.Allocate(1, 1, 16);
    std::vector<unsigned char> bytes;
    OIIO::Filesystem::IOVecOutput memory(bytes);
    std::string error;
    const auto output = OpenOutput(path, pixel, OIIO::TypeDesc::UINT16, &memory, &error);
    if (!output) return 0;
    const int bits = output->spec().format.size() > 1 ? 16 : 8;
    output->write_image(OIIO::TypeDesc::UINT16, pixel.Data(), 8);
    output->close();
    return bits;
}

}  // namespace

bool ReadImage(const std::string& path, int maxBits, Frame* frame, ImageFileDepth* depth,
               std::string* error) {
    frame->Clear();
    ImageFileDepth ignored;
    try {
        if (ReadImageUnguarded(path, maxBits, frame, depth ? depth : &ignored, error)) return true;
    } catch (const std::exception& e) {
        *error = Failure(path, "cannot read image", e.what());
    } catch (...) {
        *error = path + ": cannot read image";
    }
    frame->Clear();
    return false;
}

bool EncodeImage(const std::string& path, const Frame& frame, std::string* bytes,
                 std::string* error) {
    try {
        return EncodeImageUnguarded(path, frame, bytes, error);
    } catch (const std::exception& e) {
        *error = Failure(path, "cannot write image", e.what());
    } catch (...) {
        *error = path + ": cannot write image";
    }
    return false;
}

int WriteBits(const std::string& path) {
    try {
        return WriteBitsUnguarded(path);
    } catch (...) {
        return 0;
    }
}

}  // namespace ulk_imageio
