// The wipe sample: a compositor from foreground (progress 0) to background
// (progress 1), checked pixel by pixel for each transition. (ulk_render_test
// renders a dissolve through the tool.)
#include <cmath>
#include <tuple>

#include "host_test.h"
#include "opened_effect.h"

namespace {

const Rgba kFore = {200, 40, 10, 255};
const Rgba kBack = {0, 120, 240, 128};

class WipeTest : public HostTest {
  protected:
    /// Runs the wipe from a flat foreground and background into out.
    static bool Run(OpenedEffect& wipe, HostImage& out) {
        HostImage fore(out.format(), out.width(), out.height(), 8, 4),
            back(out.format(), out.width(), out.height(), 8, 3);
        fore.Fill(kFore);
        back.Fill(kBack);
        return wipe.Run({&fore, &back}, out);
    }
};

// At progress 0 the plug-in has nothing to do and the host copies the foreground; at 1 the
// background shows. Half way, with a hard edge, the background covers the right half (Wipe
// Left), the left half (Wipe Right), or a circle half way to the farthest corner around the
// centre (0.25, 0.5); a dissolve's middle is not checked here.
TEST_F(WipeTest, TransitionsGoFromForegroundToBackgroundInEveryOrder) {
    const int w = 40, h = 30;
    const struct {
        const char* transition;
        int (*background)(int x, int y);  // 1: background, 0: foreground, -1: either
    } cases[] = {
        {"Dissolve", [](int, int) { return -1; }},
        {"Wipe Left", [](int x, int) { return int(x >= 20); }},
        {"Wipe Right", [](int x, int) { return int(x < 20); }},
        {"Circle",
         [](int x, int y) {
             const double d = std::hypot(x + 0.5 - 10.0, y + 0.5 - 15.0) / std::hypot(30.0, 15.0);
             return std::abs(d - 0.5) < 0.02 ? -1 : int(d < 0.5);
         }},
    };
    for (ulkImgFormat format : kSampleFormats) {
        for (const auto& c : cases) {
            OpenedEffect wipe("wipe");
            ASSERT_TRUE(wipe.ok()) << wipe.model().GetErrorString();
            wipe.instance()->SetPixelAspect(1.0);
            HostImage out(format, w, h, 8, 5);
            // Progress, softness and the side every pixel shows (-1: half way).
            for (const auto& [progress, softness, side] :
                 {std::tuple{"0", "0.3", 0}, {"0.5", "0", -1}, {"1", "0.3", 1}}) {
                SCOPED_TRACE(::testing::Message()
                             << format << " " << c.transition << " " << progress);
                ASSERT_TRUE(wipe.Set({{"transition", c.transition},
                                      {"progress", progress},
                                      {"softness", softness},
                                      {"centre", "0.25,0.5"}}));
                out.Fill({7, 7, 7, 7});
                ASSERT_TRUE(Run(wipe, out)) << wipe.instance()->GetErrorString();
                EXPECT_EQ(wipe.instance()->HasEffect(), side != 0);
                ExpectPixels(out, [&, side = side](int x, int y) {
                    const int shown = side < 0 ? c.background(x, y) : side;
                    return shown < 0 ? out.Get(x, y) : shown ? kBack : kFore;
                });
            }
        }
    }
}

TEST_F(WipeTest, ASoftEdgeRampsOverSeveralPixels) {
    OpenedEffect wipe("wipe");
    ASSERT_TRUE(wipe.ok());
    ASSERT_TRUE(wipe.Set({{"transition", "Wipe Right"}, {"progress", "0.5"}, {"softness", "0.4"}}));
    HostImage out(kImgFormatRGBA, 40, 1);
    ASSERT_TRUE(Run(wipe, out));
    EXPECT_EQ(out.Get(0, 0), kBack);
    EXPECT_EQ(out.Get(39, 0), kFore);
    int between = 0;
    for (int x = 1; x < 40; ++x) {
        EXPECT_GE(out.Get(x, 0)[0], out.Get(x - 1, 0)[0]);  // red rises from 0 to 200
        between += out.Get(x, 0)[0] > 0 && out.Get(x, 0)[0] < 200;
    }
    EXPECT_GE(between, 8);
}

}  // namespace
