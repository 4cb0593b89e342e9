// The parameter base through real kinds: linear interpolation and the interpolator slot,
// the key list and its searches (checked against a plain scan), and the text form of every
// kind (round trips, bad input, the host locale).
#include <clocale>
#include <cstdarg>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "param_test_helpers.h"

namespace {

Owned<ulkPList> NewList() {
    return Owned<ulkPList>(ulkPList::New("L", "l", nullptr, 0, nullptr, kPListTypeDefault));
}
int KeyInt(const ulkParameter* p, int index) {
    int32_t v;
    std::memcpy(&v, p->GetKeyValue(index), 4);
    return v;
}

// The searches as a plain scan over the keys, for comparison.
int ScanIndex(const ulkParameter* p, double t) {
    for (int i = 0; i < p->GetNumKeys(); ++i)
        if (std::fabs(p->GetKeyTime(i) - t) < 0.00000001) return i;
    return -1;
}
int ScanPrev(const ulkParameter* p, double t) {
    const int m = ScanIndex(p, t);
    if (m >= 0) return m - 1;
    for (int i = p->GetNumKeys() - 1; i >= 0; --i)
        if (p->GetKeyTime(i) < t) return i;
    return -1;
}
int ScanNext(const ulkParameter* p, double t) {
    const int m = ScanIndex(p, t);
    if (m >= 0) return m + 1 < p->GetNumKeys() ? m + 1 : -1;
    for (int i = 0; i < p->GetNumKeys(); ++i)
        if (p->GetKeyTime(i) > t) return i;
    return -1;
}

// A host sink formatting with the C library, as most host sinks do.
struct HostSink : ulkFile {
    int VPrintf(const char* format, va_list args) override {
        char buffer[256];
        const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
        printed += buffer;
        return n;
    }
    std::string printed;
};

}  // namespace

TEST(Parameter, LinearInterpolationAndTheInterpolatorSlot) {
    double storage = 10.0;
    Owned<ulkPNumber> n(ulkPNumber::New("N", "n", &storage, 8, 0, 100, 1, kPNumberReal, false));
    n->SetValue(0.5, 20.0);
    n->SetValue(1.0, 0.0);
    EXPECT_DOUBLE_EQ(n->GetValue(-0.1), 10.0);
    EXPECT_DOUBLE_EQ(n->GetValue(0.125), 12.5);
    EXPECT_DOUBLE_EQ(n->GetValue(0.625), 15.0);
    EXPECT_DOUBLE_EQ(n->GetValue(2.0), 0.0);

    // A float for a 4-byte destination (other sizes: see the compound test).
    float f = 0;
    EXPECT_TRUE(ulkParameter::sLinearInterpolator(n.get(), 0.875, &f, 4, 0));
    EXPECT_FLOAT_EQ(f, 5.0f);
    // A channel the keys do not hold is not read.
    double d = -1;
    EXPECT_FALSE(ulkParameter::sLinearInterpolator(n.get(), 0.25, &d, 8, 1));
    EXPECT_FALSE(ulkParameter::sLinearInterpolator(n.get(), 0.25, &d, 8, -1));
    EXPECT_EQ(d, -1);

    n->SetInterpolator(nullptr);  // step again
    EXPECT_DOUBLE_EQ(n->GetValue(0.25), 10.0);
    n->SetInterpolator(ulkPNumber::sLinearInterpolator);
    EXPECT_TRUE(n->Compute(0.25));  // into its own storage
    EXPECT_DOUBLE_EQ(storage, 15.0);
}

