// Colours, points and rectangles: every channel interpolated, storage of the record's size only.
#include "param_test_helpers.h"

// Checks that colour, point and rectangle parameters interpolate each channel linearly and refuse
// storage of the wrong size. Halfway from the stored colour to a key of {1, 1, 1}, red goes from
// 0.25 to 0.625, green to 0.75 and blue to 0.875. Evaluating into a target other than the
// parameter's own answers false and leaves it untouched.
TEST(Compound, EveryChannelInterpolatesAndStorageMustFit) {
    ulkColorRGB c = {0.25, 0.5, 0.75};
    Owned<ulkPColorRGB> p(ulkPColorRGB::New("C", "c", &c, sizeof c));
    ASSERT_NE(p, nullptr);
    p->SetValue(1.0, {1, 1, 1});
    ASSERT_TRUE(p->Evaluate(0.5, nullptr, 0, -1));
    EXPECT_DOUBLE_EQ(c.red, 0.625);
    EXPECT_DOUBLE_EQ(c.green, 0.75);
    EXPECT_DOUBLE_EQ(c.blue, 0.875);
    ulkColorRGB other = {9, 9, 9};
    EXPECT_FALSE(p->Evaluate(0.5, &other, sizeof other, -1));
    EXPECT_EQ(other.red, 9);
    double d[3] = {-1, -1, -1};  // one channel: a double at the start, nothing for other sizes
    EXPECT_TRUE(ulkPColorRGB::sLinearInterpolator(p.get(), 0.5, d, 8, 1));
    EXPECT_DOUBLE_EQ(d[0], 0.75);
    d[0] = -1;
    EXPECT_TRUE(ulkPColorRGB::sLinearInterpolator(p.get(), 0.5, d, 24, 1));
    EXPECT_EQ(d[0], -1);

    Owned<ulkPColorHSV> h(ulkPColorHSV::New("H", "h", nullptr, 0));
    h->SetValue(0.0, {350, 1, 1});
    h->SetValue(1.0, {10, 1, 1});
    // Plain linear steps: (350 + 10) / 2 = 180, not the short way round through 0.
    EXPECT_DOUBLE_EQ(h->GetValue(0.5).hue, 180) << "the hue does not wrap";
    Owned<ulkPPoint2D> pt(ulkPPoint2D::New("P", "p", nullptr, 0));
    pt->SetValue(0.0, {0, 0});
    pt->SetValue(0.5, {10, -4});
    // At 0.25 y lies halfway from 0 to -4; past the last key at 0.5, x holds at 10.
    EXPECT_DOUBLE_EQ(pt->GetValue(0.25).y, -2);
    EXPECT_EQ(pt->GetValue(0.9).x, 10);

    double small[2] = {0, 0};
    ulkRect2D big = {};
    // Two doubles cannot hold a three-channel colour or a rectangle, and a rectangle's storage
    // does not suit a point, so each New answers null.
    EXPECT_EQ(ulkPColorRGB::New("C", "c", small, sizeof small), nullptr);
    EXPECT_EQ(ulkPRect2D::New("R", "r", small, sizeof small), nullptr);
    EXPECT_EQ(ulkPPoint2D::New("P", "p", &big, sizeof big), nullptr);
}
