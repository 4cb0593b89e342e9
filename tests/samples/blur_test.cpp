// The blur sample: flat channels stay flat, an impulse spreads into a
// symmetric bell of the requested width with its energy kept, a region comes
// out as in the full frame, and the host learns how far the blur reads.
#include "host_test.h"
#include "opened_effect.h"

namespace {

using BlurTest = HostTest;

// Red alone carries an impulse over a flat picture: the other channels stay flat whatever the
// radius (even one far wider than the picture) and the order; the bell along the line through
// the impulse keeps its sum, centre and variance, with mirror (and, square, diagonal) symmetry.
TEST_F(BlurTest, ImpulseSpreadsSymmetricallyAndFlatChannelsStayFlat) {
    const struct {
        double sigma;
        int w, h;
        ulkImgFormat format;
        double tolerance;  // of the variance, relative; 0: too wide to measure
    } cases[] = {{3.0, 41, 41, kImgFormatBGRA, 0.15},
                 {40.0, 401, 1, kImgFormatRGBA, 0.05},
                 {40.0, 1, 401, kImgFormatARGB, 0.05},
                 {120.0, 37, 23, kImgFormatRGBA, 0.0}};
    const Rgba flat = {0, 1200, 64000, 65535};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sigma " << c.sigma << ", " << c.w << "x" << c.h);
        OpenedEffect blur("blur");
        ASSERT_TRUE(blur.ok()) << blur.model().GetErrorString();
        blur.Param<ulkPNumber>("radius")->SetValue(0.0, c.sigma);
        HostImage in(c.format, c.w, c.h, 16, 10), out(c.format, c.w, c.h, 16, 2);
        const int cx = c.w / 2, cy = c.h / 2;
        const bool across = c.w > 1;  // the measured line: the row through the impulse
        const int centre = across ? cx : cy;
        in.Fill(flat);
        in.Put(cx, cy, {65535, flat[1], flat[2], flat[3]});
        ASSERT_TRUE(blur.Run(in, out)) << blur.instance()->GetErrorString();

        double total = 0, line = 0, mean = 0, variance = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Rgba v = out.Get(x, y);
                ASSERT_EQ((Rgba{flat[0], v[1], v[2], v[3]}), flat) << x << "," << y;
                if (!c.tolerance) continue;
                total += v[0];
                ASSERT_EQ(v[0], out.Get(c.w - 1 - x, y)[0]) << x << "," << y;
                ASSERT_EQ(v[0], out.Get(x, c.h - 1 - y)[0]) << x << "," << y;
                ASSERT_TRUE(c.w != c.h || v[0] == out.Get(y, x)[0]) << x << "," << y;
                if (across ? y == cy : x == cx) {
                    const int i = across ? x : y;
                    line += v[0], mean += i * v[0], variance += (i - centre) * (i - centre) * v[0];
                }
            }
        EXPECT_TRUE(out.PaddingIntact());
        if (!c.tolerance) continue;
        EXPECT_NEAR(total, 65535.0, 65535.0 * 0.01);
        EXPECT_NEAR(mean / line, centre, 1e-6);
        EXPECT_NEAR(variance / line, c.sigma * c.sigma, c.sigma * c.sigma * c.tolerance);
    }
}

TEST_F(BlurTest, RegionMatchesTheFullFrameAndMemoryComesFromTheHost) {
    OpenedEffect blur("blur");
    ASSERT_TRUE(blur.ok());
    ASSERT_TRUE(blur.Set("radius", "4"));
    HostImage in(kImgFormatRGBA, 60, 40, 8, 4), full(kImgFormatRGBA, 60, 40),
        part(kImgFormatRGBA, 60, 40, 8, 8);
    in.Paint([](int x, int y) { return Rgba{(x * 7 + y * 3) % 256, x * 4, y * 6, 255}; });
    ASSERT_TRUE(blur.Run(in, full));

    part.Fill({1, 2, 3, 4});
    const ulkBounds region = {20, 10, 44, 29};
    ASSERT_TRUE(blur.Run({&in}, part, &region));
    // The sums start elsewhere, so allow for a rounding step; a write outside the region would
    // show in alpha (255 written over 4).
    ExpectPixels(
        part,
        [&](int x, int y) {
            const bool inside = x >= 20 && x <= 44 && y >= 10 && y <= 29;
            return inside ? full.Get(x, y) : Rgba{1, 2, 3, 4};
        },
        1);

    // The host learns how far around the region the blur reads: two to four sigma.
    ulkBounds needed = region;
    blur.instance()->GetInputSize(&needed);
    const int grow = region.left - needed.left;
    EXPECT_GE(grow, 8);
    EXPECT_LE(grow, 16);
    EXPECT_EQ(needed.top, region.top - grow);
    EXPECT_EQ(needed.right, region.right + grow);
    EXPECT_EQ(needed.bottom, region.bottom + grow);

    // Below half a pixel there is nothing to do: the host copies the input.
    ASSERT_TRUE(blur.Set("radius", "0.4"));
    ASSERT_TRUE(blur.Run(in, full));
    EXPECT_FALSE(blur.instance()->HasEffect());

    // Working memory comes from the host: none offered, none taken.
    ASSERT_TRUE(blur.Set("radius", "4"));
    ulkHostInstance::SetAllocCallback(nullptr);
    EXPECT_FALSE(blur.Run(in, full));
    EXPECT_EQ(blur.instance()->GetError(), kErrorNullCallback);
}

}  // namespace