TEST(Parameter, SettingAKeyReplacesAddsInOrderOrRefuses) {
    Owned<ulkPList> p = NewList();
    int v = 7, w = 9;
    for (double t : {0.7, 0.2, 0.5}) EXPECT_TRUE(p->SetKeyTime(t, &v, 4));
    ASSERT_EQ(p->GetNumKeys(), 4);
    // A time within the tolerance replaces; a null value at an existing key keeps it. (Key 2
    // is the one at 0.5: the keys are in time order.)
    EXPECT_TRUE(p->SetKeyTime(0.500000001, &w, 4));
    EXPECT_TRUE(p->SetKeyTime(0.5, nullptr, 0));
    EXPECT_EQ(p->GetNumKeys(), 4);
    EXPECT_EQ(KeyInt(p.get(), 2), 9);
    // A new key without value copies the earlier key's value, or the first key's before all.
    EXPECT_TRUE(p->SetKeyTime(0.6, nullptr, 0));
    EXPECT_EQ(KeyInt(p.get(), p->GetKeyIndex(0.6)), 9);
    p->ChangeKeyTime(0.0, &w, 4);
    EXPECT_TRUE(p->SetKeyTime(-0.5, nullptr, 0));
    EXPECT_EQ(KeyInt(p.get(), 0), 9);
    // Times a key can never be found at are refused.
    EXPECT_FALSE(p->SetKeyTime(NAN, &v, 4));
    EXPECT_FALSE(p->SetKeyTime(INFINITY, &v, 4));
    EXPECT_EQ(p->GetNumKeys(), 6);
    // The second key too takes the earlier key's value, not the later one's.
    Owned<ulkPList> q = NewList();
    ASSERT_TRUE(q->SetKeyTime(1.0, &v, 4));
    ASSERT_TRUE(q->SetKeyTime(0.5, nullptr, 0));
    EXPECT_EQ(KeyInt(q.get(), 1), 0);
}

TEST(Parameter, SearchesAgreeWithAScanOnManyKeys) {
    Owned<ulkPList> list = NewList();
    ulkParameter* p = list.get();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> time(-1.0, 2.0);
    int v = 0;
    for (int i = 0; i < 500; ++i) p->SetKeyTime(time(rng), &v, 4);
    for (int i = 0; i < 100; ++i) p->SetKeyTime(i * 0.00000001, &v, 4);  // tight cluster
    for (int i = 1; i < p->GetNumKeys(); ++i) ASSERT_LE(p->GetKeyTime(i - 1), p->GetKeyTime(i));

    std::vector<double> probes = {NAN, -5.0, 5.0};
    for (int i = 0; i < p->GetNumKeys(); ++i)
        for (double d : {0.0, 0.000000005, -0.000000005, 0.00000001, -0.00000001, 0.000000015})
            probes.push_back(p->GetKeyTime(i) + d);
    for (int i = 0; i < 2000; ++i) probes.push_back(time(rng));
    auto check = [&] {
        for (double t : probes) {
            ASSERT_EQ(p->GetKeyIndex(t), ScanIndex(p, t)) << t;
            ASSERT_EQ(p->GetPrevKey(t), ScanPrev(p, t)) << t;
            ASSERT_EQ(p->GetNextKey(t), ScanNext(p, t)) << t;
        }
    };
    check();
    // Fewer keys than the last search saw.
    while (p->GetNumKeys() > 3) p->ClearKey(p->GetNumKeys() / 2);
    check();
    while (p->ClearKey(0)) continue;
    EXPECT_EQ(p->GetNumKeys(), 1) << "the only key stays";
}

