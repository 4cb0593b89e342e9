// FrameRunner hands host frames over without copies where it can and converts where it must.
// The probe takes BGRA at any depth and writes max - v into the colour samples.
#include "ulk_hostkit/frame_runner.h"

#include <gtest/gtest.h>

#include "hostkit_test_helpers.h"

using namespace ulk_hostkit;

namespace {

// out holds in with every colour sample v turned into max - v; in the layouts used here,
// alpha is the last of four samples.
void ExpectProbed(const HostFrame& in, const HostFrame& out) {
    const int depth = in.format.bitDepth, max = (1 << depth) - 1;
    const int samples = static_cast<int>(BytesPerPixel(in.format)) * 8 / depth;
    for (int y = 0; y < in.height; ++y)
        for (int i = 0; i < in.width * samples; ++i) {
            const int v = Sample(in, y, i);
            ASSERT_EQ(Sample(out, y, i), samples == 4 && i % 4 == 3 ? v : max - v) << y << "," << i;
        }
}

// Layouts the model takes render in the host's memory, silently; others are converted to the
// nearest it takes (same depth first) and back, and that is said once.
TEST(FrameRunner, RendersInPlaceOrThroughTheNearestLayoutAndSaysSoOnce) {
    const struct {
        PixelFormat host, working;
        std::vector<std::string> log;
    } cases[] = {
        {{kImgFormatBGRA, 8}, {kImgFormatBGRA, 8}, {}},
        {{kImgFormatBGRA, 16}, {kImgFormatBGRA, 16}, {}},
        {{kImgFormatRGBA, 16},
         {kImgFormatBGRA, 16},
         {"Hostkit Probe: converting RGBA16 to BGRA16 and back"}},
        {{kImgFormatRGB, 8},
         {kImgFormatBGRA, 8},
         {"Hostkit Probe: converting RGB8 to BGRA8 and back"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatName(c.host));
        LogCapture log;
        Effect effect;
        OpenModel(&effect, TestPluginPath("hostkit_probe"));
        FrameRunner runner(&effect);
        const OwnedFrame input = Pattern(33, 9, c.host, 12, 1);
        OwnedFrame output = Pattern(33, 9, c.host, 20, 2);
        std::string error;
        for (int frame = 0; frame < 2; ++frame)
            ASSERT_TRUE(runner.Run({input.View()}, output.View(), FrameContext(), &error)) << error;
        EXPECT_EQ(runner.WorkingFormat(c.host), c.working);
        ExpectProbed(input.View(), output.View());
        // The padding after each row is the host's, untouched.
        const size_t tight = 33 * BytesPerPixel(c.host);
        EXPECT_EQ(Row<uint8_t>(output.View(), 0)[tight], (tight * 7 + 26) % 251);
        EXPECT_EQ(log.Take(), c.log);
        EXPECT_FALSE(runner.Run({}, output.View(), FrameContext(), &error))
            << "a filter needs its input";
    }
}

}  // namespace
