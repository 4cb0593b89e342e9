#include "ulk_tools/progress.h"

#include <gtest/gtest.h>

#include <string>

using namespace ulk_tools;

TEST(Progress, LineShowsBarCountSpeedAndTimeLeft) {
    EXPECT_EQ(FormatProgress(12, 48, 0.5),
              "[#####               ] 12/48 frames  24.0 fps  0:02 left");
    // Out-of-range counts are clamped rather than drawing past the bar.
    EXPECT_EQ(FormatProgress(15, 10, 0.0), "[####################] 10/10 frames");
    EXPECT_EQ(FormatDuration(3600 * 2 + 5), "2:00:05");
}
