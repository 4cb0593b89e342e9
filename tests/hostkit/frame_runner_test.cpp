// FrameRunner hands host frames over without copies where it can and converts where it must.
#include "ulk_hostkit/frame_runner.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hostkit_test_helpers.h"
#include "ulk_hostkit/parameters.h"

using namespace ulk_hostkit;

namespace {

// Renders with the library alone: images over tight buffers, the context set by hand.
std::vector<uint8_t> DirectRender(Effect* effect, const OwnedFrame& input, int frame, int total) {
    const HostFrame& in = input.View();
    std::vector<uint8_t> source = Tight(in), result(source.size());
    ulkImageFormat format;
    format.SetFormat(in.format.code);
    format.SetBitDepth(in.format.bitDepth);
    ulkImage* images[2] = {ulkImage::New(), ulkImage::New()};
    uint8_t* memory[2] = {source.data(), result.data()};
    for (int i = 0; i < 2; ++i) {
        images[i]->SetFormat(&format);
        images[i]->SetSize(in.width, in.height);
        images[i]->SetData(memory[i]);
    }
    ulkHostInstance* instance = effect->Instance();
    instance->SetInput(0, images[0]);
    instance->SetOutput(0, images[1]);
    instance->SetTotalFrames(total);
    instance->SetCurrentFrame(frame);
    const ulkBounds bounds = {0, 0, in.width - 1, in.height - 1};
    EXPECT_TRUE(instance->Execute(&bounds));
    instance->SetInput(0, nullptr);
    instance->SetOutput(0, nullptr);
    ulkImage::Delete(images[0]);
    ulkImage::Delete(images[1]);
    return result;
}

void OpenAnimatedLevels(Effect* effect) {
    OpenModel(effect, SamplePluginPath("levels"));
    std::string error;
    ASSERT_TRUE(SetKeyText(effect->Instance(), "gain", 0.0, "0.5", &error)) << error;
    ASSERT_TRUE(SetKeyText(effect->Instance(), "gain", 1.0, "2", &error)) << error;
}

TEST(FrameRunner, AcceptedLayoutsRenderInPlaceOfTheHostsMemory) {
    LogCapture log;
    for (PixelFormat format : {PixelFormat{kImgFormatRGBA, 8}, PixelFormat{kImgFormatARGB, 16}}) {
        SCOPED_TRACE(FormatName(format));
        Effect effect;
        OpenAnimatedLevels(&effect);
        const OwnedFrame input = Pattern(33, 9, format, 12, 1);
        OwnedFrame output = Pattern(33, 9, format, 20, 2);
        FrameRunner runner(&effect);
        FrameContext context;
        context.frame = 3;
        context.totalFrames = 8;
        std::string error;
        ASSERT_TRUE(runner.Run({input.View()}, output.View(), context, &error)) << error;
        EXPECT_EQ(runner.WorkingFormat(format), format);
        EXPECT_EQ(Tight(output.View()), DirectRender(&effect, input, 3, 8));
        // The padding after each row is the host's, untouched.
        const size_t tight = 33 * BytesPerPixel(format);
        EXPECT_EQ(Row<uint8_t>(output.View(), 0)[tight], (tight * 7 + 26) % 251);
    }
    EXPECT_TRUE(log.Take().empty()) << "no conversion to report";
}

TEST(FrameRunner, OtherLayoutsAreConvertedAndBackAndSaidOnce) {
    LogCapture log;
    Effect effect;
    OpenModel(&effect, TestPluginPath("hostkit_probe"));  // takes BGRA8 only: 255 - v
    const OwnedFrame input = Pattern(6, 2, {kImgFormatRGBA, 16}, 4, 3);
    OwnedFrame output;
    output.Allocate(6, 2, {kImgFormatRGBA, 16});
    FrameRunner runner(&effect);
    std::string error;
    for (int frame = 0; frame < 2; ++frame) {
        FrameContext context;
        context.frame = frame;
        ASSERT_TRUE(runner.Run({input.View()}, output.View(), context, &error)) << error;
    }
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 24; ++i) {
            const int eight = (Row<uint16_t>(input.View(), y)[i] + 128) / 257;
            ASSERT_EQ(Row<uint16_t>(output.View(), y)[i], (i % 4 == 3 ? eight : 255 - eight) * 257);
        }
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Hostkit Probe: converting RGBA16 to BGRA8 and back");

    // The error record's text, after the model and the frame.
    ASSERT_TRUE(SetValueText(effect.Instance(), "amount", "1", &error));
    FrameContext context;
    context.frame = 7;
    EXPECT_FALSE(runner.Run({input.View()}, output.View(), context, &error));
    EXPECT_EQ(error, "Hostkit Probe: frame 7: the probe refuses amount 1");
    EXPECT_FALSE(runner.Run({}, output.View(), context, &error)) << "a filter needs its input";
}

}  // namespace
