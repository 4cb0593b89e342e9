// Numbers: the increment and text that follow the range, integer steps into the target.
#include <cmath>
#include <cstdint>

#include "param_test_helpers.h"

TEST(Number, IncrementAndTextBelowFollowTheRange) {
    const struct {
        double minimum, maximum, increment, expectedIncrement;
        bool textBelow;
    } cases[] = {{0, 10, 0, 1.0, false}, {0, 1, 0, 0.1, true}, {-20000, 10, 5, 5, true}};
    for (const auto& c : cases) {
        Owned<ulkPNumber> n(ulkPNumber::New("N", "n", nullptr, 0, c.minimum, c.maximum, c.increment,
                                            kPNumberReal, false));
        EXPECT_DOUBLE_EQ(n->GetIncrement(), c.expectedIncrement) << c.maximum;
        EXPECT_EQ(n->GetTextBelow(), c.textBelow) << c.minimum << " " << c.maximum;
    }
    Owned<ulkPNumber> w(ulkPNumber::New("D", "d", static_cast<ulkPNumberWidget>(77), nullptr, 0, 0,
                                        10, 2, kPNumberReal, true));
    EXPECT_EQ(w->GetWidget(), 77);
}

TEST(Number, IntegerStepsAndTruncatesIntoTheTarget) {
    int target = 3;
    Owned<ulkPNumber> n(
        ulkPNumber::New("I", "i", &target, sizeof target, -10, 10, 1, kPNumberInteger, false));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetDefaultValue(), 3.0);
    n->SetValue(0.0, 4.7);
    EXPECT_TRUE(n->Evaluate(0.0, nullptr, 0, -1));
    EXPECT_EQ(target, 4);
    double own = 0;
    EXPECT_EQ(n->CopyInstanceValue(&own, sizeof own), 8u);
    EXPECT_EQ(own, 4.7);
    n->SetValue(0.0, -4.7);
    n->SetValue(1.0, 8.0);
    EXPECT_TRUE(n->Compute(0.9, -1));  // steps: the earlier key, truncated toward zero
    EXPECT_EQ(target, -4);
    n.reset();
    EXPECT_EQ(target, -4);  // the plug-in's variable outlives the number

    // Values beyond an int saturate at its ends instead of overflowing.
    Owned<ulkPNumber> wide(
        ulkPNumber::New("W", "w", &target, sizeof target, -1e12, 1e12, 1, kPNumberInteger, false));
    for (double value : {5e9, -5e9}) {
        wide->SetValue(0.0, value);
        EXPECT_TRUE(wide->Evaluate(0.0, nullptr, 0, -1));
        EXPECT_EQ(target, value > 0 ? INT32_MAX : INT32_MIN) << value;
    }
}
