/*
 * Tests the key-file reader and writer: ParseKeyText turns text into KeyLine records of id, time,
 * text and source line number, or fails with a message that starts with the file name and line.
 * WriteKeyFile and ReadKeyFile are checked as a round trip through a scratch folder. Records are
 * compared through Fields, so one EXPECT_EQ covers all four members.
 */
#include "ulk_hostkit/key_file.h"

#include <gtest/gtest.h>

#include <tuple>

#include "../tools/scratch_folder.h"

using namespace ulk_hostkit;

namespace {

// Tying the four members as references lets two records compare member by member, and a failure
// prints both tuples.
auto Fields(const KeyLine& key) {
    return std::tie(key.id, key.time, key.text, key.line);
}

TEST(KeyFile, ParsesKeysCommentsAndTexts) {
    const std::string text =
        "\xEF\xBB\xBF# made by hand\n"
        "radius 0 2.5\n"
        "\n"
        "   # indented comment\n"
        "title\t12.5\tHello  world # not a comment\r\n"
        "empty -1\n"
        "  spaced   3   trailing  \n"
        "last 4 no newline";
    std::vector<KeyLine> keys;
    std::string error;
    ASSERT_TRUE(ParseKeyText(text, "k.txt", &keys, &error)) << error;
    // Line numbers count every physical line, comments and blanks included, so "title" is 5. A '#'
    // after the time belongs to the text. Spaces inside and after the text are kept, but the
    // separators before it are not, so "spaced" reads "trailing  ".
    const KeyLine expected[] = {{"radius", 0.0, "2.5", 2},
                                {"title", 12.5, "Hello  world # not a comment", 5},
                                {"empty", -1.0, "", 6},
                                {"spaced", 3.0, "trailing  ", 7},
                                {"last", 4.0, "no newline", 8}};
    ASSERT_EQ(keys.size(), 5u);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Fields(keys[i]), Fields(expected[i]));
}

TEST(KeyFile, MalformedLinesNameFileAndLine) {
    const std::string noTime = "' has no time (expected ID TIME TEXT)";
    // The NUL case builds its string with an explicit length of 12, because a plain literal would
    // end at the embedded NUL. In the last case, the 5000-byte time is quoted as its first 40
    // bytes plus "...".
    const std::pair<std::string, std::string> cases[] = {
        {"a 1 x\n# c\nradius\n", "k:3: key 'radius" + noTime},
        {"a \t ", "k:1: key 'a" + noTime},
        {"a 1 x\r\nb one x\r\n", "k:2: key 'b': time 'one' is not a number"},
        {"a 1,5 x", "k:1: key 'a': time '1,5' is not a number"},
        {std::string("a 0 x\nb 1 \0\n", 12), "k:2: the line holds a NUL byte"},
        // Long garbage is quoted short.
        {"a " + std::string(5000, 'z'),
         "k:1: key 'a': time '" + std::string(40, 'z') + "...' is not a number"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<KeyLine> keys;
        std::string error;
        EXPECT_FALSE(ParseKeyText(text, "k", &keys, &error));
        EXPECT_EQ(error, message);
    }
}

TEST(KeyFile, WrittenFilesReadBackTheSameKeys) {
    ScratchFolder folder;
    const std::vector<KeyLine> keys = {{"radius", 0, "2.5", 2},
                                       {"title", 1.0 / 3, "two  words # and more  ", 3},
                                       {"flag", -12, "", 4},
                                       {"far", 1e15, "x", 5}};
    std::string error;
    ASSERT_TRUE(WriteKeyFile(folder.Path("k.txt"), keys, &error)) << error;
    std::vector<KeyLine> back;
    ASSERT_TRUE(ReadKeyFile(folder.Path("k.txt"), &back, &error)) << error;
    ASSERT_EQ(back.size(), keys.size());
    // Times exact: the shortest round-trip form; line 1 is the header comment.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Fields(back[i]), Fields(keys[i]));

    // Keys that could not read back the same are refused, and nothing is written.
    for (const KeyLine& bad : {KeyLine{"", 0, "x", 0}, KeyLine{"two words", 0, "x", 0},
                               KeyLine{"#id", 0, "x", 0}, KeyLine{"t", 0, "a\nb", 0},
                               KeyLine{"t", 0, " lead", 0}, KeyLine{"t", 1.0 / 0.0, "x", 0}}) {
        EXPECT_FALSE(WriteKeyFile(folder.Path("bad.txt"), {bad}, &error)) << bad.id;
        // rfind at position 0 checks that the message begins with the path, not merely that it
        // contains it.
        EXPECT_EQ(error.rfind(folder.Path("bad.txt") + ": key '", 0), 0u) << error;
    }
    // Only k.txt is listed, so none of the six refused writes left a bad.txt behind, not even a
    // partial one.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"k.txt"});
}

}  // namespace
