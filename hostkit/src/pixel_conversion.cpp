// ConvertFrame: row by row, with exact integer paths inside the RGB family and a real-valued
// path through BT.601 studio-range YUV for the packed 4:2:2 layouts.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pixel_layout.h"
#include "ulk_hostkit/host_frame.h"

namespace ulk_hostkit {

namespace {

// ---------------------------------------------------------------- RGB family, integers

// Bit shift of the byte at position (0 to 3) inside a 32-bit word loaded from memory.
constexpr int ByteShift(int position) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return 8 * (3 - position);
#else
    return 8 * position;
#endif
}

// Moves byte i of each of count four-byte pixels to byte to(i). A word at a time, so that
// with to() known at compile time the loop is a few shifts and masks the compiler can
// vectorise.
template <typename To>
void SwizzleRow(const uint8_t* src, uint8_t* dst, int count, To to) {
    for (int x = 0; x < count; ++x, src += 4, dst += 4) {
        uint32_t in;
        std::memcpy(&in, src, 4);
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) out |= ((in >> ByteShift(i)) & 0xffu) << ByteShift(to(i));
        std::memcpy(dst, &out, 4);
    }
}

// One row of count four-byte pixels, byte i of each going to byte to[i]: a plain copy when
// nothing moves, a compiled shuffle for the usual orders (RGBA to and from BGRA, ARGB, ABGR).
void CopyPixelRow(const uint8_t* src, uint8_t* dst, int count, const int to[4]) {
    const int code = to[0] | to[1] << 2 | to[2] << 4 | to[3] << 6;
    switch (code) {
        case 0 | 1 << 2 | 2 << 4 | 3 << 6:
            std::memmove(dst, src, static_cast<size_t>(count) * 4);
            return;
        case 2 | 1 << 2 | 0 << 4 | 3 << 6:  // RGBA <-> BGRA
            return SwizzleRow(src, dst, count, [](int i) { return i == 3 ? 3 : 2 - i; });
        case 3 | 2 << 2 | 1 << 4 | 0 << 6:  // RGBA <-> ABGR
            return SwizzleRow(src, dst, count, [](int i) { return 3 - i; });
        case 1 | 2 << 2 | 3 << 4 | 0 << 6:  // RGBA -> ARGB
            return SwizzleRow(src, dst, count, [](int i) { return (i + 1) & 3; });
        case 3 | 0 << 2 | 1 << 4 | 2 << 6:  // ARGB -> RGBA
            return SwizzleRow(src, dst, count, [](int i) { return (i + 3) & 3; });
        default:
            return SwizzleRow(src, dst, count, [to](int i) { return to[i]; });
    }
}

uint32_t ReadSample(const uint8_t* pixel, int depth, int index) {
    if (depth == 8) return pixel[index];
    uint16_t v;
    std::memcpy(&v, pixel + 2 * index, 2);
    return v;
}

void WriteSample(uint8_t* pixel, int depth, int index, uint32_t v) {
    if (depth == 8) {
        pixel[index] = static_cast<uint8_t>(v);
        return;
    }
    const uint16_t narrow = static_cast<uint16_t>(v);
    std::memcpy(pixel + 2 * index, &narrow, 2);
}

// 8 -> 16 bits is exact (v x 257); 16 -> 8 rounds to nearest: (v + 128) / 257 equals
// round(v / 257), since v / 257 never lies exactly halfway.
uint32_t Rescale(uint32_t v, int from, int to) {
    if (from == to) return v;
    return from == 8 ? v * 257u : (v + 128u) / 257u;
}

