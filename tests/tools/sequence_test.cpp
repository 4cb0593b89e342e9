/*
 * Tests how a frame-file pattern turns a frame number into a path and how misspelt patterns are
 * refused. The patterns use hashes, printf-style %0Nd or at-signs. The tests also check which
 * files in a folder a parsed pattern lists as frames.
 */
#include "ulk_tools/sequence.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scratch_folder.h"

using namespace ulk_tools;

TEST(Sequence, HashesAndPrintfSpellingsNumberFrames) {
    EXPECT_EQ(SequenceFramePath("shot.####.exr", 7), "shot.0007.exr");
    EXPECT_EQ(SequenceFramePath("shot.##.exr", 12345), "shot.12345.exr");  // wider than padding
    EXPECT_EQ(SequenceFramePath("out/f_%04d.png", 42), "out/f_0042.png");
    // A negative frame keeps its sign inside the width: -4 padded to three places is "-04".
    EXPECT_EQ(SequenceFramePath("f%03d.png", -4), "f-04.png");
    EXPECT_EQ(SequenceFramePath("s.@@@.tif", 7), "s.007.tif");
    // Only the first placeholder counts; "%%" is a literal percent sign.
    EXPECT_EQ(SequenceFramePath("a_##_b_##.png", 3), "a_03_b_##.png");
    EXPECT_EQ(SequenceFramePath("50%%_%02d.png", 3), "50%_03.png");
    // The folder is taken literally.
    EXPECT_EQ(SequenceFramePath("take#2/%04d.dpx", 9), "take#2/0009.dpx");
    // A lone percent sign, an escaped one or a hash in a folder is not a pattern.
    for (const char* plain : {"a.exr", "100%.png", "50%%.png", "dir#1/a.png"})
        EXPECT_FALSE(IsSequencePattern(plain)) << plain;
}

// A misspelt pattern is refused, with a hint at what was meant.
TEST(Sequence, MisspellingsAreRefused) {
    SequencePattern pattern;
    std::string error;
    EXPECT_FALSE(ParseSequencePattern("s.1-10#.tif", &pattern, &error));
    EXPECT_NE(error.find("--frames"), std::string::npos) << error;
    EXPECT_FALSE(ParseSequencePattern("s.%4d.tif", &pattern, &error));
    EXPECT_NE(error.find("%04d"), std::string::npos) << error;
    // An absurd padding width and forty hashes are both refused.
    EXPECT_FALSE(ParseSequencePattern("s.%0999999999999d.tif", &pattern, &error));
    EXPECT_FALSE(ParseSequencePattern(std::string(40, '#'), &pattern, &error));
}

TEST(Sequence, ListsOnlyFilesThePatternSpells) {
    ScratchFolder folder;
    for (const char* name : {"s.0003.png", "s.0001.png", "s.12345.png", "s.7.png", "s.0002.jpg",
                             "t.0004.png", "s.00x5.png", "s.-001.png", "s.000003.png"})
        std::ofstream(folder.Path(name)).close();
    SequencePattern pattern;
    std::string error;
    ASSERT_TRUE(ParseSequencePattern(folder.Path("s.####.png"), &pattern, &error)) << error;
    // With four hashes, s.0001, s.0003 and the wider s.12345 match. s.7 is too short, s.000003 is
    // over-padded, and the other names are a different extension, prefix or non-digit. Frames come
    // back in ascending order.
    EXPECT_EQ(ListSequenceFrames(pattern), (std::vector<int>{1, 3, 12345}));
    ASSERT_TRUE(ParseSequencePattern(folder.Path("s.%d.png"), &pattern, &error)) << error;
    // Unpadded %d matches s.7 and s.12345 but not numbers with leading zeros.
    EXPECT_EQ(ListSequenceFrames(pattern), (std::vector<int>{7, 12345}));
    // A pattern in a missing folder still parses; it simply lists no frames.
    ASSERT_TRUE(ParseSequencePattern(folder.Path("nothing/s.####.png"), &pattern, &error));
    EXPECT_TRUE(ListSequenceFrames(pattern).empty());
}
