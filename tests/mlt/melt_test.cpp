// melt end to end: raw RGBA out of melt, byte for byte against ulk-render on the same input
// frames and parameters, on one rendering thread and on two (real_time -1 and -2, which drop
// no frames); errors in its log; listing with broken modules in the plug-in path.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "mlt_test_env.h"
#include "test_paths.h"

namespace {

using mlt_test::Scratch;

const char kSize[] = "64x48";
const size_t kFrameBytes = 64 * 48 * 4;
const char kGenerator[] = "ulk.com.ulk.samples.generator";

// melt's raw RGBA for the given producer and effect arguments.
std::string Melt(const std::string& arguments, const std::string& realTime,
                 const std::string& pluginPath = mlt_test::PluginPath()) {
    const std::string out = Scratch("melt.rgba"), err = Scratch("melt.err");
    const std::string command =
        mlt_test::MeltEnvironment(pluginPath) + "timeout 60 " + MELT_PATH + " -profile " +
        mlt_test::Profile(1, 1) + " " + arguments + " -consumer avformat:" + out +
        " f=rawvideo vcodec=rawvideo pix_fmt=rgba real_time=" + realTime + " terminate_on_pause=1";
    // melt 7.12's parallel renders now and then go wrong in two ways: a hang at the end of
    // the render (seen with no ULK service at all), and, on a loaded machine, a run that
    // ends at once with status 0, no message and no frame written (the module logs every
    // frame it fails). A run that does either is made again, up to three runs in all; three
    // in a row is a failure, so a module that never renders still fails here.
    const auto once = [&]() {
        std::remove(out.c_str());
        const int status = mlt_test::Run(command, "/dev/null", err);
        return std::make_pair(status, ReadTextFile(out));
    };
    auto [status, frames] = once();
    for (int again = 0; again < 2 && (status == 124 || (status == 0 && frames.empty())); ++again)
        std::tie(status, frames) = once();
    EXPECT_TRUE(status == 0 && !frames.empty())
        << "melt exited with " << status << " after " << frames.size() << " bytes:\n"
        << ReadTextFile(err);
    return frames;
}

// ulk-render's standard output for arguments (which name the output).
std::string Render(const std::string& arguments) {
    const std::string out = Scratch("render.rgba"), err = Scratch("render.err");
    EXPECT_EQ(mlt_test::Run(std::string(ULK_RENDER_PATH) + " -q " + arguments, out, err), 0)
        << ReadTextFile(err);
    return ReadTextFile(out);
}

// Two pictures both programs read: a colour-bar card and a checkerboard.
std::string Picture(const std::string& pattern, const std::string& name) {
    const std::string path = Scratch(name + ".png");
    Render(SamplePluginPath("generator") + " --size " + kSize + " --set 'pattern=" + pattern +
           "' -o " + path);
    return path;
}

int LinesWith(const std::string& text, const std::string& what) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(what) != std::string::npos;
    return count;
}

class MeltRender : public ::testing::TestWithParam<const char*> {
  protected:
    // melt with meltArguments against ulk-render PLUGIN --raw with renderArguments, frame by
    // frame; the middle frame differs from the first.
    void ExpectMeltMatches(const std::string& meltArguments, const std::string& plugin,
                           const std::string& renderArguments, int frames) {
        const std::string melt = Melt(meltArguments, GetParam());
        const std::string reference =
            Render(SamplePluginPath(plugin) + " --raw " + kSize + " --frames 0-" +
                   std::to_string(frames - 1) + " --total-frames " + std::to_string(frames) + " " +
                   renderArguments + " -o -");
        ASSERT_EQ(reference.size(), kFrameBytes * frames);
        ASSERT_EQ(melt.size(), reference.size());
        const auto at = std::mismatch(melt.begin(), melt.end(), reference.begin()).first;
        EXPECT_TRUE(at == melt.end())
            << "first difference in frame " << (at - melt.begin()) / kFrameBytes;
        EXPECT_TRUE(melt.compare(0, kFrameBytes, melt, kFrameBytes * (frames / 2), kFrameBytes))
            << "the key frames should change the picture";
    }
};