void ConvertRgbRow(const uint8_t* src, PixelFormat from, uint8_t* dst, PixelFormat to, int width) {
    const RgbLayout in = LayoutOf(from.code);
    const RgbLayout out = LayoutOf(to.code);
    if (from.bitDepth == 8 && to.bitDepth == 8 && in.samples == 4 && out.samples == 4) {
        int moves[4];
        moves[in.r] = out.r, moves[in.g] = out.g, moves[in.b] = out.b, moves[in.a] = out.a;
        return CopyPixelRow(src, dst, width, moves);
    }
    const size_t inStep = BytesPerPixel(from), outStep = BytesPerPixel(to);
    const uint32_t opaque = to.bitDepth == 8 ? 255u : 65535u;
    for (int x = 0; x < width; ++x, src += inStep, dst += outStep) {
        const uint32_t r = ReadSample(src, from.bitDepth, in.r);
        const uint32_t g = ReadSample(src, from.bitDepth, in.g);
        const uint32_t b = ReadSample(src, from.bitDepth, in.b);
        WriteSample(dst, to.bitDepth, out.r, Rescale(r, from.bitDepth, to.bitDepth));
        WriteSample(dst, to.bitDepth, out.g, Rescale(g, from.bitDepth, to.bitDepth));
        WriteSample(dst, to.bitDepth, out.b, Rescale(b, from.bitDepth, to.bitDepth));
        if (out.a < 0) continue;
        const uint32_t a =
            in.a < 0 ? opaque
                     : Rescale(ReadSample(src, from.bitDepth, in.a), from.bitDepth, to.bitDepth);
        WriteSample(dst, to.bitDepth, out.a, a);
    }
}

// ---------------------------------------------------------------- 4:2:2, real numbers

// Byte positions of U, Y0, V, Y1 inside a pair.
struct PairLayout {
    int u, y0, v, y1;
};

PairLayout PairOf(ulkImgFormat code) {
    return code == kImgFormatUYVY ? PairLayout{0, 1, 2, 3} : PairLayout{1, 0, 3, 2};
}

uint8_t Quantise8(double v) {
    return static_cast<uint8_t>(std::floor(std::fmin(std::fmax(v, 0.0), 255.0) + 0.5));
}

// BT.601 (Kr 0.299, Kb 0.114), studio range (Y 16..235, Cb and Cr 16..240), with R, G, B on a
// 0..255 scale. The coefficients are derived, not rounded constants, so that rounding to
// 8 bits is right to the last bit.
constexpr double kKr = 0.299, kKb = 0.114, kKg = 1.0 - kKr - kKb;

void RgbToYuv(const double* rgb, double* y, double* cb, double* cr) {
    const double r = rgb[0] / 255.0, g = rgb[1] / 255.0, b = rgb[2] / 255.0;
    const double luma = kKr * r + kKg * g + kKb * b;
    *y = 16.0 + 219.0 * luma;
    *cb = 128.0 + 224.0 * (b - luma) / (2.0 * (1.0 - kKb));
    *cr = 128.0 + 224.0 * (r - luma) / (2.0 * (1.0 - kKr));
}

void YuvToRgb(double y, double cb, double cr, double* rgb) {
    const double luma = (y - 16.0) / 219.0;
    const double pb = (cb - 128.0) / 224.0, pr = (cr - 128.0) / 224.0;
    const double r = luma + 2.0 * (1.0 - kKr) * pr;
    const double b = luma + 2.0 * (1.0 - kKb) * pb;
    const double g = (luma - kKr * r - kKb * b) / kKg;
    rgb[0] = 255.0 * r, rgb[1] = 255.0 * g, rgb[2] = 255.0 * b;
}

// One row to R, G, B, A on a 0..255 scale (16-bit samples divided by 257).
void DecodeRow(const uint8_t* src, PixelFormat format, int width, double* rgba) {
    if (IsPacked422(format.code)) {
        const PairLayout at = PairOf(format.code);
        for (int x = 0; x < width; x += 2, src += 4, rgba += 8) {
            YuvToRgb(src[at.y0], src[at.u], src[at.v], rgba);
            YuvToRgb(src[at.y1], src[at.u], src[at.v], rgba + 4);
            rgba[3] = rgba[7] = 255.0;
        }
        return;
    }
    const RgbLayout in = LayoutOf(format.code);
    const double scale = format.bitDepth == 8 ? 1.0 : 1.0 / 257.0;
    const size_t step = BytesPerPixel(format);
    for (int x = 0; x < width; ++x, src += step, rgba += 4) {
        rgba[0] = ReadSample(src, format.bitDepth, in.r) * scale;
        rgba[1] = ReadSample(src, format.bitDepth, in.g) * scale;
        rgba[2] = ReadSample(src, format.bitDepth, in.b) * scale;
        rgba[3] = in.a < 0 ? 255.0 : ReadSample(src, format.bitDepth, in.a) * scale;
    }
}

