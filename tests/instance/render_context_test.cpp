// The render context of an instance and the host callbacks a plug-in reaches
// through it, exercised on the probe module's instance.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "probe_test.h"

namespace {

using RenderContextTest = ProbeTest;

TEST_F(RenderContextTest, TimeCountsFramesOrFields) {
    struct Row {
        ulkVideoType video;
        int total, frame;
        ulkField dominance, field;
        bool segmented;
        double time;
    };
    const ulkVideoType P = kVideoTypeProgressive, I = kVideoTypeInterlaced;
    const ulkField F1 = kFieldOne, F2 = kFieldTwo;
    const Row rows[] = {
        {P, 11, 5, F1, F1, false, 0.5},       {P, 4, 1, F1, F1, false, 0.33333333},  // 8 places
        {P, 0, 0, F1, F1, false, 0.0},        {P, 1, 0, F1, F1, false, 0.0},
        {P, 3, 2, F1, F2, false, 1.0},  // fields do not matter for progressive video
        {I, 10, 0, F1, F1, false, 0.0},       {I, 10, 9, F1, F1, false, 0.94736842},  // 18/19
        {I, 10, 9, F1, F2, false, 1.0},       {I, 10, 9, F2, F1, false, 1.0},
        {I, 10, 9, F1, F2, true, 0.94736842},  // both fields share the frame's time
        {I, 1, 0, F1, F1, false, 0.0},        {I, 1, 0, F1, F2, false, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.video << " " << row.total << " " << row.frame << " "
                                        << row.dominance << row.field << row.segmented);
        mInstance->SetVideoType(row.video);
        mInstance->SetTotalFrames(row.total);
        mInstance->SetCurrentFrame(row.frame);
        mInstance->SetFieldDominance(row.dominance);
        mInstance->SetField(row.field);
        mInstance->SetSegmentedFrames(row.segmented);
        EXPECT_DOUBLE_EQ(mInstance->GetTime(), row.time);
        EXPECT_DOUBLE_EQ(mInstance->GetPluginInstance()->GetTime(), row.time);
    }
    // SetTime scales by the frame count and truncates; 1.0 is one past the last frame.
    const struct {
        int total;
        double time;
        int frame;
    } times[] = {{11, 0.5, 5}, {10, 1.0, 10}, {10, 0.99, 9}};
    for (const auto& t : times) {
        mInstance->SetTotalFrames(t.total);
        mInstance->SetTime(t.time);
        EXPECT_EQ(mInstance->GetCurrentFrame(), t.frame) << t.time;
    }
}

TEST_F(RenderContextTest, TopFieldFollowsFieldModeAndTopness) {
    ulkInstance_v1* plugin = mInstance->GetPluginInstance();
    mInstance->SetFieldTopness(kFieldTwo);
    const struct {
        ulkFieldMode mode;
        ulkField field;
        bool top;
    } rows[] = {{kFieldModeFrames, kFieldOne, true},  // whole frames: always on top
                {kFieldModeFields, kFieldOne, false},
                {kFieldModeFields, kFieldTwo, true}};
    for (const auto& row : rows) {
        mInstance->SetFieldMode(row.mode);
        mInstance->SetField(row.field);
        EXPECT_EQ(plugin->IsTopField(), row.top) << row.mode << row.field;
    }
}

std::string gConsole;
int gDraws = 0;
unsigned char* gDrawBuffer = nullptr;
int gDrawSum = 0;

int Console(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    gConsole += text;
    return n;
}

TEST_F(RenderContextTest, ConsoleAndDrawingReachTheHost) {
    mControl->actions = kProbeConsole | kProbeDraw;
    ASSERT_TRUE(mInstance->Execute(nullptr));  // no callbacks: nothing happens
    EXPECT_EQ(mControl->console, 0);

    gConsole.clear();
    gDraws = 0;
    ulkHostInstance::SetConsoleCallback(&Console);
    ulkHostInstance::SetDrawVideoCallback(
        [](unsigned char* buffer, int32_t a, int32_t b, int32_t c) {
            ++gDraws;
            gDrawBuffer = buffer;
            gDrawSum = a * 100 + b * 10 + c;
        });
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_EQ(gConsole, "100% done");  // the '%' is printed, not interpreted
    EXPECT_EQ(mControl->console, 9);

    // Drawing reaches the host only during ShowUIWindow.
    mInstance->DrawToVideoBuffer(mControl->drawBuffer, 1, 2, 3);
    EXPECT_EQ(gDraws, 0);
    ASSERT_TRUE(mInstance->ShowUIWindow(nullptr));
    EXPECT_EQ(gDraws, 1);
    EXPECT_EQ(gDrawBuffer, mControl->drawBuffer);
    EXPECT_EQ(gDrawSum, 123);
    ulkHostInstance::SetDrawVideoCallback(nullptr);
    EXPECT_TRUE(mInstance->ShowUIWindow(nullptr));  // no callback: nothing drawn, no status
    EXPECT_EQ(mInstance->GetError(), kErrorNone);
}

TEST_F(RenderContextTest, AbortedAsksTheCallbackOrKeepsTheLastAnswer) {
    mControl->actions = kProbeAbort;
    mControl->aborted = true;
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_FALSE(mControl->aborted);  // no callback: cleared at the start of Execute

    // The callback is asked with the plug-in's instance and the host's data.
    ulkInstance_v1* asked = nullptr;
    mInstance->SetAbortCallback(
        [](ulkInstance_v1* instance, void* data) {
            *static_cast<ulkInstance_v1**>(data) = instance;
            return true;
        },
        &asked);
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_TRUE(mControl->aborted);
    EXPECT_EQ(asked, mInstance->GetPluginInstance());

    // Removed again: the stored answer stays until the next call clears it.
    mInstance->SetAbortCallback(nullptr, nullptr);
    EXPECT_TRUE(mInstance->Aborted());
    ASSERT_TRUE(mInstance->ShowUIWindow(nullptr));
    EXPECT_FALSE(mInstance->Aborted());
}

ulkImage* gAltFrameImage = nullptr;

TEST_F(RenderContextTest, AlternateFramesNeedTheHostsCallbacks) {
    mControl->actions = kProbeAltFrame;
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_FALSE(mControl->altFrame);
    EXPECT_EQ(mInstance->GetError(), kErrorNullCallback);  // recorded during a successful Execute
    size_t first = 0, second = 0;
    ulkInstance_v1* plugin = mInstance->GetPluginInstance();
    EXPECT_EQ(plugin->GetAlternateFrameSize(kFieldOne, &first, &second), 0u);
    EXPECT_EQ(mInstance->GetError(), kErrorNullCallback);

    // The plug-in asks for frames 3 and 7 of field two into its input: the host's own order.
    gAltFrameImage = mIn.get();
    ulkHostInstance::SetAltFrameCallback(
        [](ulkHostInstance*, unsigned short a, unsigned short b, ulkField field, ulkImage* image) {
            return a == 3 && b == 7 && field == kFieldTwo && image == gAltFrameImage;
        });
    ASSERT_TRUE(mInstance->Execute(nullptr));
    EXPECT_TRUE(mControl->altFrame);
}

}  // namespace