// melt's inputs come from the generator's producer, ulk-render's from the same pictures in
// files: the producer test below shows the two are the same pixels.
TEST_P(MeltRender, FilterWithKeyFramesMatchesUlkRender) {
    const std::string bars = Picture("Colour Bars", "bars");
    ExpectMeltMatches(std::string(kGenerator) +
                          " 'pattern=Colour Bars' out=11 -attach "
                          "ulk.com.ulk.samples.blur radius='0=0;6=4;11=1'",
                      "blur", "--set radius@0=0 --set radius@6=4 --set radius@11=1 '" + bars + "'",
                      12);
}

TEST_P(MeltRender, TransitionMatchesUlkRender) {
    const std::string bars = Picture("Colour Bars", "bars");
    const std::string checks = Picture("Checkerboard", "checks");
    ExpectMeltMatches(std::string(kGenerator) + " 'pattern=Colour Bars' out=9 -track " +
                          kGenerator +
                          " pattern=Checkerboard out=9 -transition ulk.com.ulk.samples.wipe in=0 "
                          "out=9 a_track=0 b_track=1 transition=Circle progress='0=0;9=1'",
                      "wipe",
                      "--set transition=Circle --set progress@0=0 --set progress@9=1 '" + bars +
                          "' '" + checks + "'",
                      10);
}

// An integer number steps from key to key in ULK; MLT's discrete keys do the same.
TEST_P(MeltRender, ProducerMatchesUlkRender) {
    ExpectMeltMatches(
        "ulk.com.ulk.samples.generator out=9 pattern=Checkerboard "
        "cell_size='0|=4;5|=16'",
        "generator",
        std::string("--size ") + kSize +
            " --set pattern=Checkerboard --set cell_size@0=4 --set cell_size@5=16",
        10);
}

INSTANTIATE_TEST_SUITE_P(RealTime, MeltRender, ::testing::Values("-1", "-2"), [](const auto& info) {
    return std::string(info.param[1] == '2' ? "Parallel" : "Sequential");
});

// A failed Execute is logged with its frame and the error's text and leaves the frame as it
// was (fail-at copies the others); a value the parameter refuses is logged once, and the
// parameter keeps what it had (-1: no frame fails). (melt renders its last frame more than once.)
TEST(MeltErrors, FailedExecuteAndRefusedValueAreLogged) {
    const std::string path = TestPluginPath("tool_effects");
    const std::string clip = "color:#102030 out=4 -attach ulk.org.ulk.tests.fail-at ";
    const std::string plain = Melt("color:#102030 out=4", "-1", path);
    EXPECT_TRUE(Melt(clip + "fail_frame=3", "-1", path) == plain);
    const std::string failed = ReadTextFile(Scratch("melt.err"));
    EXPECT_EQ(LinesWith(failed, "frame 3: "), 1) << failed;
    EXPECT_NE(failed.find("frame 3: the disk of frames ran dry"), std::string::npos) << failed;
    EXPECT_TRUE(Melt(clip + "'fail_frame=a lot'", "-1", path) == plain);
    const std::string refused = ReadTextFile(Scratch("melt.err"));
    EXPECT_EQ(LinesWith(refused, "'a lot'"), 1) << refused;
    EXPECT_EQ(refused.find("ran dry"), std::string::npos) << refused;
}

// A corrupt module and one that crashes while it is described: melt still starts, lists
// every other ULK service, each of its own kind only, and says once which module it skipped.
TEST(MeltQuery, BrokenModulesInThePathAreSkippedWithOneLineEach) {
    const std::string corrupt = Scratch("corrupt.so");
    std::ofstream(corrupt) << "this is not a shared library\n";
    const std::string path = mlt_test::PluginPath() + ":" + corrupt + ":" ULK_MLT_CRASH_MODULE;
    const std::string out = Scratch("query.out"), err = Scratch("query.err");
    ASSERT_EQ(mlt_test::Run(mlt_test::MeltEnvironment(path) + "ULK_TEST_DESCRIBE_FAULT=crash " +
                                MELT_PATH + " -query filters",
                            out, err),
              0);
    const std::string listing = ReadTextFile(out), log = ReadTextFile(err);
    EXPECT_NE(listing.find("- ulk.com.ulk.samples.blur"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("- ulk.com.ulk.samples.wipe"), std::string::npos) << "a transition";
    EXPECT_EQ(LinesWith(log, "corrupt.so"), 1) << log;
    EXPECT_EQ(LinesWith(log, "hostkit_probe.so"), 1) << log;
}

}  // namespace
