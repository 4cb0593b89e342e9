// The crop sample: pixels outside the rectangle cleared, inside untouched, the sizes it reports,
// corners past the picture or not numbers taken as its edges, and its overlay drawing into a host
// surface and keying the rectangle as the mouse drags it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "host_test.h"
#include "opened_effect.h"

namespace {

/// The part of the picture kept by a rectangle: pixels whose centre lies inside.
bool Kept(const ulkRect2D& r, int x, int y, int w, int h) {
    const double u = (x + 0.5) / w, v = (y + 0.5) / h;
    return u >= std::min(r.x1, r.x2) && u < std::max(r.x1, r.x2) && v >= std::min(r.y1, r.y2) &&
           v < std::max(r.y1, r.y2);
}

Rgba Pattern(int x, int y) {
    return {(x * 13 + 1) % 256, (y * 29 + 2) % 256, (x * y + 3) % 256, 100 + x};
}

Rgba Sides(const ulkBounds& b) {
    return {b.left, b.top, b.right, b.bottom};
}

/// The box of the kept pixels of a w x h picture inside region, found by a scan; the empty
/// region {0, 0, -1, -1} when the rectangle keeps nothing.
Rgba KeptBox(const ulkRect2D& r, int w, int h, const ulkBounds& region) {
    Rgba box = {w, h, -1, -1};
    for (int y = region.top; y <= region.bottom; ++y)
        for (int x = region.left; x <= region.right; ++x)
            if (Kept(r, x, y, w, h))
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                       std::max(box[3], y)};
    return box[2] < 0 ? Rgba{0, 0, -1, -1} : box;
}

using CropTest = HostTest;

// Each text acts as its rectangle (corners in either order; infinities and huge values are the
// edges, NaN is 0), in every order and depth; a rectangle keeping everything leaves the copy to
// the host, and the sizes are the kept box (inside the region asked about).
TEST_F(CropTest, KeepsTheRectangleClearsTheRestAndReportsItsBox) {
    const struct {
        const char* text;
        ulkRect2D same;
    } cases[] = {
        {"0.1,0.2,0.6,0.9", {0.1, 0.2, 0.6, 0.9}},
        {"0.7,0.8,0.25,0.3", {0.7, 0.8, 0.25, 0.3}},
        {"nan,nan,nan,nan", {0, 0, 0, 0}},
        {"-inf,0.2,inf,0.6", {0, 0.2, 1, 0.6}},
        {"inf,nan,-inf,1e300", {1, 0, 0, 1}},
        {"-1e300,-inf,2e9,-2e9", {0, 0, 1, 0}},
        {"0,0,1,1", {0, 0, 1, 1}},
    };
    const int w = 20, h = 10;
    for (int bits : {8, 16}) {
        for (ulkImgFormat format : kSampleFormats) {
            OpenedEffect crop("crop");
            ASSERT_TRUE(crop.ok()) << crop.model().GetErrorString();
            HostImage in(format, w, h, bits, 5), out(format, w, h, bits, 11);
            in.Paint(Pattern);
            for (const auto& c : cases) {
                SCOPED_TRACE(::testing::Message() << format << " " << bits << " " << c.text);
                ASSERT_TRUE(crop.Set("rect", c.text));
                out.Fill({1, 1, 1, 1});
                ASSERT_TRUE(crop.Run(in, out)) << crop.instance()->GetErrorString();
                ExpectPixels(out, [&](int x, int y) {
                    return Kept(c.same, x, y, w, h) ? Pattern(x, y) : Rgba{};
                });
                const bool whole =
                    KeptBox(c.same, w, h, {0, 0, w - 1, h - 1}) == Sides({0, 0, w - 1, h - 1});
                EXPECT_EQ(crop.instance()->HasEffect(), !whole);
                EXPECT_FALSE(whole && crop.instance()->InPlace());
                for (const ulkBounds region : {ulkBounds{0, 0, w - 1, h - 1}, {0, 5, 10, 9}}) {
                    ulkBounds needed = region, produced = region;
                    crop.instance()->GetInputSize(&needed);
                    crop.instance()->GetOutputSize(&produced);
                    EXPECT_EQ(Sides(needed), KeptBox(c.same, w, h, region));
                    EXPECT_EQ(Sides(produced), KeptBox(c.same, w, h, region));
                }
            }
        }
    }
}