// The inverse of DecodeRow, rounding to nearest; a pair's chroma is the mean of its two
// pixels' chroma.
void EncodeRow(const double* rgba, PixelFormat format, int width, uint8_t* dst) {
    if (IsPacked422(format.code)) {
        const PairLayout at = PairOf(format.code);
        for (int x = 0; x < width; x += 2, dst += 4, rgba += 8) {
            double y0, y1, cb0, cb1, cr0, cr1;
            RgbToYuv(rgba, &y0, &cb0, &cr0);
            RgbToYuv(rgba + 4, &y1, &cb1, &cr1);
            dst[at.y0] = Quantise8(y0);
            dst[at.y1] = Quantise8(y1);
            dst[at.u] = Quantise8((cb0 + cb1) / 2.0);
            dst[at.v] = Quantise8((cr0 + cr1) / 2.0);
        }
        return;
    }
    const RgbLayout out = LayoutOf(format.code);
    const double scale = format.bitDepth == 8 ? 1.0 : 257.0;
    const double top = format.bitDepth == 8 ? 255.0 : 65535.0;
    const size_t step = BytesPerPixel(format);
    const auto quantise = [&](double v) {
        return static_cast<uint32_t>(std::floor(std::fmin(std::fmax(v * scale, 0.0), top) + 0.5));
    };
    for (int x = 0; x < width; ++x, dst += step, rgba += 4) {
        WriteSample(dst, format.bitDepth, out.r, quantise(rgba[0]));
        WriteSample(dst, format.bitDepth, out.g, quantise(rgba[1]));
        WriteSample(dst, format.bitDepth, out.b, quantise(rgba[2]));
        if (out.a >= 0) WriteSample(dst, format.bitDepth, out.a, quantise(rgba[3]));
    }
}

// UYVY <-> YUYV: the bytes of each pair change places.
void ReorderPairs(const uint8_t* src, PixelFormat from, uint8_t* dst, PixelFormat to, int width) {
    const PairLayout in = PairOf(from.code), out = PairOf(to.code);
    for (int x = 0; x < width; x += 2, src += 4, dst += 4) {
        const uint8_t u = src[in.u], y0 = src[in.y0], v = src[in.v], y1 = src[in.y1];
        dst[out.u] = u, dst[out.y0] = y0, dst[out.v] = v, dst[out.y1] = y1;
    }
}

}  // namespace

bool ConvertFrame(const HostFrame& source, const HostFrame& destination, std::string* error) {
    if (!source.Check(error) || !destination.Check(error)) return false;
    if (source.width != destination.width || source.height != destination.height) {
        *error = "cannot convert a " + std::to_string(source.width) + "x" +
                 std::to_string(source.height) + " frame into a " +
                 std::to_string(destination.width) + "x" + std::to_string(destination.height) +
                 " one";
        return false;
    }
    const PixelFormat from = source.format, to = destination.format;
    const bool real = IsPacked422(from.code) != IsPacked422(to.code);
    std::vector<double> row(real ? static_cast<size_t>(source.width) * 4 : 0);
    const size_t tight = static_cast<size_t>(source.width) * BytesPerPixel(from);
    for (int y = 0; y < source.height; ++y) {
        const auto* src = static_cast<const uint8_t*>(source.data) + source.rowBytes * y;
        auto* dst = static_cast<uint8_t*>(destination.data) + destination.rowBytes * y;
        if (from == to) {
            std::memmove(dst, src, tight);
        } else if (real) {
            DecodeRow(src, from, source.width, row.data());
            EncodeRow(row.data(), to, source.width, dst);
        } else if (IsPacked422(from.code)) {
            ReorderPairs(src, from, dst, to, source.width);
        } else {
            ConvertRgbRow(src, from, dst, to, source.width);
        }
    }
    return true;
}

}  // namespace ulk_hostkit
