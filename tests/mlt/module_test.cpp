// The MLT module in this process through Mlt++ (on the module folder melt uses too): valid
// metadata, the key frames and render context of the frame being rendered, a stateful model on
// threads. (melt_test shows errors through melt.)
#include <gtest/gtest.h>
#include <framework/mlt.h>
#include <Mlt.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include "mlt_test_env.h"
#include "ulk/ulk.h"

namespace {

using mlt_test::Scratch;

const char kProbe[] = "ulk.org.ulk.tests.value_probe";
const int kWidth = 64, kHeight = 48;
using FrameProperties = std::vector<std::pair<const char*, int>>;

class MltModule : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        mlt_test::UsePluginPath(mlt_test::PluginPath());
        sRepository = Mlt::Factory::init(mlt_test::ModuleFolder().c_str());
    }
    static void TearDownTestSuite() { Mlt::Factory::close(); }

    void SetUp() override { ASSERT_NE(sRepository, nullptr); }

    // Row 0 of frame position of a black clip of frames 0..10 through the value probe with
    // the filter properties given (frame properties set first), as RGBA bytes; "" for none.
    std::string ProbeRow(const std::vector<std::pair<const char*, std::string>>& filter,
                         int position, const FrameProperties& properties) {
        Mlt::Producer clip(mProfile, "color", "#000000");
        clip.set("out", 10);
        Mlt::Filter probe(mProfile, kProbe);
        for (const auto& [name, text] : filter) probe.set(name, text.c_str());
        clip.attach(probe);
        clip.seek(position);
        std::unique_ptr<Mlt::Frame> frame(clip.get_frame());
        for (const auto& [name, value] : properties) frame->set(name, value);
        return Row(*frame);
    }

    // Row 0 of the frame's image as RGBA bytes ("" when there is none).
    static std::string Row(Mlt::Frame& frame) {
        mlt_image_format format = mlt_image_rgba;
        int width = kWidth, height = kHeight;
        const uint8_t* image = frame.get_image(format, width, height);
        if (!image || format != mlt_image_rgba) return "";
        return std::string(reinterpret_cast<const char*>(image), size_t(width) * 4);
    }

    static Mlt::Repository* sRepository;
    Mlt::Profile mProfile{mlt_test::Profile(16, 15).c_str()};
};
Mlt::Repository* MltModule::sRepository = nullptr;

// The metadata MLT serialises for a service passes MLT's own schema.
void ExpectValidMetadata(Mlt::Repository* repository, mlt_service_type type,
                         const std::string& name) {
    std::unique_ptr<Mlt::Properties> metadata(repository->metadata(type, name.c_str()));
    ASSERT_TRUE(metadata && metadata->is_valid()) << name;
    char* yaml = metadata->serialise_yaml();
    const std::string file = Scratch(name + ".yml"), out = Scratch("kwalify.out");
    std::ofstream(file) << yaml;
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

// What the probe is told at the frame being rendered (frames 0 to 10). "0=0;10=1" is 0.5 at
// frame 5, where discrete keys still hold 0; the "keys" property names a key file, 0.25 to
// 0.75. (melt's runs against ulk-render show key frames on real pixels.) Clip length, rate, fields
// and pixel aspect come from the profile and the frame, unless the filter's total_frames says
// otherwise.
TEST_F(MltModule, KeyFramesAndRenderContextAreThoseOfTheFrameBeingRendered) {
    const std::string keys = Scratch("probe.keys");
    std::ofstream(keys) << "# value from a quarter to three quarters\nvalue 0 0.25\nvalue 1 0.75\n";
    struct Sample {
        int x, c, value;  // pixel x of row 0, channel c; red of pixel 0 is round(value x 200)
    };
    const struct {
        std::vector<std::pair<const char*, std::string>> filter;
        FrameProperties frame;
        int position;
        std::vector<Sample> expected;
    } cases[] = {{{{"value", "0=0;10=1"}}, {}, 5, {{0, 0, 100}}},
                 {{{"value", "0|=0;10|=1"}}, {}, 5, {{0, 0, 0}}},
                 {{{"value", "0.5"}}, {}, 3, {{0, 0, 100}}},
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
        const std::string row = ProbeRow(c.filter, c.position, c.frame);
        ASSERT_FALSE(row.empty());
        const auto at = [&](int x, int channel) {
            return static_cast<unsigned char>(row[size_t(x) * 4 + channel]);
        };
        EXPECT_EQ(at(0, 1), c.position);
        for (const Sample& sample : c.expected)
            EXPECT_EQ(at(sample.x, sample.c), sample.value)
                << "case " << &c - cases << ", pixel " << sample.x << " channel " << sample.c;
    }
}

// A model with memory between frames renders on one instance, one frame at a time, whatever
// the thread: eight frames taken first and rendered on four threads at once (frame f on
// thread f % 4) are the probe's frames 1 to 8 (green of pixel 2).
TEST_F(MltModule, ModelThatKeepsStateRendersOnOneInstance) {
    Mlt::Producer clip(mProfile, "color", "#000000");
    Mlt::Filter probe(mProfile, kProbe);
    clip.attach(probe);
    std::vector<std::unique_ptr<Mlt::Frame>> frames;
    for (int f = 0; f < 8; ++f) {
        clip.seek(f);
        frames.emplace_back(clip.get_frame());
    }
    std::vector<int> counts(8, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int f = t; f < 8; f += 4) {
                const std::string row = Row(*frames[f]);
                if (!row.empty()) counts[f] = static_cast<unsigned char>(row[2 * 4 + 1]);
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
