/*
 * Holds a frame's pixels in one byte vector of four channels, with 8 or 16 bits per channel, along
 * with its size, depth and row stride. Allocate and Adopt both begin with Clear. As a result, a
 * failed call leaves an empty 8-bit frame rather than the previous contents.
 */
#include "ulk_tools/frame.h"

#include <cstring>
#include <new>

namespace ulk_tools {

namespace {

bool FitsFrame(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxFrameSide && height <= kMaxFrameSide;
}

}  // namespace

bool Frame::Allocate(int width, int height, int bits) {
    Clear();
    if (!FitsFrame(width, height) || (bits != 8 && bits != 16)) return false;
    // bits / 2 bytes per pixel is four channels of bits / 8 bytes each. For example, 320 wide at
    // 16 bits gives 320 * 8 = 2560 bytes a row.
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bits / 2);
    try {
        mPixels.assign(rowBytes * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    mWidth = width;
    mHeight = height;
    mBits = bits;
    mRowBytes = rowBytes;
    return true;
}

bool Frame::Adopt(int width, int height, std::vector<uint8_t>* pixels) {
    Clear();
    // The adopted buffer must be exactly width * 4 * height bytes, that is 8-bit RGBA. On success
    // the caller's vector is left holding the cleared, empty buffer.
    if (!FitsFrame(width, height) ||
        pixels->size() != static_cast<size_t>(width) * 4 * static_cast<size_t>(height))
        return false;
    mPixels.swap(*pixels);
    mWidth = width;
    mHeight = height;
    mRowBytes = static_cast<size_t>(width) * 4;
    return true;
}

void Frame::Clear() {
    // Swapping with a temporary releases the memory, which clear() alone would keep.
    std::vector<uint8_t>().swap(mPixels);
    mWidth = 0;
    mHeight = 0;
    mBits = 8;
    mRowBytes = 0;
}

void Frame::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (int y = 0; y < mHeight; ++y) {
        uint8_t* p = Row(y);
        for (int x = 0; x < mWidth; ++x, p += 4) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    }
}

bool Frame::SamePixels(const Frame& other) const {
    // Row stride follows from width and depth, so comparing these and every byte is enough.
    return mWidth == other.mWidth && mHeight == other.mHeight && mBits == other.mBits &&
           mPixels == other.mPixels;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace ulk_tools
