/*
 * Holds the pixel-layout facts the runner relies on: which ulkImgFormat codes are RGB-family or
 * packed 4:2:2, where each channel sits in an RGB layout, bytes per pixel and display names. It
 * also checks a caller's frame before use, allocates zero-filled frames that own their pixels, and
 * decides whether converting between two layouts drops information.
 */
#include "ulk_hostkit/host_frame.h"

#include <limits>
#include <new>

#include "pixel_layout.h"

namespace ulk_hostkit {

bool IsRgbFamily(ulkImgFormat code) {
    // Relies on the six RGB-family codes, RGB through BGRA, being contiguous values.
    return code >= kImgFormatRGB && code <= kImgFormatBGRA;
}

bool IsPacked422(ulkImgFormat code) {
    return code == kImgFormatUYVY || code == kImgFormatYUYV;
}

// Returns red, green, blue and alpha sample positions plus the sample count; -1 means no alpha.
// For example, ARGB has alpha at 0 and red at 1 in 4 samples. RGBA and every non-RGB code fall to
// the default.
RgbLayout LayoutOf(ulkImgFormat code) {
    switch (code) {
        case kImgFormatRGB:
            return {0, 1, 2, -1, 3};
        case kImgFormatBGR:
            return {2, 1, 0, -1, 3};
        case kImgFormatABGR:
            return {3, 2, 1, 0, 4};
        case kImgFormatARGB:
            return {1, 2, 3, 0, 4};
        case kImgFormatBGRA:
            return {2, 1, 0, 3, 4};
        default:
            return {0, 1, 2, 3, 4};
    }
}

bool IsSupportedFormat(const PixelFormat& format) {
    if (IsRgbFamily(format.code)) return format.bitDepth == 8 || format.bitDepth == 16;
    return IsPacked422(format.code) && format.bitDepth == 8;
}

std::string FormatName(const PixelFormat& format) {
    static const char* const kNames[] = {"Any",  "RGB", "RGBA",   "BGR",  "ABGR", "ARGB",
                                         "BGRA", "YUV", "YUV422", "YUYV", "UYVY"};
    const int code = static_cast<int>(format.code);
    // Codes past UYVY are shown as "format 12/8"; named ones join name and depth, such as
    // "RGBA16".
    const std::string name =
        code >= 0 && code <= kImgFormatUYVY ? kNames[code] : "format " + std::to_string(code) + "/";
    return name + std::to_string(format.bitDepth);
}

// Packed 4:2:2 uses 2 bytes per pixel. RGB layouts use samples times 1 or 2 bytes, so RGBA16 is 8
// and BGR8 is 3; any other code gives 0.
size_t BytesPerPixel(const PixelFormat& format) {
    if (IsPacked422(format.code)) return 2;
    if (!IsRgbFamily(format.code)) return 0;
    return static_cast<size_t>(LayoutOf(format.code).samples) * (format.bitDepth == 16 ? 2 : 1);
}

bool HostFrame::Check(std::string* error) const {
    // The layout is checked first, so BytesPerPixel is non-zero when the stride is tested below.
    if (!IsSupportedFormat(format)) {
        *error = "pixel layout " + FormatName(format) + " is not one hostkit handles";
        return false;
    }
    if (!data || width < 1 || height < 1) {
        *error = "the frame has no pixels (" + std::to_string(width) + "x" +
                 std::to_string(height) + ")";
        return false;
    }
    // In 4:2:2 two neighbouring pixels share one chroma pair, so rows hold whole pairs.
    if (IsPacked422(format.code) && width % 2 != 0) {
        *error = FormatName(format) + " frames need an even width, not " + std::to_string(width);
        return false;
    }
    const size_t tight = static_cast<size_t>(width) * BytesPerPixel(format);
    // RGB8 at width 100 is 300 bytes tight: a stride of 320 passes and 299 fails. The INT_MAX cap
    // matches the int stride given to ulkImage.
    if (rowBytes < tight || rowBytes > static_cast<size_t>(std::numeric_limits<int>::max())) {
        *error = "row stride " + std::to_string(rowBytes) + " does not fit rows of " +
                 std::to_string(tight) + " bytes";
        return false;
    }
    return true;
}

bool OwnedFrame::Allocate(int width, int height, PixelFormat format, size_t rowBytes) {
    // Cleared first, so any failure below leaves an empty view and no pixels.
    mView = HostFrame();
    mPixels.clear();
    if (width < 1 || height < 1 || !IsSupportedFormat(format)) return false;
    const size_t tight = static_cast<size_t>(width) * BytesPerPixel(format);
    // A stride of 0 means tightly packed rows.
    if (rowBytes == 0) rowBytes = tight;
    // The division test rejects sizes where height times rowBytes would overflow size_t.
    if (rowBytes < tight || rowBytes > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        static_cast<size_t>(height) > std::numeric_limits<size_t>::max() / rowBytes)
        return false;
    try {
        mPixels.assign(rowBytes * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The view points into mPixels and stays valid until the next Allocate or destruction.
    mView = HostFrame{mPixels.data(), width, height, rowBytes, format};
    return true;
}

// RGBA8 to RGB8 loses alpha, RGB16 to RGB8 loses depth, and RGB8 to UYVY8 loses by changing
// family. RGB8 to RGBA16 loses nothing.
bool ConversionLoses(const PixelFormat& from, const PixelFormat& to) {
    if (from == to) return false;
    if (IsPacked422(from.code) != IsPacked422(to.code)) return true;
    if (IsPacked422(from.code)) return false;  // UYVY <-> YUYV only moves bytes
    if (to.bitDepth < from.bitDepth) return true;
    return LayoutOf(from.code).a >= 0 && LayoutOf(to.code).a < 0;
}

}  // namespace ulk_hostkit
