// The MLT module in this process through Mlt++ (on the module folder melt uses too):
// valid metadata, key frames, render context, errors, a stateful model on threads.
#include <gtest/gtest.h>
#include <framework/mlt.h>
#include <Mlt.h>

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <mutex>
#include <thread>

#include "mlt_test_env.h"
#include "ulk/ulk.h"

namespace {

using mlt_test::Scratch;

const char kProbe[] = "ulk.org.ulk.tests.value_probe";
const int kWidth = 64, kHeight = 48;
using FrameProperties = std::vector<std::pair<const char*, int>>;

// MLT's log lines, kept for the tests that look for them.
std::mutex gLogMutex;
std::vector<std::string> gLog;

void KeepLog(void* /*service*/, int level, const char* format, va_list args) {
    if (level > MLT_LOG_WARNING) return;
    char line[1024];
    vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLog.push_back(line);
}

int LogLinesWith(const std::string& text) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    int count = 0;
    for (const std::string& line : gLog) count += line.find(text) != std::string::npos;
    return count;
}

class MltModule : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        mlt_test::UsePluginPath(mlt_test::PluginPath());
        sRepository = Mlt::Factory::init(mlt_test::ModuleFolder().c_str());
        mlt_log_set_callback(KeepLog);
    }
    static void TearDownTestSuite() { Mlt::Factory::close(); }

    void SetUp() override {
        ASSERT_NE(sRepository, nullptr);
        mProfile.set_width(kWidth);
        mProfile.set_height(kHeight);
        mProfile.set_frame_rate(25, 1);
        mProfile.set_sample_aspect(16, 15);
        mProfile.set_progressive(1);
        mProfile.set_explicit(1);
    }

    // A flat colour clip of frames 0..last.
    std::unique_ptr<Mlt::Producer> Colour(const char* colour, int last) {
        auto producer = std::make_unique<Mlt::Producer>(mProfile, "color", colour);
        producer->set("out", last);
        return producer;
    }

    // The RGBA bytes of the producer's frame at position (frame properties set first).
    static std::string RgbaAt(Mlt::Producer& producer, int position,
                              const FrameProperties& properties = {}) {
        producer.seek(position);
        std::unique_ptr<Mlt::Frame> frame(producer.get_frame());
        for (const auto& [name, value] : properties) frame->set(name, value);
        return Rgba(*frame);
    }

    // The frame's image as RGBA bytes ("" when there is none).
    static std::string Rgba(Mlt::Frame& frame) {
        mlt_image_format format = mlt_image_rgba;
        int width = kWidth, height = kHeight;
        const uint8_t* image = frame.get_image(format, width, height);
        if (!image || format != mlt_image_rgba) return "";
        return std::string(reinterpret_cast<const char*>(image), size_t(width) * height * 4);
    }

    // The images of the producer's frames 0..count-1, taken first and rendered on four
    // threads at once (frame f on thread f % 4).
    static std::vector<std::string> RgbaOnFourThreads(Mlt::Producer& producer, int count) {
        std::vector<std::unique_ptr<Mlt::Frame>> frames;
        for (int f = 0; f < count; ++f) {
            producer.seek(f);
            frames.emplace_back(producer.get_frame());
        }
        std::vector<std::string> images(count);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int f = t; f < count; f += 4) images[f] = Rgba(*frames[f]);
            });
        for (std::thread& thread : threads) thread.join();
        return images;
    }

    // Pixel x of row 0, channel c.
    static int At(const std::string& rgba, int x, int c) {
        return static_cast<unsigned char>(rgba.at(size_t(x) * 4 + c));
    }

    static Mlt::Repository* sRepository;
    Mlt::Profile mProfile;
};
Mlt::Repository* MltModule::sRepository = nullptr;

// The metadata MLT serialises for a service passes MLT's own schema.
void ExpectValidMetadata(Mlt::Repository* repository, mlt_service_type type,
                         const std::string& name) {
    std::unique_ptr<Mlt::Properties> metadata(repository->metadata(type, name.c_str()));
    ASSERT_TRUE(metadata && metadata->is_valid()) << name;
    char* yaml = metadata->serialise_yaml();
    const std::string file = Scratch(name + ".yml"), out = Scratch("kwalify.out");
    mlt_test::WriteFile(file, yaml);
    free(yaml);
    mlt_test::Run(std::string(KWALIFY_PATH) + " -lf " MLT_METASCHEMA " '" + file + "'", out,
                  "/dev/null");
    EXPECT_NE(ReadTextFile(out).find(": valid."), std::string::npos) << ReadTextFile(out);
}

// Each ULK service's metadata passes MLT's own schema. (melt's listing shows each model is a
// service of its own kind only.)
TEST_F(MltModule, ServicesHaveValidMetadata) {
    const std::pair<mlt_service_type, Mlt::Properties*> kinds[] = {
        {mlt_service_filter_type, sRepository->filters()},
        {mlt_service_transition_type, sRepository->transitions()},
        {mlt_service_producer_type, sRepository->producers()}};
    for (const auto& [type, list] : kinds) {
        for (int i = 0; i < list->count(); ++i)
            if (std::string(list->get_name(i)).rfind("ulk.", 0) == 0)
                ExpectValidMetadata(sRepository, type, list->get_name(i));
        delete list;
    }
}

