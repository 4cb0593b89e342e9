// ulk-render run as a program: inputs written as PNG, frames rendered, read back and checked
// against values computed here from the effects' definitions.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <thread>

#include "frame_pixels.h"
#include "hostkit_scoped_variable.h"
#include "scratch_folder.h"
#include "test_paths.h"
#include "tool_runner.h"
#include "ulk_tools/image_io.h"

namespace {

using ulk_tools::Frame;

class UlkRender : public ::testing::Test {
  protected:
    ToolResult Render(const std::vector<std::string>& arguments, const std::string& in = "") {
        return RunTool(ULK_RENDER_PATH, arguments, Path(""), in);
    }

    ToolResult RenderOk(const std::vector<std::string>& arguments, const std::string& in = "") {
        ToolResult result = Render(arguments, in);
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    }

    // Runs (standard input from the file in, if given) and expects a failure whose message
    // (one line; a usage error, status 2, adds a hint) holds every text of needles.
    ToolResult ExpectFailure(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& needles, int status = 1,
                             const std::string& in = "") {
        const ToolResult result = Render(arguments, in);
        EXPECT_EQ(result.status, status) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), status == 2 ? 2 : 1)
            << result.err;
        for (const std::string& needle : needles)
            EXPECT_NE(result.err.find(needle), std::string::npos)
                << "'" << needle << "' not in: " << result.err;
        return result;
    }

    // A picture whose pixels pixel gives, written as PNG (or as name's format); answers its path.
    std::string WriteInput(const std::string& name, int width, int height, PixelFunction pixel) {
        std::string error;
        EXPECT_TRUE(ulk_tools::WriteImage(Path(name), MakeFrame(width, height, pixel), &error))
            << error;
        return Path(name);
    }

    std::string Solid(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
        return WriteInput(name, 8, 8,
                          [=](int, int, uint8_t* p) { p[0] = r, p[1] = g, p[2] = b, p[3] = 255; });
    }

    Frame Read(const std::string& name) {
        Frame frame;
        std::string error;
        EXPECT_TRUE(ulk_tools::ReadImage(Path(name), &frame, &error)) << error;
        return frame;
    }

    // Every sample of the picture in name within one step of what expected computes.
    void ExpectPixels(const std::string& name, PixelFunction expected) {
        const Frame frame = Read(name);
        EXPECT_LE(MaxDifference(frame, MakeFrame(frame.Width(), frame.Height(), expected)), 1)
            << name;
    }

    // size bytes that no encoder can shrink (fixed seed).
    static std::string Noise(long long size) {
        std::string bytes;
        for (uint32_t state = 12345; size-- > 0; bytes += static_cast<char>(state >> 24))
            state = state * 1664525u + 1013904223u;
        return bytes;
    }

    // Writes bytes to the file name in the folder; answers its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // Names in folder that are temporary files of a writer.
    static std::vector<std::string> Temporaries(const std::string& folder) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".ulk-tmp-") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }

    std::string Path(const std::string& name) const { return mFolder.Path(name); }
    static std::string Sample(const std::string& name) { return SamplePluginPath(name); }
    static std::string Levels() { return Sample("levels"); }
    static std::string ToolEffects() { return TestPluginPath("tool_effects"); }
    static std::string FailAt() { return ToolEffects() + ":org.ulk.tests.fail-at"; }

    void SetUp() override {
        if (access(Levels().c_str(), R_OK) != 0) GTEST_SKIP() << "sample plug-ins not built";
    }

    ScratchFolder mFolder;
};

// What a user who got something wrong sees.
class UlkRenderErrors : public UlkRender {};

uint8_t Scale(uint8_t v, double factor) {
    return static_cast<uint8_t>(std::lround(std::min(255.0, v * factor)));
}

// A picture with different values in every channel, so a channel mix-up shows.
void Ramp(int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x * 16), p[1] = static_cast<uint8_t>(y * 30);
    p[2] = static_cast<uint8_t>(200 - x * 8), p[3] = static_cast<uint8_t>(255 - y * 10);
}

