// The parameter kinds: numbers (range, integer steps, storage sizes), strings (size limits and
// destination rules), lists, colours, points and rectangles (per-channel interpolation, storage
// of the record's size only) and groups (members, no keys).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "param_test_helpers.h"

TEST(Number, RangeSetsTheStartIncrementAndTextPlacement) {
    const struct {
        double minimum, maximum, increment, expectedIncrement;
        bool textBelow;
    } cases[] = {{0, 10, 0, 1.0, false}, {0, 1, 0, 0.1, true}, {-20000, 10, 5, 5, true}};
    for (const auto& c : cases) {
        Owned<ulkPNumber> n(ulkPNumber::New("N", "n", nullptr, 0, c.minimum, c.maximum, c.increment,
                                            kPNumberReal, false));
        EXPECT_DOUBLE_EQ(n->GetIncrement(), c.expectedIncrement) << c.maximum;
        EXPECT_EQ(n->GetTextBelow(), c.textBelow) << c.minimum << " " << c.maximum;
        // Without storage (null or size 0) the value starts at the middle of the range.
        EXPECT_DOUBLE_EQ(n->GetValue(0.0), (c.minimum + c.maximum) / 2) << c.maximum;
    }
    int storage = 5;
    Owned<ulkPNumber> sizeless(
        ulkPNumber::New("N", "n", &storage, 0, 10, 20, 1, kPNumberInteger, false));
    EXPECT_EQ(sizeless->GetValue(0.0), 15);
    // Storage must be exactly an int32 or a double; only the two types exist.
    double d = 0;
    EXPECT_EQ(ulkPNumber::New("N", "n", &d, 8, 0, 1, 0, kPNumberInteger, false), nullptr);
    EXPECT_EQ(ulkPNumber::New("N", "n", &storage, 4, 0, 1, 0, kPNumberReal, false), nullptr);
    EXPECT_EQ(ulkPNumber::New("N", "n", nullptr, 0, 0, 1, 0, static_cast<ulkPNumberType>(2), false),
              nullptr);
}

TEST(Number, IntegersTruncateAndSaturateIntoTheTarget) {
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

    // Values truncate toward zero; beyond an int they saturate at its ends instead of
    // overflowing. (Integers step between keys: ParamSetTest shows it through Execute.)
    Owned<ulkPNumber> wide(
        ulkPNumber::New("W", "w", &target, sizeof target, -1e12, 1e12, 1, kPNumberInteger, false));
    const std::pair<double, int32_t> cases[] = {{-4.7, -4}, {5e9, INT32_MAX}, {-5e9, INT32_MIN}};
    for (const auto& [value, expected] : cases) {
        wide->SetValue(0.0, value);
        EXPECT_TRUE(wide->Evaluate(0.0, nullptr, 0, -1));
        EXPECT_EQ(target, expected) << value;
    }
}

TEST(String, SizeLimitsTooLongTextsAndDestinationsAreNeverOverrun) {
    for (size_t size : {size_t{0}, size_t{257}})
        EXPECT_THROW(ulkPString::New("S", "s", nullptr, size, kPStringTypeDefault), const char*);
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_THROW(ulkPString::New("S", "s", unterminated, 4, kPStringTypeDefault), const char*);
    Owned<ulkPString> none(ulkPString::New("S", "s", nullptr, 256, kPStringTypeDefault));
    ASSERT_EQ(none->GetNumKeys(), 1);  // without storage: a first key of zeros
    EXPECT_EQ(std::memcmp(none->GetKeyValue(0), std::string(256, '\0').data(), 256), 0);
    EXPECT_FALSE(none->Evaluate(0.0, nullptr, 0, -1));  // and no storage to evaluate into

    char storage[8] = "abc";
    Owned<ulkPString> s(ulkPString::New("S", "s", storage, sizeof storage, kPStringTypeDefault));
    s->SetValue(0.5, "1234567");  // seven characters and the terminator fit
    for (double time : {0.5, 0.7}) EXPECT_THROW(s->SetValue(time, "12345678"), const char*);
    EXPECT_THROW(s->ParseValue(0.7, "12345678"), const char*);
    EXPECT_EQ(s->GetNumKeys(), 2);
    s->SetValue(0.0, "xyz");  // the text, then zeros up to the size
    EXPECT_EQ(std::memcmp(s->GetKeyValue(0), "xyz\0\0\0\0\0", 8), 0);
    s->SetValue(0.0, nullptr);
    EXPECT_EQ(std::memcmp(s->GetKeyValue(0), "\0\0\0\0\0\0\0\0", 8), 0);

    // GetValue needs room for the value, Evaluate more room than that; only the value's
    // bytes are copied.
    char seven[7] = {}, eight[8], nine[9];
    EXPECT_FALSE(s->GetValue(0.5, seven, sizeof seven));
    EXPECT_EQ(seven[0], 0);
    EXPECT_FALSE(s->GetValue(0.5, nullptr, 8));
    ASSERT_TRUE(s->GetValue(0.5, eight, sizeof eight));
    EXPECT_STREQ(eight, "1234567");
    EXPECT_FALSE(s->Evaluate(0.6, eight, 8, -1));
    std::memset(nine, 'x', sizeof nine);
    ASSERT_TRUE(s->Evaluate(0.6, nine, 9, -1));
    EXPECT_STREQ(nine, "1234567");
    EXPECT_EQ(nine[8], 'x');
    ASSERT_TRUE(s->Evaluate(0.6, nullptr, 0, -1));
    EXPECT_STREQ(storage, "1234567");
}

