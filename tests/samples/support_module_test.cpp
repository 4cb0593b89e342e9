// The support headers as a module uses them (support_probe, two models in
// one ULK_MODELS): their descriptions, Frames' checks and error texts and a
// 4:2:2 filter run through it; and that every module written on them unloads.
// (Parts of views are checked through the crop sample.)
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "host_test.h"
#include "opened_effect.h"

namespace {

using SupportModuleTest = HostTest;

std::string ProbePath() {
    return TestPluginPath("support_probe");
}

// What the support headers' descriptions give the host beyond what ulk-info shows of the
// samples (UlkInfo.DescribesTheSamplePluginsAsJson: a filter's default port, formats depth by
// depth, an overlay only where one is): YUV codes in the YUV colour space, declared ports, and the
// six RGB orders at 8 and 16 bits when no formats are given.
TEST_F(SupportModuleTest, DescriptionsGiveFormatsPortsAndOverlays) {
    OpenedEffect gain(ProbePath(), 0), copy(ProbePath(), 1);
    ASSERT_TRUE(gain.ok() && copy.ok()) << gain.model().GetErrorString();
    ulkHostModel &g = gain.model(), &c = copy.model();
    ASSERT_EQ(g.GetNumFormats(), 8);
    EXPECT_EQ(g.GetFormat(0)->GetColorspace(), kColorspaceYUV);
    EXPECT_EQ(g.GetFormat(3)->GetFormat(), kImgFormatYUYVAlpha);
    ASSERT_EQ(c.GetNumInputs(), 2);
    EXPECT_EQ(c.GetInputInfo(1)->IsOptional(), 1);
    EXPECT_STREQ(c.GetOutputInfo(0)->GetName(), "Result");
    ASSERT_EQ(c.GetNumFormats(), 12);
    EXPECT_EQ(c.GetFormat(5)->GetFormat(), kImgFormatBGR);
    EXPECT_EQ(c.GetFormat(11)->GetBitDepth(), 16);
    EXPECT_EQ(g.NewOverlay(), nullptr);
}

TEST_F(SupportModuleTest, FramesRunsA422FilterOverTheRegionOnly) {
    OpenedEffect probe(ProbePath(), 0);
    ASSERT_TRUE(probe.ok());
    ASSERT_TRUE(probe.Set("gain", "2"));
    HostImage in(kImgFormatUYVY, 4, 2), out(kImgFormatUYVY, 4, 2);
    for (size_t i = 0; i < in.size(); ++i) in.data()[i] = static_cast<unsigned char>(40 + i);
    out.Fill(static_cast<unsigned char>(7));
    ASSERT_TRUE(probe.instance()->SetInput(0, in.get()));
    ASSERT_TRUE(probe.instance()->SetOutput(0, out.get()));
    const ulkBounds region = {0, 1, 3, 1};
    ASSERT_TRUE(probe.instance()->Execute(&region)) << probe.instance()->GetErrorString();
    // Row 1 (bytes 8..15, U Y0 V Y1 twice): luma doubled, chroma copied; row 0 untouched.
    const int expected[16] = {7, 7, 7, 7, 7, 7, 7, 7, 48, 98, 50, 102, 52, 106, 54, 110};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.Bytes()[i], expected[i]) << "byte " << i;

    // Outside the picture there is nothing to do, and nothing goes wrong.
    const ulkBounds outside = {10, 10, 12, 12};
    EXPECT_TRUE(probe.instance()->Execute(&outside));
}

TEST_F(SupportModuleTest, FramesNamesTheEffectTheImageAndTheFault) {
    OpenedEffect probe(ProbePath(), 0);
    ASSERT_TRUE(probe.ok());
    ASSERT_TRUE(probe.Set("gain", "2"));
    HostImage rgba(kImgFormatRGBA, 4, 2);
    HostImage yuv(kImgFormatUYVY, 4, 2), wide(kImgFormatUYVY, 6, 2), deep(kImgFormatYUYV, 4, 2, 10);
    struct Case {
        ulkImage* in;
        ulkImage* out;
        const char* text;
    } cases[] = {
        {rgba.get(), yuv.get(),
         "Probe: input 0 is RGBA at 8 bits, a format the effect does not take"},
        {yuv.get(), deep.get(),
         "Probe: the output is YUYV at 10 bits, a format the effect does not take"},
        {wide.get(), yuv.get(), "Probe: input 0 is 6x2 but the output 4x2"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(probe.instance()->SetInput(0, c.in));
        ASSERT_TRUE(probe.instance()->SetOutput(0, c.out));
        EXPECT_FALSE(probe.instance()->Execute(nullptr));
        EXPECT_EQ(probe.instance()->GetError(), kErrorPlugin);
        EXPECT_NE(std::strstr(probe.instance()->GetErrorString(), c.text), nullptr)
            << probe.instance()->GetErrorString();
    }
}

// A module whose code holds a unique (STB_GNU_UNIQUE) object can never be
// unloaded; the support headers must not give the samples one.
TEST(SupportUnload, EveryModuleWrittenOnTheSupportHeadersUnloads) {
    std::vector<std::string> paths = {ProbePath()};
    for (const char* sample : {"levels", "blur", "wipe", "generator", "crop"})
        paths.push_back(SamplePluginPath(sample));
    for (const std::string& path : paths) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        ASSERT_NE(dlsym(module, "ulkNewModel_v1"), nullptr) << path;
        ASSERT_EQ(dlclose(module), 0);
        EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr)
            << path << " stayed loaded";
    }
}

}  // namespace