// Gain 0 at frame 0 to 2 at frame 4, linear: frame f has gain f / 2 on the colour channels
// (alpha untouched), on any thread; the saved keys give the same frames when loaded, and
// their times are fractions of the clip.
TEST_F(UlkRender, KeysAtFramesAnimateAndSaveAndLoadAlike) {
    const std::string in = WriteInput("ramp.png", 16, 8, Ramp);
    RenderOk({Levels(), "--set", "gain@0=0", "--set", "gain@4=2", "--frames", "0-4", "--threads",
              "3", "--save-keys", Path("keys.txt"), "-o", Path("set.#.png"), in});
    RenderOk(
        {Levels(), "--keys", Path("keys.txt"), "--frames", "0-4", "-o", Path("loaded.#.png"), in});
    for (const std::string run : {"set.", "loaded."})
        for (int f = 0; f <= 4; ++f)
            ExpectPixels(run + std::to_string(f) + ".png", [f](int x, int y, uint8_t* p) {
                Ramp(x, y, p);
                for (int c = 0; c < 3; ++c) p[c] = Scale(p[c], f / 2.0);
            });
    // The clip's length decides the key times: frame 4 of 9 lies half-way.
    RenderOk({Levels(), "--keys", Path("keys.txt"), "--frames", "4", "--total-frames", "9", "-o",
              Path("half-way.png"), in});
    ExpectPixels("half-way.png", Ramp);
}

TEST_F(UlkRender, WipeDissolvesTwoSequences) {
    for (const std::string f : {"1", "2"}) {
        Solid("fg." + f + ".png", 200, 0, 40);
        Solid("bg." + f + ".png", 0, 100, 240);
    }
    RenderOk({Sample("wipe"), "--set", "transition=Dissolve", "--set", "progress=0.25", "-o",
              Path("mix.%d.png"), Path("fg.%d.png"), Path("bg.%d.png")});
    for (const std::string f : {"1", "2"})
        ExpectPixels("mix." + f + ".png",
                     [](int, int, uint8_t* p) { p[0] = 150, p[1] = 25, p[2] = 90, p[3] = 255; });
    EXPECT_NE(access(Path("mix.0.png").c_str(), F_OK), 0);  // only the frames on disk
}

// Distinct blue levels of the picture at path, read back at its own depth.
size_t BlueLevels(const std::string& path) {
    Frame frame;
    std::string error;
    ulk_tools::ImageFileDepth depth;
    EXPECT_TRUE(ulk_tools::ReadDeepImage(path, &frame, &depth, &error)) << error;
    std::set<int> levels;
    const uint8_t* data = frame.Data();
    for (size_t i = 0; i < frame.ByteSize(); i += frame.PixelBytes())
        levels.insert(frame.Bits() == 16 ? data[i + 4] | data[i + 5] << 8 : data[i + 2]);
    return levels.size();
}

