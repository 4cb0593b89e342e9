// Arithmetic on the float pixels the views read and write.
//
// The views hand an effect 4 floats a pixel, from 0 to 1, in R, G, B, A order
// for RGB images (RgbChannel names the places). These are the few operations
// nearly every effect writes again: setting a pixel to a colour parameter's
// value, mixing two colours or two pixels, and the smooth ramp that softens
// an edge. They compute in double where the colour parameters are doubles
// and store floats, as the views expect.
#ifndef ULK_SUPPORT_PIXEL_MATH_H
#define ULK_SUPPORT_PIXEL_MATH_H

#include <algorithm>

#include "ulk/support/rgb_view.h"
#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// Sets an RGB pixel to the colour, opaque.
inline void SetOpaque(float* pixel, const ulkColorRGB& colour) {
    pixel[kRed] = static_cast<float>(colour.red);
    pixel[kGreen] = static_cast<float>(colour.green);
    pixel[kBlue] = static_cast<float>(colour.blue);
    pixel[kAlpha] = 1.0f;
}

/// The colour t of the way from a to b (0: a, 1: b), channel by channel.
inline ulkColorRGB Mix(const ulkColorRGB& a, const ulkColorRGB& b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t};
}

/// Moves all 4 floats of pixel the share amount of the way towards other's
/// (0: unchanged, 1: other's values).
inline void MixInto(float* pixel, const float* other, float amount) {
    for (int c = 0; c < 4; ++c) pixel[c] += (other[c] - pixel[c]) * amount;
}

/// 0 for t <= 0, 1 for t >= 1 and an S-curve between (3t^2 - 2t^3) whose slope
/// is 0 at both ends: an edge softened with it shows no crease.
inline double SmoothStep(double t) {
    const double c = std::clamp(t, 0.0, 1.0);
    return c * c * (3.0 - 2.0 * c);
}

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_PIXEL_MATH_H
