// Reading and writing image files through OpenImageIO, as RGBA frames of 8 or 16 bits.
//
// Any format OpenImageIO reads can be read (PNG, JPEG, TIFF, OpenEXR, DPX, ...); the first
// subimage's data window becomes the frame. Grey is spread over R, G and B and a missing alpha
// reads as opaque. ReadImage makes 8-bit frames; ReadDeepImage keeps samples of more than 8
// bits (16-bit, 10-bit, half, float) as a 16-bit frame. Frames hold integers, so half and
// float samples are clipped to 0..1 before they are converted (an OpenEXR value of 3.0 reads
// as 1.0). Alpha is kept straight: pixel values pass through unchanged, never premultiplied or
// divided. Writing picks the format by the file's extension, keeps 16 bits where the format
// holds them (PNG, TIFF, OpenEXR as float, ...) and drops alpha where it has none (JPEG, ...). Every failure comes back as a one-line message
// naming the file; nothing is thrown and a corrupt file is a message, not a crash.
// Safe to call from several threads on different files.
#ifndef ULK_TOOLS_IMAGE_IO_H
#define ULK_TOOLS_IMAGE_IO_H

#include <string>

#include "ulk_tools/frame.h"

namespace ulk_tools {

/// What an image file's samples were before they became a frame's.
struct ImageFileDepth {
    int bits = 8;       ///< bits per sample in the file (8, 16, 32, ...)
    bool real = false;  ///< floating point (half or float): clipped to 0..1 when read
};

/// Reads the image at path into frame as 8 bits. False with "PATH: reason" on failure (frame
/// then empty).
bool ReadImage(const std::string& path, Frame* frame, std::string* error);

/// Reads as ReadImage, but into a 16-bit frame when the file has more than 8 bits per sample;
/// depth (may be null) says what the file held.
bool ReadDeepImage(const std::string& path, Frame* frame, ImageFileDepth* depth,
                   std::string* error);

/// Writes frame to path in the format its extension names, through a temporary file renamed
/// when complete. False with "PATH: reason" on failure; nothing is left under either name.
bool WriteImage(const std::string& path, const Frame& frame, std::string* error);

/// True when OpenImageIO has a writer for path's extension.
bool CanWriteImage(const std::string& path);

/// Bits per sample the format of path's extension keeps of a 16-bit frame: 16, or 8 for
/// formats of 8-bit samples (JPEG, GIF, ...); 0 when no writer takes the name.
int ImageWriteBits(const std::string& path);

}  // namespace ulk_tools

#endif  // ULK_TOOLS_IMAGE_IO_H
