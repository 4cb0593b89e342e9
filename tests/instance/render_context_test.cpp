// The render context of an instance: the time of the current frame or field, the top
// field, and the console the plug-in prints on.
#include <cstdarg>
#include <string>

#include "probe_test.h"

namespace {

using RenderContextTest = ProbeTest;

TEST_F(RenderContextTest, TimeCountsFramesOrFieldsAndTheTopFieldFollowsTheMode) {
    const ulkVideoType P = kVideoTypeProgressive, I = kVideoTypeInterlaced;
    const ulkField F1 = kFieldOne, F2 = kFieldTwo;
    const struct {
        ulkVideoType video;
        int total, frame;
        ulkField dominance, field;
        bool segmented;
        double time;
    } rows[] = {
        {P, 4, 1, F1, F1, false, 0.33333333},   // to 8 decimals
        {P, 3, 2, F1, F2, false, 1.0},          // fields do not matter for progressive video
        {I, 10, 9, F1, F1, false, 0.94736842},  // 18 / 19
        {I, 10, 9, F1, F2, false, 1.0},        {I, 10, 9, F2, F1, false, 1.0},
        {I, 10, 9, F1, F2, true, 0.94736842},  // both fields share the frame's time
        {I, 1, 0, F1, F1, false, 0.0},         {I, 1, 0, F1, F2, false, 1.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        mInstance->SetVideoType(row.video);
        mInstance->SetTotalFrames(row.total);
        mInstance->SetCurrentFrame(row.frame);
        mInstance->SetFieldDominance(row.dominance);
        mInstance->SetField(row.field);
        mInstance->SetSegmentedFrames(row.segmented);
        EXPECT_DOUBLE_EQ(mInstance->GetPluginInstance()->GetTime(), row.time);
    }

    // Whole frames are always on top; of fields, the one the topness names is.
    mInstance->SetFieldTopness(kFieldTwo);
    for (ulkField field : {F1, F2}) {
        mInstance->SetField(field);
        mInstance->SetFieldMode(kFieldModeFrames);
        EXPECT_TRUE(mInstance->GetPluginInstance()->IsTopField()) << field;
        mInstance->SetFieldMode(kFieldModeFields);
        EXPECT_EQ(mInstance->GetPluginInstance()->IsTopField(), field == F2) << field;
    }
}

std::string gFormat, gText;

int RecordingConsole(const char* format, ...) {
    va_list args;
    va_start(args, format);
    gFormat = format;
    gText = va_arg(args, const char*);
    va_end(args);
    return 9;
}

TEST_F(RenderContextTest, ConsoleHandsTheHostTheTextAsData) {
    EXPECT_EQ(mInstance->ConsolePrintf("100% done"), 0);  // no callback
    ulkHostInstance::SetConsoleCallback(&RecordingConsole);
    EXPECT_EQ(mInstance->GetPluginInstance()->ConsolePrintf("100% done %s"), 9);
    EXPECT_EQ(gFormat, "%s");
    EXPECT_EQ(gText, "100% done %s");
}

}  // namespace
