// Ramps: for every pixel a position from 0 to 1 across the picture.
//
// Gradients, graduated filters, vignettes and wipes all need one. A
// LinearRamp runs along a direction at an angle (0 degrees: left to right,
// 90: top to bottom, as y grows downwards), scaled so that 0 is the corner of
// the picture furthest back and 1 the corner furthest ahead: at any angle the
// whole range shows. A RadialRamp grows from a centre in picture units, 0
// there and 1 at the corner farthest from it, measured in square pixels when
// given the pixel aspect, so that its circles look round. Pixels are measured
// at their centres.
#ifndef ULK_SUPPORT_RAMP_H
#define ULK_SUPPORT_RAMP_H

#include <algorithm>
#include <cmath>

#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// A straight ramp across a width x height picture.
class LinearRamp {
  public:
    /// The ramp at degrees.
    LinearRamp(double degrees, int width, int height) {
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        mDx = std::cos(radians);
        mDy = std::sin(radians);
        // Each corner's distance along the direction; the ramp spans the extremes.
        const double ahead[4] = {0.0, width * mDx, height * mDy, width * mDx + height * mDy};
        mLow = *std::min_element(ahead, ahead + 4);
        const double high = *std::max_element(ahead, ahead + 4);
        mSpan = high > mLow ? high - mLow : 1.0;
    }
    /// The position of pixel (x, y): 0 to 1 inside the picture.
    double At(int x, int y) const { return ((x + 0.5) * mDx + (y + 0.5) * mDy - mLow) / mSpan; }

  private:
    double mDx, mDy, mLow, mSpan;
};

/// A circular ramp around a centre.
class RadialRamp {
  public:
    /// The ramp around centre (picture units) of a width x height picture whose
    /// pixels are aspect times as wide as high (not positive: square).
    RadialRamp(const ulkPoint2D& centre, int width, int height, double aspect) {
        mAspect = aspect > 0.0 ? aspect : 1.0;
        mX = centre.x * width;
        mY = centre.y * height;
        const double farX = std::max(mX, width - mX) * mAspect;
        const double farY = std::max(mY, height - mY);
        mFarthest = std::max(std::sqrt(farX * farX + farY * farY), 1e-9);
    }
    /// The position of pixel (x, y): its distance from the centre over the farthest corner's.
    double At(int x, int y) const {
        const double dx = (x + 0.5 - mX) * mAspect, dy = y + 0.5 - mY;
        return std::sqrt(dx * dx + dy * dy) / mFarthest;
    }

  private:
    double mAspect, mX, mY, mFarthest;
};

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_RAMP_H