// What the probe is told at the frame being rendered (frames 0 to 10). "0=0;10=1" is 0, 0.5
// and 1 at frames 0, 5 and 10; discrete keys hold, smooth ones pass through the middle of two
// keys; the "keys" property names a key file, 0.25 to 0.75. Clip length, rate, fields and pixel
// aspect come from the profile and the frame, unless the filter's total_frames says otherwise.
TEST_F(MltModule, KeyFramesAndRenderContextAreThoseOfTheFrameBeingRendered) {
    const std::string keys = Scratch("probe.keys");
    mlt_test::WriteFile(keys,
                        "# value from a quarter to three quarters\nvalue 0 0.25\nvalue 1 0.75\n");
    struct Sample {
        int x, c, value;  // pixel x of row 0, channel c; red of pixel 0 is round(value x 200)
    };
    const struct {
        std::vector<std::pair<const char*, std::string>> filter;
        FrameProperties frame;
        int position;
        std::vector<Sample> expected;
    } cases[] = {{{{"value", "0=0;10=1"}}, {}, 0, {{0, 0, 0}}},
                 {{{"value", "0=0;10=1"}}, {}, 5, {{0, 0, 100}}},
                 {{{"value", "0=0;10=1"}}, {}, 10, {{0, 0, 200}}},
                 {{{"value", "0|=0;10|=1"}}, {}, 5, {{0, 0, 0}}},
                 {{{"value", "0|=0;10|=1"}}, {}, 10, {{0, 0, 200}}},
                 {{{"value", "0~=0;10~=1"}}, {}, 5, {{0, 0, 100}}},
                 {{{"value", "0=0.25"}}, {}, 7, {{0, 0, 50}}},
                 {{{"value", "0.5"}}, {}, 3, {{0, 0, 100}}},
                 {{{"keys", keys}}, {}, 0, {{0, 0, 50}}},
                 {{{"keys", keys}}, {}, 5, {{0, 0, 100}}},
                 {{{"keys", keys}}, {}, 10, {{0, 0, 150}}},
                 // Total frames, video type, pixel aspect 16:15 and frame rate.
                 {{}, {}, 7, {{0, 2, 11}, {1, 0, kVideoTypeProgressive}, {1, 2, 107}, {2, 0, 25}}},
                 // Top field first unless the frame says otherwise.
                 {{}, {{"progressive", 0}}, 7, {{1, 0, kVideoTypeInterlaced}, {1, 1, kFieldOne}}},
                 {{{"total_frames", "40"}},
                  {{"progressive", 0}, {"top_field_first", 0}},
                  7,
                  {{1, 1, kFieldTwo}, {0, 2, 40}}}};
    for (const auto& c : cases) {
        auto clip = Colour("#000000", 10);
        Mlt::Filter probe(mProfile, kProbe);
        for (const auto& [name, text] : c.filter) probe.set(name, text.c_str());
        clip->attach(probe);
        const std::string rgba = RgbaAt(*clip, c.position, c.frame);
        ASSERT_FALSE(rgba.empty());
        EXPECT_EQ(At(rgba, 0, 1), c.position);
        for (const Sample& sample : c.expected)
            EXPECT_EQ(At(rgba, sample.x, sample.c), sample.value)
                << "case " << &c - cases << ", pixel " << sample.x << " channel " << sample.c;
    }
}

// A failed Execute leaves the frame as it was and is logged; a refused value is logged once.
TEST_F(MltModule, FailedExecuteAndRefusedValueAreLogged) {
    auto clip = Colour("#10203040", 5);
    const std::string input = RgbaAt(*clip, 3);
    Mlt::Filter failing(mProfile, kProbe), refusing(mProfile, kProbe);
    failing.set("fail", 1);
    clip->attach(failing);
    EXPECT_EQ(RgbaAt(*clip, 3), input);
    EXPECT_EQ(LogLinesWith("frame 3: "), 1);
    EXPECT_EQ(LogLinesWith("value probe: asked to fail"), 1);
    clip->detach(failing);
    refusing.set("value", "a lot");
    clip->attach(refusing);
    EXPECT_EQ(At(RgbaAt(*clip, 1), 0, 0), 0);
    EXPECT_EQ(At(RgbaAt(*clip, 2), 0, 0), 0);
    EXPECT_EQ(LogLinesWith("'a lot'"), 1);
}

// A model with memory between frames renders on one instance, one frame at a time, whatever
// the thread: eight frames on four threads are its frames 1 to 8.
TEST_F(MltModule, ModelThatKeepsStateRendersOnOneInstance) {
    auto clip = Colour("#000000", 7);
    Mlt::Filter counter(mProfile, "ulk.org.ulk.tests.frame_counter");
    ASSERT_TRUE(counter.is_valid());
    clip->attach(counter);
    std::vector<int> counts;
    for (const std::string& image : RgbaOnFourThreads(*clip, 8))
        counts.push_back(image.empty() ? -1 : At(image, 0, 0));
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
