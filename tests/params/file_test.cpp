// The text sinks values are written to, and what a write answers for the sink's answer.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "param_test_helpers.h"

TEST(ValueText, SinksAndWhatAWriteAnswers) {
    ulkFile plain;
    EXPECT_EQ(plain.Printf("%s", "x"), 2);
    ulkMemoryFile memory;
    EXPECT_STREQ(memory.GetText(), "");
    EXPECT_EQ(memory.Printf("%lg|%s", 0.1, "a"), 2);
    EXPECT_EQ(memory.Printf("%lg", 1234567.0), 2);
    EXPECT_STREQ(memory.GetText(), "0.1|a1.23457e+06");
    const std::string longText(5000, 'q');
    EXPECT_EQ(memory.Printf("%s", longText.c_str()), 2);
    EXPECT_EQ(std::strlen(memory.GetText()), 16u + 5000u);
    memory.Clear();
    EXPECT_STREQ(memory.GetText(), "");

    // True exactly when the sink answered non-zero.
    Owned<ulkPRect2D> r(ulkPRect2D::New("R", "r", nullptr, 0));
    RecordingFile refusing, wide;
    refusing.result = 0;
    wide.result = 256;  // its low byte is 0
    EXPECT_TRUE(r->WriteValue(0.0, &plain));
    EXPECT_FALSE(r->WriteValue(0.0, &refusing));
    EXPECT_TRUE(r->WriteValue(0.0, &wide));
    EXPECT_FALSE(r->WriteValue(0.0, nullptr));
    EXPECT_EQ(wide.formats, std::vector<std::string>{"%lg,%lg,%lg,%lg"});
    EXPECT_EQ(wide.printed, "0,0,1,1");
}
