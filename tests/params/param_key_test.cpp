// One key frame: its time truncated to whole steps and the value it owns.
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
