#include "ulk_tools/progress.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "pseudo_terminal.h"

using namespace ulk_tools;

TEST(Progress, LineShowsBarCountSpeedAndTimeLeft) {
    EXPECT_EQ(FormatProgress(12, 48, 0.5),
              "[#####               ] 12/48 frames  24.0 fps  0:02 left");
    // Nothing done yet: no speed to speak of.
    EXPECT_EQ(FormatProgress(0, 10, 3.0), "[                    ] 0/10 frames");
    EXPECT_EQ(FormatProgress(10, 10, 2.0),
              "[####################] 10/10 frames  5.0 fps  0:00 left");
    // Out-of-range counts are clamped rather than drawing past the bar.
    EXPECT_EQ(FormatProgress(15, 10, 0.0), "[####################] 10/10 frames");

    EXPECT_EQ(FormatDuration(0), "0:00");
    EXPECT_EQ(FormatDuration(61.2), "1:02");
    EXPECT_EQ(FormatDuration(3600 * 2 + 5), "2:00:05");
    EXPECT_EQ(FormatDuration(-3), "0:00");
}

TEST(Progress, DrawsInPlaceOnATerminalAndEndsTheLine) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    FILE* terminal = fdopen(dup(pty.Terminal()), "w");
    ASSERT_NE(terminal, nullptr);
    {
        ProgressBar bar(5, false, terminal);
        EXPECT_TRUE(bar.Visible());
        for (int i = 1; i <= 5; ++i) bar.Update(i);
        bar.Finish();
        bar.Finish();  // once only
    }
    std::fclose(terminal);
    const std::string shown = pty.ReadAll();
    EXPECT_EQ(shown.rfind("\r[", 0), 0u) << shown;
    EXPECT_NE(shown.find("[####################] 5/5 frames"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\n'), shown.size() - 1) << shown;  // exactly one line end, last
}
