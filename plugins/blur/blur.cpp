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

/// Radii of three boxes whose succession approximates a Gaussian of sigma.
struct Boxes {
    explicit Boxes(double sigma) {
        int lower = static_cast<int>(std::floor(std::sqrt(12.0 * sigma * sigma / 3 + 1.0)));
        if (lower % 2 == 0) --lower;  // odd widths stay centred
        // How many boxes take the lower width so that the variances add up to sigma^2.
        const double m = (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) /
                         (-4.0 * lower - 4.0);
        const int lowerCount = std::clamp(static_cast<int>(std::lround(m)), 0, 3);
        for (int i = 0; i < 3; ++i) r[i] = ((i < lowerCount ? lower : lower + 2) - 1) / 2;
    }
    int Reach() const { return r[0] + r[1] + r[2]; }

    int r[3];
};

/// Blurs n elements, `step` floats apart, of `lanes` floats each (at most kStrip * 4)
/// with the three boxes: a box of radius r makes element i the mean of i - r to
/// i + r, indexes clamped to the ends. scratch holds n * lanes floats.
void BoxBlur(float* data, size_t step, int n, int lanes, const Boxes& boxes, float* scratch) {
    double sum[kStrip * 4];  // running sums in doubles do not drift
    for (int r : boxes.r) {
        const double norm = 1.0 / (2 * r + 1);
        auto at = [&](int i, int lane) { return data[std::clamp(i, 0, n - 1) * step + lane]; };
        std::fill_n(sum, lanes, 0.0);
        for (int k = -r; k <= r; ++k)
            for (int lane = 0; lane < lanes; ++lane) sum[lane] += at(k, lane);
        for (int i = 0; i < n; ++i)
            for (int lane = 0; lane < lanes; ++lane) {
                scratch[i * lanes + lane] = static_cast<float>(sum[lane] * norm);
                sum[lane] += at(i + r + 1, lane) - at(i - r, lane);
            }
        for (int i = 0; i < n; ++i) std::copy_n(scratch + i * lanes, lanes, data + i * step);
    }
}

class Blur : public EffectBase {
  public:
    bool DefineParameters() override {
        return Add(this, Real("Radius", "radius", &mRadius).Range(0, 250).Step(0.5));
    }
    // Under half a pixel the boxes are one pixel wide: the host copies the input.
    bool HasEffect() override { return Boxes(mRadius).Reach() > 0; }
    // To render a region the blur reads that far around it.
    void GetInputSize(ulkBounds* bounds) override { GrowRegion(bounds, Boxes(mRadius).Reach()); }

    bool Execute(const ulkBounds* bounds) override {
        Frames<1> frames(this, bounds, "Blur");
        if (!frames.Ready()) return frames.Answer();
        const Boxes boxes(mRadius);
        // Blur the region grown by the reach: then the region itself comes out exact.
        const ulkBounds region = frames.Region(), window = frames.Window(boxes.Reach());
        PixelBlock block(this, window);  // the window's pixels as floats
        const int width = block.Width(), height = block.Height();
        HostMemory<float> scratch(this, size_t(std::max(width, height * kStrip)) * 4);
        if (!block.Read(frames.In(0)) || !scratch) return false;  // the error record says why
        for (int y = window.top; y <= window.bottom && !Aborted(); ++y)  // along the rows
            BoxBlur(block.At(window.left, y), 4, width, 4, boxes, scratch.get());
        for (int x = region.left; x <= region.right && !Aborted(); x += kStrip) {  // down strips
            const int lanes = std::min(kStrip, region.right - x + 1) * 4;
            BoxBlur(block.At(x, window.top), block.RowStep(), height, lanes, boxes, scratch.get());
        }
        return !Aborted() && block.Write(frames.Out(), region);
    }

  private:
    double mRadius = 5.0;
};

}  // namespace

ULK_EFFECT(Blur,
           EffectInfo("Gaussian Blur", kPluginTypeFilter, "com.ulk.samples.blur")
               .Vendor("ULK Samples")
               .Category("Blur")
               .Description("Separable Gaussian blur, three running-sum box passes per direction")
               .Version(1.0f)
               .Accepts({kImgFormatRGBA, kImgFormatBGRA, kImgFormatARGB}, {8, 16}));
