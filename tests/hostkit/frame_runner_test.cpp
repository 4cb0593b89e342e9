// FrameRunner hands host frames over without copies where it can and converts where it must.
// The probe takes BGRA at any depth and writes max - v into the colour samples.
#include "ulk_hostkit/frame_runner.h"

#include <gtest/gtest.h>

#include "hostkit_test_helpers.h"
#include "ulk_hostkit/parameters.h"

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

TEST(FrameRunner, AcceptedLayoutsRenderInPlaceOfTheHostsMemory) {
    LogCapture log;
    Effect effect;
    OpenModel(&effect, TestPluginPath("hostkit_probe"));
    FrameRunner runner(&effect);
    for (PixelFormat format : {PixelFormat{kImgFormatBGRA, 8}, PixelFormat{kImgFormatBGRA, 16}}) {
        SCOPED_TRACE(FormatName(format));
        const OwnedFrame input = Pattern(33, 9, format, 12, 1);
        OwnedFrame output = Pattern(33, 9, format, 20, 2);
        std::string error;
        ASSERT_TRUE(runner.Run({input.View()}, output.View(), FrameContext(), &error)) << error;
        EXPECT_EQ(runner.WorkingFormat(format), format);
        ExpectProbed(input.View(), output.View());
        // The padding after each row is the host's, untouched.
        const size_t tight = 33 * BytesPerPixel(format);
        EXPECT_EQ(Row<uint8_t>(output.View(), 0)[tight], (tight * 7 + 26) % 251);
    }
    EXPECT_TRUE(log.Take().empty()) << "no conversion to report";
}

TEST(FrameRunner, OtherLayoutsAreConvertedToTheNearestAndBackAndSaidOnce) {
    const struct {
        PixelFormat host;
        const char* line;
    } cases[] = {{{kImgFormatRGBA, 16}, "Hostkit Probe: converting RGBA16 to BGRA16 and back"},
                 {{kImgFormatRGB, 8}, "Hostkit Probe: converting RGB8 to BGRA8 and back"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        Effect effect;
        OpenModel(&effect, TestPluginPath("hostkit_probe"));
        const OwnedFrame input = Pattern(6, 2, c.host, 4, 3);
        OwnedFrame output;
        output.Allocate(6, 2, c.host);
        FrameRunner runner(&effect);
        std::string error;
        for (int frame = 0; frame < 2; ++frame)
            ASSERT_TRUE(runner.Run({input.View()}, output.View(), FrameContext(), &error)) << error;
        ExpectProbed(input.View(), output.View());
        EXPECT_EQ(log.Take(), std::vector<std::string>{c.line});

        // The error record's text, after the model and the frame.
        ASSERT_TRUE(SetValueText(effect.Instance(), "amount", "1", &error));
        FrameContext context;
        context.frame = 7;
        EXPECT_FALSE(runner.Run({input.View()}, output.View(), context, &error));
        EXPECT_EQ(error, "Hostkit Probe: frame 7: the probe refuses amount 1");
        EXPECT_FALSE(runner.Run({}, output.View(), context, &error)) << "a filter needs its input";
    }
}

}  // namespace
