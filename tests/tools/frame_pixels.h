// Pictures made from a pixel function, and how far two pictures lie apart: the tools' tests
// build their inputs and their expected outputs this way.
#ifndef ULK_TOOLS_TEST_FRAME_PIXELS_H
#define ULK_TOOLS_TEST_FRAME_PIXELS_H

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "ulk_tools/frame.h"

/// Writes the four 8-bit samples of pixel (x, y) to rgba.
using PixelFunction = std::function<void(int x, int y, uint8_t* rgba)>;

/// A width x height RGBA picture of 8-bit samples whose pixels pixel gives.
inline ulk_tools::Frame MakeFrame(int width, int height, const PixelFunction& pixel) {
    ulk_tools::Frame frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixel(x, y, frame.Pixel(x, y));
    return frame;
}

/// The largest difference between a sample of a and the same sample of b, over the first
/// channels of every pixel; 256 when the two differ in size.
inline int MaxDifference(const ulk_tools::Frame& a, const ulk_tools::Frame& b, int channels = 4) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < channels; ++c)
                worst = std::max(worst, std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]));
    return worst;
}

#endif  // ULK_TOOLS_TEST_FRAME_PIXELS_H
