// One key frame: its time truncated to whole steps, however large, and the value it owns.
#include <cmath>
#include <cstring>

#include "param_test_helpers.h"

TEST(ParamKey, OwnsItsValueAndTruncatesItsTime) {
    ulkParamKey key(0.123456789);
    EXPECT_EQ(key.GetTime(), 0.12345678);
    EXPECT_EQ(ulkParamKey(-0.123456789).GetTime(), -0.12345678);
    const double a = 1.5, b[2] = {2.5, 3.5};
    ASSERT_TRUE(key.SetValue(&a, 8));
    void* buffer = key.GetValue();
    EXPECT_TRUE(key.SetValue(&b[0], 8));  // same size: overwritten in place
    EXPECT_EQ(key.GetValue(), buffer);
    EXPECT_TRUE(key.SetValue(b, 16));                               // other size: new buffer
    EXPECT_TRUE(key.SetValue(key.GetValue(), key.GetValueSize()));  // onto itself
    EXPECT_EQ(key.GetValueSize(), 16u);
    EXPECT_EQ(std::memcmp(key.GetValue(), b, 16), 0);
    EXPECT_TRUE(key.SetValue(&a, 8));  // shorter: the size follows
    EXPECT_EQ(key.GetValueSize(), 8u);
    EXPECT_TRUE(key.SetValue(nullptr, 0));
    EXPECT_EQ(key.GetValue(), nullptr);
}

// A key set at a time is found at that time, however large the time: scaling a huge
// time to whole steps and back must neither overflow nor move the key.
TEST(ParamKey, KeysAtHugeTimesAreFoundAtTheirTime) {
    for (double time : {-2.8e306, 1.4e228, 3.0e12, 1.0e8}) {
        double storage = 0.0;
        Owned<ulkPNumber> number(ulkPNumber::New("Gain", "gain", &storage, sizeof storage, -10.0,
                                                 10.0, 0.5, kPNumberReal, false));
        ASSERT_NE(number, nullptr);
        ASSERT_TRUE(number->ParseValue(time, "4"));
        ASSERT_EQ(number->GetNumKeys(), 2) << time;
        EXPECT_GE(number->GetKeyIndex(time), 0) << time;
        EXPECT_EQ(number->GetValue(time), 4.0) << time;
        // Half way between the key at 0 and the huge one: a number, not NaN.
        EXPECT_TRUE(std::isfinite(number->GetValue(time / 2))) << time;
        EXPECT_EQ(Written(number.get(), time), "4") << time;
    }
    char storage[32] = {};
    Owned<ulkPString> label(
        ulkPString::New("Label", "label", storage, sizeof storage, kPStringTypeDefault));
    ASSERT_TRUE(label->ParseValue(1.4e228, "x"));
    EXPECT_EQ(Written(label.get(), 1.4e228), "x");
}