TEST(List, ItemsAreCopiedAndValuesAreNotLimitedToThem) {
    char first[] = "A";
    const char* items[] = {first, "B", "C", nullptr};
    int choice = 2;
    Owned<ulkPList> l(
        ulkPList::New("L", "l", &choice, sizeof choice, items, static_cast<ulkPListType>(5)));
    ASSERT_NE(l, nullptr);
    first[0] = 'Z';
    EXPECT_EQ(l->GetNumItems(), 3);
    EXPECT_STREQ(l->GetListItem(0), "A");
    for (int outside : {3, -1}) EXPECT_EQ(l->GetListItem(outside), nullptr);
    EXPECT_EQ(l->GetDefaultValue(), 2);

    l->SetValue(0.5, 7);
    EXPECT_TRUE(l->Evaluate(0.6, nullptr, 0, -1));
    EXPECT_EQ(choice, 7);
    int other = 0;
    EXPECT_FALSE(l->Evaluate(0.6, &other, sizeof other, -1));
    EXPECT_EQ(other, 0);
}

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
    // Channel names exist for the three channels only.
    EXPECT_STREQ(p->GetChannelID(2), "blue");
    EXPECT_EQ(p->GetChannelLabel(3), nullptr);
    EXPECT_EQ(p->GetChannelID(-1), nullptr);

    Owned<ulkPColorHSV> h(ulkPColorHSV::New("H", "h", nullptr, 0));
    h->SetValue(0.0, {350, 1, 1});
    h->SetValue(1.0, {10, 1, 1});
    EXPECT_DOUBLE_EQ(h->GetValue(0.5).hue, 180) << "the hue does not wrap";

    double small[2] = {0, 0};
    ulkRect2D big = {};
    EXPECT_EQ(ulkPColorRGB::New("C", "c", small, sizeof small), nullptr);
    EXPECT_EQ(ulkPRect2D::New("R", "r", small, sizeof small), nullptr);
    EXPECT_EQ(ulkPPoint2D::New("P", "p", &big, sizeof big), nullptr);
}

TEST(Group, MembersByIndexAndNoKeysToInterpolate) {
    Owned<ulkPGroup> g(ulkPGroup::New("G", "g", false));
    Owned<ulkPBoolean> b(ulkPBoolean::New("B", "b", nullptr, 0));
    EXPECT_FALSE(g->AddParameter(g.get()));  // groups do not nest
    ASSERT_TRUE(g->AddParameter(b.get()));
    EXPECT_EQ(g->GetParameter(0), b.get());
    for (int outside : {1, -1}) EXPECT_EQ(g->GetParameter(outside), nullptr);
    // A parameter without keys interpolates to nothing.
    double d = -1;
    EXPECT_FALSE(ulkParameter::sBasicInterpolator(g.get(), 0.0, &d, 8, -1));
    EXPECT_FALSE(ulkParameter::sLinearInterpolator(g.get(), 0.0, &d, 8, 0));
    EXPECT_EQ(d, -1);
}