// A host's overlay surface: BGRA rows with padding, the video 100 x 80 pixels
// from (10, 10), so picture unit u lies at x 10 + 100 u and v at y 10 + 80 v.
class Surface : public ulkBaseOverlayContext {
  public:
    unsigned char* GetBuffer() override { return image.data(); }
    void* GetNativeWindow() override { return nullptr; }
    void GetVidRect(ulkBounds& rect) override { rect = {10, 10, 109, 89}; }
    short GetWidth() override { return 130; }
    short GetHeight() override { return 100; }
    short GetRowDelta() override { return 130 * 4 + 12; }
    bool Drawn(int x, int y) const {
        const Rgba p = image.Get(x, y);
        return p[3] == 255 && p[0] + p[1] + p[2] > 0;
    }

    HostImage image{kImgFormatBGRA, 130, 100, 8, 12};
};

/// The rectangle's corners, rounded to a millionth.
Rgba Corners(ulkPRect2D* rect, double time) {
    const ulkRect2D r = rect->GetValue(time);
    Rgba millionths;
    const double corners[4] = {r.x1, r.y1, r.x2, r.y2};
    for (int i = 0; i < 4; ++i) millionths[i] = static_cast<int>(std::lround(corners[i] * 1e6));
    return millionths;
}

TEST_F(CropTest, OverlayDrawsTheRectangleAndDragsKeyIt) {
    OpenedEffect crop("crop");
    ASSERT_TRUE(crop.ok());
    Surface surface;
    auto remove = [&crop](ulkHostOverlay* overlay) { crop.model().DeleteOverlay(overlay); };
    std::unique_ptr<ulkHostOverlay, decltype(remove)> overlay(crop.model().NewOverlay(), remove);
    ASSERT_NE(overlay, nullptr) << crop.model().GetErrorString();
    overlay->SetContext(&surface);
    overlay->SetInstance(crop.instance());
    ulkPRect2D* rect = crop.Param<ulkPRect2D>("rect");

    // Corners past the picture are drawn on its edges, inside the surface, and such a
    // whole-picture rectangle cannot move.
    ASSERT_TRUE(crop.Set("rect", "-inf,nan,1e308,inf"));
    overlay->Draw(true);
    EXPECT_TRUE(surface.Drawn(10, 50) && surface.Drawn(109, 50));
    EXPECT_FALSE(surface.Drawn(60, 50));
    EXPECT_TRUE(overlay->OnMouseDown(60, 50, 0));
    EXPECT_TRUE(overlay->OnMouseUp(61, 51, 0));

    surface.image.Fill({});
    rect->SetValue(0.0, {0.1, 0.1, 0.9, 0.9});

    // The outline on surface columns 20..99 and rows 18..81 and 7 x 7 handles on
    // its corners, opaque and coloured; nothing else.
    overlay->Draw(true);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 130; ++x) {
            const bool across = x >= 20 && x <= 99 && (y == 18 || y == 81);
            const bool down = y >= 18 && y <= 81 && (x == 20 || x == 99);
            const bool handle = (std::abs(x - 20) <= 3 || std::abs(x - 99) <= 3) &&
                                (std::abs(y - 18) <= 3 || std::abs(y - 81) <= 3);
            ASSERT_EQ(surface.Drawn(x, y), across || down || handle) << x << "," << y;
        }
    EXPECT_TRUE(surface.image.PaddingIntact());

    // Resize by a corner's handle, clamped to the video, keyed at the instance's time; Move
    // keeps the size and stops at the picture's edges. (The viewer's tests drag corners and
    // whole rectangles inside the picture through a real window.)
    overlay->SetMode(1);                            // Resize
    EXPECT_FALSE(overlay->OnMouseDown(60, 50, 0));  // nowhere near a corner
    crop.SetFrame(4, 5);                            // time 1
    ASSERT_TRUE(overlay->OnMouseDown(99, 81, 0));   // the bottom-right handle
    EXPECT_TRUE(overlay->OnMouseMove(120, 90, 0));
    EXPECT_TRUE(overlay->OnMouseUp(200, 200, 0));   // beyond the video
    EXPECT_FALSE(overlay->OnMouseMove(50, 50, 0));  // the drag is over
    ASSERT_EQ(rect->GetNumKeys(), 2);
    EXPECT_EQ(Corners(rect, 0.0), (Rgba{100000, 100000, 900000, 900000}));
    EXPECT_EQ(Corners(rect, 1.0), (Rgba{100000, 100000, 1000000, 1000000}));
    EXPECT_TRUE(crop.instance()->GetHostParametersModified());

    overlay->SetMode(0);
    EXPECT_FALSE(overlay->OnMouseDown(12, 12, 0));  // outside the rectangle
    ASSERT_TRUE(overlay->OnMouseDown(50, 50, 0));
    EXPECT_TRUE(overlay->OnMouseUp(0, 99, 0));  // far down-left
    EXPECT_EQ(Corners(rect, 1.0), (Rgba{0, 100000, 900000, 1000000}));
}

}  // namespace