TEST_F(UlkRender, SixteenBitInputsKeepTheirLevelsAndLossIsNotedOnce) {
    // A 16-bit gradient of 4096 levels, one per pixel, as PPM (big-endian samples).
    std::string ppm = "P6\n64 64\n65535\n";
    for (unsigned level = 0; level < 4096 * 16; level += 16)
        for (unsigned v : {level, 65535 - level, level})
            ppm += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    const std::string in = WriteFile("deep.ppm", ppm);
    // Levels at identity takes 16-bit RGBA: every level reaches the outputs that hold it.
    for (const char* name : {"out.tif", "out.exr", "out.png"}) {
        EXPECT_EQ(RenderOk({Levels(), "-q", "-o", Path(name), in}).err, "") << name;
        EXPECT_EQ(BlueLevels(Path(name)), 4096u) << name;
    }
    // Each lossy way says so in one line: an 8-bit output, an effect that takes 8 bits (and
    // BGRA), a floating-point input (the EXR above holds floats).
    const struct {
        std::string effect, input, output, needle;
    } lossy[] = {
        {Sample("levels"), in, "cut.jpg", "'" + Path("cut.jpg") + "' holds 8-bit samples"},
        {ToolEffects() + ":Clear Red", in, "cut.png", "takes 8-bit samples only"},
        {Sample("levels"), Path("out.exr"), "float.png", "floating-point samples"},
    };
    for (const auto& run : lossy) {
        const ToolResult result = RenderOk({run.effect, "-q", "-o", Path(run.output), run.input});
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find("note: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(run.needle), std::string::npos) << result.err;
    }
    EXPECT_EQ(BlueLevels(Path("cut.png")), 256u);
    EXPECT_EQ(BlueLevels(Path("float.png")), 4096u);
}

TEST_F(UlkRender, EffectsWithMemoryRenderTheSameBytesOnAnyNumberOfThreads) {
    const std::string bridge = Sample("frei0r-bridge");
    if (access(bridge.c_str(), R_OK) != 0) GTEST_SKIP() << "frei0r bridge not built";
    ScopedVariable frei0r("FREI0R_PATH", "/usr/lib/frei0r-1");
    // The installed baltan's library allocates while it is loaded and never frees it: not a
    // leak of ours, so a sanitizer build's leak check is off for these renders.
    const char* asan = getenv("ASAN_OPTIONS");
    ScopedVariable noLeakCheck("ASAN_OPTIONS",
                               (std::string(asan ? asan : "") + ":detect_leaks=0").c_str());
    for (const char* model : {"frei0r.baltan", "frei0r.vertigo"}) {
        auto render = [&](const char* threads) {
            return RenderOk({bridge + ":" + model, "pattern:32x16", "--frames", "0-7", "--threads",
                             threads, "-o", "-"});
        };
        const ToolResult one = render("1"), four = render("4");
        EXPECT_NE(four.err.find("keeps state between frames"), std::string::npos) << four.err;
        EXPECT_EQ(one.out.size(), 8u * 32 * 16 * 4) << model;
        EXPECT_TRUE(one.out == four.out) << model << ": --threads 4 differs from --threads 1";
    }
}

// ---------------------------------------------------------------- failures

// Inputs that are missing, damaged or do not fit are errors, never half-read pictures.
TEST_F(UlkRenderErrors, BadInputsAndParametersAreNamed) {
    const std::string small = Solid("small.png", 1, 2, 3);
    const std::string wide = WriteInput("wide.png", 9, 8, Ramp);
    const std::string o = Path("o.png");
    ExpectFailure({FailAt(), "-o", o, Path("missing.png")}, {"missing.png"});
    ExpectFailure({TestPluginPath("effects") + ":Mix", "-o", o, small, wide},
                  {"'" + wide + "' is 9x8", "'" + small + "' is 8x8"});
    ExpectFailure({FailAt(), "-o", o, Path("none.####.png")}, {"no files match"});
    ExpectFailure({ToolEffects() + ":YUV Only", "-o", o, small},
                  {"YUV Only: the model takes none of the layouts", "YUV8"});
    ExpectFailure({FailAt(), "-o", o, Path("")}, {"is a folder"});
    ExpectFailure({FailAt(), "-o", Path("no/such/o.png"), small}, {Path("no/such/o.png")});
    ExpectFailure({FailAt(), "--raw", "8x8", "-o", "-", "-"}, {"no frame"}, 1,
                  WriteFile("empty.raw", ""));
    // A damaged PNG is one line, ours: libpng prints nothing of its own.
    std::string bytes = ReadTextFile(small);
    bytes[37] = static_cast<char>(bytes[37] ^ 0xff);  // the type of the chunk after IHDR
    ExpectFailure({FailAt(), "-o", o, WriteFile("broken.png", bytes)},
                  {Path("broken.png") + ": cannot read image", "invalid chunk type"});
    // So is a JPEG cut in half.
    RenderOk({Levels(), "-o", Path("whole.jpg"), "pattern:64x64"});
    const std::string whole = ReadTextFile(Path("whole.jpg"));
    ExpectFailure({FailAt(), "-o", o, WriteFile("cut.jpg", whole.substr(0, whole.size() / 2))},
                  {"cut.jpg"});
    // Parameters and keys that cannot be read are named.
    ExpectFailure({FailAt(), "--set", "speed=2", "-o", o, small},
                  {"unknown parameter 'speed'", "fail_frame"});
    const std::string keys = WriteFile("bad.keys", "# keys\nfail_frame 0 2\nfail_frame 1 x\n");
    ExpectFailure({FailAt(), "--keys", keys, "-o", o, small}, {keys + ":3:", "cannot read 'x'"});
    // Models that cannot be opened are named.
    ExpectFailure({TestPluginPath("model_faults") + ":4", "-o", o, small},
                  {"no licence for this model"});
    ExpectFailure({TestPluginPath("effects") + ":Nothing", "-o", o, small},
                  {"no model named 'Nothing'", "Invert"});
    EXPECT_NE(access(o.c_str(), F_OK), 0);
}

// Frames come out in order on any number of threads; when one fails, those before it are
// complete (as a stream or as files) and nothing after them is written.
TEST_F(UlkRenderErrors, FramesKeepTheirOrderUpToTheFirstFailure) {
    const size_t bytes = 24 * 16 * 4;
    // 40 frames of the moving test pattern (frame f shows frame f), rendered on one thread.
    const std::string in =
        RenderOk({FailAt(), "--frames", "0-39", "-q", "-o", "-", "pattern:24x16"}).out;
    const std::string raw = WriteFile("in.rgba", in);
    ASSERT_EQ(in.size(), 40 * bytes);
    // The arguments with the raw frames of standard input, written to output.
    auto with = [&](std::vector<std::string> arguments, const std::string& output = "-") {
        arguments.insert(arguments.end(), {"--raw", "24x16", "-q", "-o", output, "-"});
        return arguments;
    };
    // Converted to BGRA and back on three threads: every frame in its place, red cleared.
    ToolResult result = RenderOk(with({ToolEffects() + ":Clear Red", "--threads", "3"}), raw);
    std::string expected = in;
    for (size_t i = 0; i < expected.size(); i += 4) expected[i] = 0;
    EXPECT_TRUE(result.out == expected) << "not the 40 patterns in order with red cleared";
    // Frame 3 fails: frames 0 to 2 come out whole and in order, nothing after them.
    for (const std::string threads : {"1", "3"}) {
        const std::vector<std::string> failing = {FailAt(), "--set", "fail_frame=3", "--threads",
                                                  threads};
        result =
            ExpectFailure(with(failing), {"Fail At: frame 3: the disk of frames ran dry"}, 1, raw);
        EXPECT_EQ(result.out, in.substr(0, 3 * bytes)) << threads << " threads";
        const std::string files = Path("t" + threads + ".#.png");
        ExpectFailure(with(failing, files), {"Fail At: frame 3: the disk"}, 1, raw);
        EXPECT_NE(access(Path("t" + threads + ".3.png").c_str(), F_OK), 0);
        for (int f = 0; f < 3; ++f) {
            const Frame frame = Read("t" + threads + "." + std::to_string(f) + ".png");
            EXPECT_EQ(std::string(frame.Data(), frame.Data() + bytes), in.substr(f * bytes, bytes));
        }
    }
    EXPECT_TRUE(Temporaries(Path("")).empty());
    // A stream cut inside frame 5: frames 0 to 4 come out, the cut one is named.
    result = ExpectFailure(with({FailAt(), "--threads", "2"}),
                           {"standard input, frame 5", "ended inside a frame"}, 1,
                           WriteFile("cut.rgba", in.substr(0, 5 * bytes + 100)));
    EXPECT_EQ(result.out, in.substr(0, 5 * bytes));
}

// Options that cannot be read, or settings that do not fit the model or each other, exit
// with 2 and name what was wrong; nothing is written.
TEST_F(UlkRenderErrors, UsageErrorsExitWithTwo) {
    const std::string small = Solid("small.png", 1, 2, 3);
    const std::string o = Path("o.png");
    const struct {
        std::vector<std::string> arguments, needles;
    } runs[] = {
        {{}, {"no plug-in given"}},
        {{FailAt(), "pattern"}, {"no output given"}},
        {{FailAt(), "--bogus", "1", "-o", o, "pattern"}, {"--bogus"}},
        {{FailAt(), "-o", o, "-o", Path("b.png"), "pattern"}, {"--output"}},
        {{FailAt(), "--rate", "nan", "-o", o, "pattern"}, {"'nan'"}},
        {{TestPluginPath("effects") + ":Mix", "-o", o, small}, {"Mix takes 2 inputs", "1 given"}},
        {{FailAt(), "--frames", "0-2", "-o", o, small}, {"has no frame number", "3 frames"}},
        {{FailAt(), "-o", o, "-"}, {"--raw"}},
        {{FailAt(), "--raw", "65536x65536", "-o", "-", "-"}, {"GB of memory"}},
        {{Sample("generator"), "-o", o}, {"--size"}},
        {{FailAt(), "-o", Path("o.nosuchformat"), small}, {"no image format for this file name"}},
    };
    for (const auto& run : runs) ExpectFailure(run.arguments, run.needles, 2);
    // Each text a parser refuses is quoted back.
    const struct {
        const char* option;
        std::vector<std::string> texts;
    } refused[] = {
        {"--frames=",
         {"-", "1-", "-1-", "a-b", "1-2-3", "1..5", " 1-2", "+1-2", "1.5", "99999999999-1", "5-2"}},
        {"--size=",
         {"1920", "x1080", "1920x", "0x10", "10x-1", "1920*1080", "70000x10", "12x12x12", "1e3x2"}},
        {"--set=",
         {"radius", "=5", "@1=5", "k@=1", "k@one=1", "k@1s=1", "k@nan=1", "k@inf=1", "k@ 1=1",
          "k@+-1=1", "k@1e999=1", "k@0x10=1", "k@0.5=1", "k@99999999999=1"}},
    };
    for (const auto& option : refused)
        for (const std::string& text : option.texts)
            ExpectFailure({FailAt(), option.option + text, "-o", o, small}, {"'" + text + "'"}, 2);
    EXPECT_EQ(mFolder.Names(), std::vector<std::string>{"small.png"});
    // "--" ends the options.
    EXPECT_EQ(Render({FailAt(), "-o", o, "--", small}).status, 0);
}

// ---------------------------------------------------------------- outputs and inputs
// where they are not plain files in a roomy folder: a full disk, symbolic links, devices,
// FIFOs, signals mid-render, frame numbers at the end of int.

// A full disk is an error naming the file and the reason; every file left under a final name
// is a whole image, and no temporary file stays.
TEST_F(UlkRender, FullDiskFailsWithoutPartialFiles) {
    const std::string disk = Path("disk");
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a 1 MB tmpfs here (needs root): " << std::strerror(errno);
    const std::string noise = WriteFile("noise.raw", Noise(4 * 256 * 256 * 20));
    for (const char* pattern : {"f.####.png", "f.####.gif", "f.####.jpg", "f.####.tif"}) {
        ExpectFailure({Levels(), "--raw", "256x256", "-o", disk + "/" + pattern, "-"},
                      {disk + "/f.", ": No space left on device"}, 1, noise);
        EXPECT_TRUE(Temporaries(disk).empty()) << pattern;
        for (const auto& entry : std::filesystem::directory_iterator(disk)) {
            EXPECT_EQ(Read("disk/" + entry.path().filename().string()).Width(), 256);
            std::filesystem::remove(entry.path());
        }
    }
    umount(disk.c_str());
}

// Links are written through (atomically at the target); devices and FIFOs directly.
TEST_F(UlkRender, LinksDevicesAndFifosAreWrittenThrough) {
    ASSERT_EQ(symlink("target.png", Path("link.png").c_str()), 0);
    ASSERT_EQ(symlink("target.keys", Path("link.keys").c_str()), 0);
    ToolResult result = RenderOk(
        {Levels(), "--save-keys", Path("link.keys"), "-o", Path("link.png"), "pattern:16x8"});
    struct stat info {};
    for (const char* link : {"link.png", "link.keys"})
        EXPECT_TRUE(lstat(Path(link).c_str(), &info) == 0 && S_ISLNK(info.st_mode)) << link;
    EXPECT_NE(ReadTextFile(Path("target.keys")).find("gain 0 "), std::string::npos);
    EXPECT_EQ(Read("target.png").Width(), 16);

    // A device's write error is reported, and the device stays.
    ExpectFailure({Levels(), "--save-keys", "/dev/full", "-o", Path("o.png"), "pattern:8x8"},
                  {"/dev/full: No space left on device"});
    EXPECT_TRUE(stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode));

    // A FIFO as output gets the image; one as input is read once.
    ASSERT_EQ(mkfifo(Path("out.png").c_str(), 0644), 0);
    std::string piped;
    std::thread reader([&] { piped = ReadTextFile(Path("out.png")); });
    result = Render({Levels(), "-o", Path("out.png"), Path("target.png")});
    reader.join();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(piped, ReadTextFile(Path("target.png")));
    ASSERT_EQ(mkfifo(Path("in.png").c_str(), 0644), 0);
    std::thread writer([&] { std::ofstream(Path("in.png"), std::ios::binary) << piped; });
    result = Render({Levels(), "-o", Path("from-fifo.png"), Path("in.png")});
    writer.join();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadTextFile(Path("from-fifo.png")), piped);
}

