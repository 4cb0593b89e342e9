// A host's picture as hostkit sees it: memory the host owns, described by size, row stride
// and pixel layout, and the conversions between layouts.
//
// Layouts are the library's format codes with a bit depth: the interleaved RGB family
// (RGBA, BGRA, ARGB, ABGR, RGB, BGR) at 8 or 16 bits per sample (16-bit samples in the
// machine's byte order, 0..65535), and the packed 4:2:2 formats UYVY and YUYV at 8 bits
// (even widths; BT.601 studio range, as MLT and GStreamer carry them). Alpha is straight.
// A HostFrame never owns its pixels; an OwnedFrame is a HostFrame with a buffer of its own.
#ifndef ULK_HOSTKIT_HOST_FRAME_H
#define ULK_HOSTKIT_HOST_FRAME_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ulk/ulk.h"

namespace ulk_hostkit {

/// A pixel layout: a format code and bits per sample.
struct PixelFormat {
    ulkImgFormat code = kImgFormatRGBA;
    int bitDepth = 8;  ///< 8 or 16 (16 only for the RGB family)
    bool operator==(const PixelFormat& other) const {
        return code == other.code && bitDepth == other.bitDepth;
    }
    bool operator!=(const PixelFormat& other) const { return !(*this == other); }
};

/// True for the layouts hostkit reads, writes and converts (see the note above).
bool IsSupportedFormat(const PixelFormat& format);
/// "RGBA8", "BGR16", "UYVY8", ...
std::string FormatName(const PixelFormat& format);
/// Bytes of one pixel (for 4:2:2, of a pair of pixels divided by two: 2).
size_t BytesPerPixel(const PixelFormat& format);

/// A view of host memory.
struct HostFrame {
    void* data = nullptr;  ///< first byte of row 0 (the top row)
    int width = 0;
    int height = 0;
    size_t rowBytes = 0;  ///< bytes from one row to the next, at least width x BytesPerPixel
    PixelFormat format;

    /// Checks the view: supported layout, positive size, even width for 4:2:2, row stride
    /// large enough. False with a message saying what is wrong.
    bool Check(std::string* error) const;
};

/// A frame with memory of its own (tight rows unless rowBytes is given).
class OwnedFrame {
  public:
    OwnedFrame() = default;
    /// Makes the buffer for width x height in format, every byte 0. False for an impossible
    /// size (or memory exhausted).
    bool Allocate(int width, int height, PixelFormat format, size_t rowBytes = 0);
    /// The view of the buffer (data null when not allocated).
    const HostFrame& View() const { return mView; }
    HostFrame& View() { return mView; }

  private:
    std::vector<uint8_t> mPixels;
    HostFrame mView;
};

/// Copies source into destination, converting the layout (channel order, bit depth with
/// rounding, RGB <-> 4:2:2 with BT.601); sizes must match. False with a message otherwise.
/// Safe to call from several threads on different frames.
bool ConvertFrame(const HostFrame& source, const HostFrame& destination, std::string* error);

/// True when converting from one layout to the other loses information (fewer bits, no
/// alpha, chroma subsampling, RGB <-> YUV).
bool ConversionLoses(const PixelFormat& from, const PixelFormat& to);

}  // namespace ulk_hostkit

#endif  // ULK_HOSTKIT_HOST_FRAME_H