TEST(ValueText, EveryKindReadsBackWhatItWritesAndRefusesBadOrNullTexts) {
    int target = 0;
    const char* items[] = {"Low", "High", "Low", nullptr};
    Owned<ulkPNumber> n(ulkPNumber::New("N", "n", nullptr, 0, 0, 50, 1, kPNumberReal, false));
    Owned<ulkPNumber> i(ulkPNumber::New("I", "i", &target, 4, -99, 99, 1, kPNumberInteger, false));
    Owned<ulkPBoolean> b(ulkPBoolean::New("B", "b", nullptr, 0));
    Owned<ulkPList> l(ulkPList::New("L", "l", nullptr, 0, items, kPListTypeDefault));
    Owned<ulkPString> s(ulkPString::New("S", "s", nullptr, 32, kPStringTypeDefault));
    Owned<ulkPColorRGB> rgb(ulkPColorRGB::New("C", "c", nullptr, 0));
    Owned<ulkPColorHSV> hsv(ulkPColorHSV::New("H", "h", nullptr, 0));
    Owned<ulkPPoint2D> pt(ulkPPoint2D::New("P", "p", nullptr, 0));
    Owned<ulkPRect2D> r(ulkPRect2D::New("R", "r", nullptr, 0));
    // Each case parses at time 0 and reads the value back as text; a refused text leaves
    // the value it had. Of two equal list items the later wins.
    const struct {
        ulkParameter* p;
        const char* text;
        bool parsed;
        const char* after;
    } cases[] = {
        // clang-format off
        {n.get(), "12abc", true, "12"},             {n.get(), " 7.5", true, "7.5"},
        {n.get(), "1e2", true, "50"},               {n.get(), "abc", false, "50"},
        {n.get(), "12.345678", true, "12.3457"},    {i.get(), "42", true, "42"},
        {b.get(), "0", true, "false"},              {b.get(), "1", true, "true"},
        {b.get(), "1 ", true, "false"},             {b.get(), "true", true, "true"},
        {b.get(), "TRUE", true, "false"},           {l.get(), "High", true, "High"},
        {l.get(), "high", false, "High"},           {l.get(), "Low", true, "Low"},
        {rgb.get(), "0.75, 0.25, 1", true, "0.75,0.25,1"},
        {rgb.get(), "0.1 ,0.2,0.3", false, "0.75,0.25,1"},
        {rgb.get(), "0.1,0.2", false, "0.75,0.25,1"},
        {rgb.get(), "x,1,2", false, "0.75,0.25,1"}, {pt.get(), "3", false, "0,0"},
        {pt.get(), "3,-4 trailing", true, "3,-4"},  {hsv.get(), "200,0.5,1", true, "200,0.5,1"},
        {r.get(), "1,2,640,480", true, "1,2,640,480"}, {s.get(), "a % b, c", true, "a % b, c"}
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p->ClassName() << " '" << c.text << "'");
        EXPECT_EQ(c.p->ParseValue(0.0, c.text), c.parsed);
        EXPECT_EQ(Written(c.p, 0.0), c.after);
        EXPECT_FALSE(c.p->ParseValue(0.0, nullptr));  // a null text changes nothing
        EXPECT_EQ(Written(c.p, 0.0), c.after);
        EXPECT_EQ(c.p->ParseValue(0.5, c.text), c.parsed) << "where no key is";
        EXPECT_EQ(c.p->GetNumKeys(), c.parsed ? 2 : 1);
        if (c.parsed) c.p->ClearKeyTime(0.5);
    }
    EXPECT_EQ(l->GetValue(0.0), 2);

    // A list value naming no item prints nothing.
    l->SetValue(0.0, 9);
    ulkMemoryFile text;
    EXPECT_FALSE(l->WriteValue(0.0, &text));
    EXPECT_STREQ(text.GetText(), "");
    Owned<ulkPGroup> g(ulkPGroup::New("G", "g", false));
    EXPECT_TRUE(g->ParseValue(0.0, nullptr)) << "a group reads no text at all";
}

TEST(ValueText, NumbersIgnoreTheHostLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8")) {
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    Owned<ulkPPoint2D> p(ulkPPoint2D::New("P", "p", nullptr, 0));
    Owned<ulkPNumber> n(ulkPNumber::New("N", "n", nullptr, 0, 0, 10, 1, kPNumberReal, false));
    EXPECT_TRUE(p->ParseValue(0.0, "0.5,0.25"));
    EXPECT_TRUE(n->ParseValue(0.0, "2.75"));
    EXPECT_EQ(p->GetValue(0.0).y, 0.25);
    EXPECT_EQ(Written(n.get(), 0.0), "2.75");
    HostSink host;  // a host sink formatting with vsnprintf in the host's locale
    EXPECT_TRUE(p->WriteValue(0.0, &host));
    EXPECT_EQ(host.printed, "0.5,0.25");
    ulkMemoryFile direct;  // formats in the C locale even outside WriteValue
    direct.Printf("%lg", 1.5);
    EXPECT_STREQ(direct.GetText(), "1.5");
    // The thread's own locale is back after each call.
    char local[32];
    std::snprintf(local, sizeof local, "%g", 0.5);
    EXPECT_STREQ(local, "0,5");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ParamKey, OwnsItsValueAndTruncatesItsTime) {
    ulkParamKey key(0.123456789);
    EXPECT_EQ(key.GetTime(), 0.12345678);
    EXPECT_EQ(ulkParamKey(-0.123456789).GetTime(), -0.12345678);
    const double a = 1.5, b[2] = {2.5, 3.5};
    ASSERT_TRUE(key.SetValue(&a, 8));
    EXPECT_TRUE(key.SetValue(b, 16));                               // other size: new buffer
    EXPECT_TRUE(key.SetValue(key.GetValue(), key.GetValueSize()));  // onto itself
    EXPECT_EQ(std::memcmp(key.GetValue(), b, 16), 0);
    EXPECT_TRUE(key.SetValue(&a, 8));  // shorter: the size follows
    EXPECT_EQ(key.GetValueSize(), 8u);
    EXPECT_TRUE(key.SetValue(nullptr, 0));
    EXPECT_EQ(key.GetValue(), nullptr);
}
