// What the options take at their edges; the texts they refuse are checked through ulk-render
// (UlkRenderErrors.UsageErrorsExitWithTwo).
#include "ulk_tools/arguments.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ulk_tools;

TEST(Arguments, FrameRangesTakeSignsAndTheWholeIntRange) {
    const struct {
        const char* text;
        int first, last;
        long long count;
    } ranges[] = {{"7", 7, 7, 1},
                  {"-5--1", -5, -1, 5},
                  {"-2147483648-2147483647", INT_MIN, INT_MAX, 4294967296LL}};
    for (const auto& want : ranges) {
        FrameRange range;
        std::string error;
        ASSERT_TRUE(ParseFrameRange(want.text, &range, &error)) << error;
        EXPECT_EQ(range.first, want.first) << want.text;
        EXPECT_EQ(range.last, want.last) << want.text;
        EXPECT_EQ(range.Count(), want.count) << want.text;
    }
}

// Only the first '=' splits: the text keeps the rest, spaces and '@' included.
TEST(Arguments, SetSplitsIdTimeAndText) {
    SetArgument set;
    std::string error;
    ASSERT_TRUE(ParseSetArgument("title@-1e1=a = b @ c", &set, &error)) << error;
    EXPECT_EQ(set.id, "title");
    EXPECT_TRUE(set.hasTime);
    EXPECT_DOUBLE_EQ(set.time, -10.0);
    EXPECT_EQ(set.text, "a = b @ c");
    ASSERT_TRUE(ParseSetArgument("name=", &set, &error));
    EXPECT_FALSE(set.hasTime);
    EXPECT_EQ(set.text, "");
}