// Frames up to the largest frame number render, and the numbering never wraps.
TEST_F(UlkRender, FrameNumbersEndAtTheLargestInt) {
    RenderOk(
        {Levels(), "--frames", "2147483645-2147483647", "-o", Path("big.####.png"), "pattern:4x4"});
    EXPECT_EQ(mFolder.Names(), (std::vector<std::string>{"big.2147483645.png", "big.2147483646.png",
                                                         "big.2147483647.png"}));
}

// A render killed by a signal removes its temporary files and dies of that signal.
TEST_F(UlkRender, SignalsLeaveNoTemporaryFiles) {
    const rlimit noCore{0, 0};  // SIGQUIT would leave a core file
    setrlimit(RLIMIT_CORE, &noCore);
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        const std::string folder = Path("sig" + std::to_string(sig));
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        const pid_t pid =
            SpawnTool(ULK_RENDER_PATH, {Levels(), "--threads", "2", "--frames", "0-100000", "-o",
                                        folder + "/f.####.exr", "pattern:640x360"});
        ASSERT_GT(pid, 0);
        // Wait until frames are being written, however long that takes.
        while (std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator()) < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << ": " << status;
        EXPECT_TRUE(Temporaries(folder).empty()) << sig;
    }
}

// A frame's pictures are made as its bytes arrive: a 1 GB frame size whose stream ends after
// 1 MB fails for the short input even where 1 GB cannot be had.
TEST_F(UlkRender, AStreamCutShortNeverCostsAWholeFrame) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "an address-space limit and the address sanitizer's shadow do not mix";
#endif
    const ToolResult result = RunTool("/usr/bin/prlimit",
                                      {"--as=805306368", ULK_RENDER_PATH, Levels(), "--raw",
                                       "16384x16384", "--threads", "2", "-o", "-", "-"},
                                      Path(""), WriteFile("noise.raw", Noise(1 << 20)));
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("ended inside a frame: 1048576 of 1073741824 bytes"),
              std::string::npos)
        << result.err;
}

}  // namespace
