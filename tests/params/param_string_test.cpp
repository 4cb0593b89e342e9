// Strings: size limits, the first key without storage, texts too long for the value, and the two destination rules.
#include <cstring>
#include <string>

#include "param_test_helpers.h"

TEST(String, SizeLimitsAndTooLongTextsThrowAndChangeNothing) {
    for (size_t size : {size_t{0}, size_t{257}})
        EXPECT_THROW(ulkPString::New("S", "s", nullptr, size, kPStringTypeDefault), const char*);
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_THROW(ulkPString::New("S", "s", unterminated, 4, kPStringTypeDefault), const char*);
    Owned<ulkPString> none(ulkPString::New("S", "s", nullptr, 256, kPStringTypeDefault));
    ASSERT_EQ(none->GetNumKeys(), 1);  // without storage: a first key of zeros
    EXPECT_EQ(std::memcmp(none->GetKeyValue(0), std::string(256, '\0').data(), 256), 0);

    char storage[8] = "abc";
    Owned<ulkPString> s(ulkPString::New("S", "s", storage, sizeof storage, kPStringTypeDefault));
    s->SetValue(0.5, "1234567");  // seven characters and the terminator fit
    for (double time : {0.5, 0.7}) EXPECT_THROW(s->SetValue(time, "12345678"), const char*);
    EXPECT_EQ(s->GetNumKeys(), 2);
    char out[8];
    ASSERT_TRUE(s->GetValue(0.5, out, sizeof out));
    EXPECT_STREQ(out, "1234567");
    s->SetValue(0.0, "xyz");  // the text, then zeros up to the size
    EXPECT_EQ(std::memcmp(s->GetKeyValue(0), "xyz\0\0\0\0\0", 8), 0);
    s->SetValue(0.0, nullptr);
    EXPECT_EQ(std::memcmp(s->GetKeyValue(0), "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST(String, DestinationRules) {
    char storage[8] = "hello";
    Owned<ulkPString> s(ulkPString::New("S", "s", storage, sizeof storage, kPStringTypeDefault));
    char seven[7] = {}, eight[8], nine[9];
    EXPECT_FALSE(s->GetValue(0.0, seven, sizeof seven));
    EXPECT_EQ(seven[0], 0);
    EXPECT_FALSE(s->GetValue(0.0, nullptr, 8));
    ASSERT_TRUE(s->GetValue(0.0, eight, sizeof eight));
    EXPECT_STREQ(eight, "hello");

    s->SetValue(0.5, "later");
    EXPECT_FALSE(s->Evaluate(0.6, eight, 8, -1));  // Evaluate needs more room than the value
    std::memset(nine, 'x', sizeof nine);
    ASSERT_TRUE(s->Evaluate(0.6, nine, 9, -1));
    EXPECT_STREQ(nine, "later");
    EXPECT_EQ(nine[8], 'x');  // only the value's eight bytes are copied
    ASSERT_TRUE(s->Evaluate(0.6, nullptr, 0, -1));
    EXPECT_STREQ(storage, "later");
    Owned<ulkPString> none(ulkPString::New("N", "n", nullptr, 8, kPStringTypeDefault));
    EXPECT_FALSE(none->Evaluate(0.0, nullptr, 0, -1));  // no storage to evaluate into
}
