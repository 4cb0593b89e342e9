// Blur: a Gaussian blur whose cost does not grow with the radius.
//
// Three box blurs in a row come very close to a Gaussian, and a box blur is a
// running sum (add the sample entering the window, drop the one leaving it),
// so a pass costs the same at any radius. The box widths give the variance of
// a Gaussian whose sigma is "Radius" pixels (W. Jarosz, "Fast Image
// Convolutions"). Rows first, then strips of columns; edge pixels repeat.
#include <algorithm>
#include <cmath>

#include <ulk/support/support.h>

using namespace ulk::support;

namespace {

const int kStrip = 32;  // columns blurred down the picture together: their rows stay in cache

/// Radii of three boxes whose succession approximates a Gaussian.
struct Boxes {
    int r[3];
    int Reach() const { return r[0] + r[1] + r[2]; }
};

Boxes BoxesFor(double sigma) {
    int lower = static_cast<int>(std::floor(std::sqrt(12.0 * sigma * sigma / 3 + 1.0)));
    if (lower % 2 == 0) --lower;  // odd widths stay centred
    // How many boxes take the lower width so that the variances add up to sigma^2.
    const double m =
        (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0);
    const int lowerCount = std::clamp(static_cast<int>(std::lround(m)), 0, 3);
    Boxes boxes;
    for (int i = 0; i < 3; ++i) boxes.r[i] = ((i < lowerCount ? lower : lower + 2) - 1) / 2;
    return boxes;
}

/// Blurs n elements of `lanes` floats each (at most kStrip * 4) in data with the
/// three boxes: a box of radius r makes element i the mean of i - r to i + r,
/// indexes clamped to the ends. scratch holds as many floats as data.
void BoxBlur(float* data, float* scratch, int n, int lanes, const Boxes& boxes) {
    double sum[kStrip * 4];  // running sums in doubles do not drift
    float *src = data, *dst = scratch;
    for (int r : boxes.r) {
        const double norm = 1.0 / (2 * r + 1);
        auto at = [&](int i, int lane) {
            return src[size_t(std::clamp(i, 0, n - 1)) * lanes + lane];
        };
        for (int lane = 0; lane < lanes; ++lane) {
            sum[lane] = 0.0;
            for (int k = -r; k <= r; ++k) sum[lane] += at(k, lane);
        }
        for (int i = 0; i < n; ++i)
            for (int lane = 0; lane < lanes; ++lane) {
                dst[size_t(i) * lanes + lane] = static_cast<float>(sum[lane] * norm);
                sum[lane] += at(i + r + 1, lane) - at(i - r, lane);
            }
        std::swap(src, dst);
    }
    std::copy_n(src, size_t(n) * lanes, data);  // the third pass ended in scratch
}

class Blur : public ulkInstance_v1 {
  public:
    bool DefineParameters() override {
        return Add(this, Real("Radius", "radius", &mRadius).Range(0, 250).Step(0.5));
    }
    // Under half a pixel the boxes are one pixel wide: the host copies the input.
    bool HasEffect() override { return BoxesFor(mRadius).Reach() > 0; }
    // To render a region the blur reads that far around it.
    void GetInputSize(ulkBounds* bounds) override {
        if (bounds) GrowRegion(bounds, BoxesFor(mRadius).Reach());
    }
    void GetOutputSize(ulkBounds*) override {}  // the region asked for is produced

    bool Execute(const ulkBounds* bounds) override {
        Frames<1> frames(this, bounds, "Blur");
        if (!frames.Ready()) return frames.Answer();
        // Blur the region grown by the reach: then the region itself comes out exact.
        const ulkBounds region = frames.Region();
        ulkBounds window = region;
        GetInputSize(&window);
        ClipRegion(&window, frames.In(0).Width(), frames.In(0).Height(), &window);
        const int width = RegionWidth(window), height = RegionHeight(window);
        const size_t scratchSize = std::max(size_t(width) * 4, size_t(height) * kStrip * 4);
        HostMemory<float> plane(this, size_t(width) * height * 4), scratch(this, scratchSize * 2);
        if (!plane || !scratch) return false;  // the error record says why
        const Boxes boxes = BoxesFor(mRadius);

        for (int y = 0; y < height; ++y) {  // rows into the plane, blurred along x
            float* row = plane.get() + size_t(y) * width * 4;
            frames.In(0).ReadRow(window.left, window.top + y, width, row);
            BoxBlur(row, scratch.get(), width, 4, boxes);
            if (Aborted()) return false;
        }
        float* strip = scratch.get() + scratchSize;
        for (int x = region.left; x <= region.right; x += kStrip) {  // strips blurred along y
            const int lanes = std::min(kStrip, region.right - x + 1) * 4;
            for (int y = 0; y < height; ++y)
                std::copy_n(plane.get() + (size_t(y) * width + x - window.left) * 4, lanes,
                            strip + size_t(y) * lanes);
            BoxBlur(strip, scratch.get(), height, lanes, boxes);
            for (int y = region.top; y <= region.bottom; ++y)
                frames.Out().WriteRow(x, y, lanes / 4, strip + size_t(y - window.top) * lanes);
            if (Aborted()) return false;
        }
        return true;
    }

  private:
    double mRadius = 5.0;
};

}  // namespace

ULK_EFFECT(Blur,
           EffectInfo("Gaussian Blur", kPluginTypeFilter)
               .Identifier("com.ulk.samples.blur")
               .Vendor("ULK Samples")
               .Category("Blur")
               .Description("Separable Gaussian blur, three running-sum box passes per direction")
               .Version(1.0f)
               .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
