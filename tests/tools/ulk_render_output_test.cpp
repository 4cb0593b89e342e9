// ulk-render's outputs and inputs where they are not plain files in a roomy folder: a full
// disk, symbolic links, devices, FIFOs, signals mid-render, frame numbers at the end of int.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>

#include "scratch_folder.h"
#include "test_paths.h"
#include "tool_runner.h"
#include "ulk_tools/image_io.h"

using ulk_tools::Frame;

namespace {

class UlkRenderOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access(Levels().c_str(), R_OK) != 0) GTEST_SKIP() << "levels sample not built";
    }
    static std::string Levels() { return SamplePluginPath("levels"); }
    std::string Path(const std::string& name) const { return mFolder.Path(name); }
    ToolResult Render(const std::vector<std::string>& arguments, const std::string& in = "") {
        return RunTool(ULK_RENDER_PATH, arguments, mFolder.Path(""), in);
    }
    // count raw RGBA frames of width x height that no encoder can shrink (fixed seed).
    std::string Noise(int width, int height, int count) {
        const std::string path = Path("noise.raw");
        std::ofstream out(path, std::ios::binary);
        uint32_t state = 12345;
        for (long long i = 0; i < 4LL * width * height * count; ++i) {
            state = state * 1664525u + 1013904223u;
            out.put(static_cast<char>(state >> 24));
        }
        return path;
    }
    // Names in folder that are temporary files of a writer.
    std::vector<std::string> Temporaries(const std::string& folder) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".ulk-tmp-") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }
    ScratchFolder mFolder;
};

// A full disk is an error naming the file and the reason; every file left under a final name
// is a whole image, and no temporary file stays.
TEST_F(UlkRenderOutput, FullDiskFailsWithoutPartialFiles) {
    const std::string disk = Path("disk");
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a 1 MB tmpfs here (needs root): " << std::strerror(errno);
    const std::string noise = Noise(256, 256, 20);
    for (const char* pattern : {"f.####.png", "f.####.gif", "f.####.jpg", "f.####.tif"}) {
        const ToolResult result =
            Render({Levels(), "--raw", "256x256", "-o", disk + "/" + pattern, "-"}, noise);
        EXPECT_EQ(result.status, 1) << pattern;
        EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(disk + "/f."), std::string::npos) << result.err;
        EXPECT_TRUE(Temporaries(disk).empty()) << pattern;
        for (const auto& entry : std::filesystem::directory_iterator(disk)) {
            Frame frame;
            std::string error;
            EXPECT_TRUE(ulk_tools::ReadImage(entry.path().string(), &frame, &error)) << error;
            EXPECT_EQ(frame.Width(), 256) << entry.path();
            std::filesystem::remove(entry.path());
        }
    }
    umount(disk.c_str());
}

// Links are written through (atomically at the target); devices and FIFOs directly.
TEST_F(UlkRenderOutput, LinksDevicesAndFifosAreWrittenThrough) {
    ASSERT_EQ(symlink("target.png", Path("link.png").c_str()), 0);
    ASSERT_EQ(symlink("target.keys", Path("link.keys").c_str()), 0);
    ToolResult result = Render(
        {Levels(), "--save-keys", Path("link.keys"), "-o", Path("link.png"), "pattern:16x8"});
    ASSERT_EQ(result.status, 0) << result.err;
    struct stat info {};
    ASSERT_EQ(lstat(Path("link.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(lstat(Path("link.keys").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_NE(ReadTextFile(Path("target.keys")).find("gain 0 "), std::string::npos);
    Frame frame;
    std::string error;
    EXPECT_TRUE(ulk_tools::ReadImage(Path("target.png"), &frame, &error)) << error;

    // A device's write error is reported, and the device stays.
    result = Render({Levels(), "--save-keys", "/dev/full", "-o", Path("o.png"), "pattern:8x8"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("/dev/full: No space left on device"), std::string::npos);
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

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

// Damaged or unsuitable inputs are errors, never half-read pictures.
TEST_F(UlkRenderOutput, DamagedInputsAndFoldersAreRefused) {
    ASSERT_EQ(Render({Levels(), "--raw", "64x64", "--frames", "0", "-o", Path("whole.jpg"), "-"},
                     Noise(64, 64, 1))
                  .status,
              0);
    const std::string whole = ReadTextFile(Path("whole.jpg"));
    std::ofstream(Path("cut.jpg"), std::ios::binary) << whole.substr(0, whole.size() / 2);
    ToolResult result = Render({Levels(), "-o", Path("o.png"), Path("cut.jpg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cut.jpg"), std::string::npos) << result.err;
    result = Render({Levels(), "-o", Path("o.png"), mFolder.Path("")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("is a folder"), std::string::npos) << result.err;
    std::ofstream(Path("empty.raw")).close();
    result = Render({Levels(), "--raw", "8x8", "-o", "-", "-"}, Path("empty.raw"));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no frame"), std::string::npos) << result.err;
}

// Frames up to the largest frame number render, and the numbering never wraps.
TEST_F(UlkRenderOutput, FrameNumbersEndAtTheLargestInt) {
    const ToolResult result = Render(
        {Levels(), "--frames", "2147483645-2147483647", "-o", Path("big.####.png"), "pattern:4x4"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(mFolder.Names(), (std::vector<std::string>{"big.2147483645.png", "big.2147483646.png",
                                                         "big.2147483647.png"}));
}

// A render killed by a signal removes its temporary files and dies of that signal.
TEST_F(UlkRenderOutput, SignalsLeaveNoTemporaryFiles) {
    const rlimit noCore{0, 0};  // SIGQUIT would leave a core file
    setrlimit(RLIMIT_CORE, &noCore);
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        const std::string folder = Path("sig" + std::to_string(sig));
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        std::vector<std::string> all{
            ULK_RENDER_PATH,  Levels(),   "--threads", "2",
            "--frames",       "0-100000", "-o",        folder + "/f.####.exr",
            "pattern:640x360"};
        std::vector<char*> argv;
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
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

}  // namespace

namespace {

// Frames whose pictures cannot fit in memory are refused before anything is allocated.
TEST_F(UlkRenderOutput, FramesTooLargeForMemoryAreRefusedUpFront) {
    const ToolResult result =
        Render({Levels(), "--raw", "65536x65536", "-o", "-", "-"}, Noise(16, 16, 1));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("GB of memory"), std::string::npos) << result.err;
}

// A frame's pictures are made as its bytes arrive: a 1 GB frame size whose stream ends after
// 1 MB fails for the short input even where 1 GB cannot be had.
TEST_F(UlkRenderOutput, AStreamCutShortNeverCostsAWholeFrame) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "an address-space limit and the address sanitizer's shadow do not mix";
#endif
    const ToolResult result =
        RunTool("/usr/bin/prlimit", {"--as=805306368", ULK_RENDER_PATH, Levels(), "--raw",
                                     "16384x16384", "--threads", "2", "-o", "-", "-"},
                mFolder.Path(""), Noise(1024, 256, 1));
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("ended inside a frame: 1048576 of 1073741824 bytes"),
              std::string::npos)
        << result.err;
}

}  // namespace
