// Parameter values from text and numbers, strictly read; keys written with every digit.
#include "ulk_hostkit/parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "test_paths.h"
#include "ulk_hostkit/effect.h"
#include "ulk_hostkit/key_file.h"

using namespace ulk_hostkit;

namespace {

class ParametersTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(&effect); }
    static void Open(Effect* effect) {
        std::string error;
        ASSERT_TRUE(effect->Open(ModelAddress{TestPluginPath("hostkit_probe"), 0}, &error))
            << error;
    }
    std::string Value(const char* id) {
        return ValueText(effect.Instance()->FindParameter(id), 0.0);
    }
    Effect effect;
};

TEST_F(ParametersTest, ValueTextsAreReadWholeOrRefused) {
    struct Case {
        const char* id;
        const char* text;
        const char* read;  // the value text afterwards; null: refused
    } cases[] = {
        {"amount", "0.5", "0.5"},
        {"amount", "+0.75", "0.75"},
        {"amount", "2", "1"},
        {"amount", " 0.5 ", "0.5"},  // clamped; blanks
        {"amount", "1,5", nullptr},
        {"amount", "5abc", nullptr},
        {"amount", "nan", nullptr},
        {"amount", "inf", nullptr},
        {"amount", "1e400", nullptr},
        {"amount", "0x1p-1", nullptr},
        {"amount", "", nullptr},
        {"count", "7", "7"},
        {"enabled", "false", "false"},
        {"enabled", "1", "true"},
        {"enabled", "0", "false"},
        {"enabled", "yes", nullptr},
        {"enabled", "TRUE", nullptr},
        {"mode", "Slow", "Slow"},
        {"mode", "slow", nullptr},
        {"mode", "1", nullptr},
        {"label", "two words", "two words"},
        {"tint", "1,0.5,0.25", "1,0.5,0.25"},
        {"tint", "1, 0.5 ,0", "1,0.5,0"},
        {"tint", "1,1,1,1", nullptr},
        {"tint", "1,1", nullptr},
        {"tint", "1,,1", nullptr},
        {"tint", "1,1,1,", nullptr},
        {"hue", "0.25,0.5,1", "0.25,0.5,1"},
        {"centre", "0.1,0.2", "0.1,0.2"},
        {"centre", "0.1;0.2", nullptr},
        {"box", "0,0.25,0.5,1", "0,0.25,0.5,1"},
        {"box", "0,0,1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " = '" + c.text + "'");
        const std::string before = Value(c.id);
        std::string error;
        const bool ok = SetValueText(effect.Instance(), c.id, c.text, &error);
        if (c.read) {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(Value(c.id), c.read);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(std::string("'") + c.id + "'"), std::string::npos) << error;
            EXPECT_NE(error.find("expected"), std::string::npos) << error;
            EXPECT_EQ(Value(c.id), before) << "a refused text changes nothing";
        }
    }
    // A text longer than the string holds is refused for that reason, and quoted in part.
    std::string error;
    EXPECT_FALSE(SetValueText(effect.Instance(), "label", std::string(5000, 'x'), &error));
    EXPECT_NE(error.find("(5000 bytes): longer than the"), std::string::npos) << error;
    EXPECT_LT(error.size(), 200u) << error;
}

TEST_F(ParametersTest, SetNumberSetsOneChannelForTheWholeShot) {
    ulkHostInstance* instance = effect.Instance();
    std::string error;
    ASSERT_TRUE(SetKeyText(instance, "tint", 0.5, "0,0,0", &error)) << error;
    ASSERT_TRUE(SetNumber(instance, "tint", 1, 0.75, &error)) << error;
    EXPECT_EQ(Value("tint"), "1,0.75,0");
    EXPECT_EQ(instance->FindParameter("tint")->GetNumKeys(), 1) << "other keys removed";
    ASSERT_TRUE(SetNumber(instance, "amount", 0, 3.0, &error));
    EXPECT_EQ(Value("amount"), "1");
    ASSERT_TRUE(SetNumber(instance, "mode", 0, 1, &error));
    EXPECT_EQ(Value("mode"), "Slow");
    ASSERT_TRUE(SetNumber(instance, "enabled", 0, 0, &error));
    EXPECT_FALSE(static_cast<ulkPBoolean*>(instance->FindParameter("enabled"))->GetValue(0));
    EXPECT_FALSE(SetNumber(instance, "mode", 0, 2, &error));
    EXPECT_FALSE(SetNumber(instance, "tint", 3, 0.5, &error));
    EXPECT_FALSE(SetNumber(instance, "amount", 0, std::nan(""), &error));
    EXPECT_FALSE(SetNumber(instance, "label", 0, 1, &error));
    EXPECT_FALSE(SetNumber(instance, "nothing", 0, 1, &error));
    EXPECT_NE(error.find("amount, count"), std::string::npos) << error;

    ResetToDefaults(instance);
    EXPECT_EQ(Value("tint"), "1,0.5,0");
    EXPECT_EQ(Value("amount"), "0.25");
    EXPECT_EQ(Value("mode"), "Fast");
}

TEST_F(ParametersTest, KeyFilesKeepEveryDigitThroughARoundTrip) {
    ulkHostInstance* instance = effect.Instance();
    std::string error;
    ASSERT_TRUE(SetKeyText(instance, "amount", 0.0, "0.123456789012345", &error)) << error;
    ASSERT_TRUE(SetKeyText(instance, "amount", 1.0 / 3.0, "0.1", &error)) << error;
    ASSERT_TRUE(SetKeyText(instance, "centre", 0.7, "1e-7,0.30000000000000004", &error)) << error;
    ASSERT_TRUE(SetKeyText(instance, "label", 0.0, "a # b", &error)) << error;
    std::string text;
    ASSERT_TRUE(FormatKeyText(CollectKeys(instance), &text, &error)) << error;
    EXPECT_NE(text.find("amount 0 0.123456789012345\n"), std::string::npos) << text;

    std::vector<KeyLine> keys;
    ASSERT_TRUE(ParseKeyText(text, "keys.txt", &keys, &error)) << error;
    Effect fresh;
    Open(&fresh);
    ASSERT_TRUE(ApplyKeys(fresh.Instance(), keys, "keys.txt", &error)) << error;
    for (const char* id : {"amount", "centre", "label"}) {
        ulkParameter* a = instance->FindParameter(id);
        ulkParameter* b = fresh.Instance()->FindParameter(id);
        ASSERT_EQ(a->GetNumKeys(), b->GetNumKeys()) << id;
        for (int k = 0; k < a->GetNumKeys(); ++k) {
            EXPECT_EQ(a->GetKeyTime(k), b->GetKeyTime(k)) << id;
            EXPECT_EQ(ValueText(a, a->GetKeyTime(k)), ValueText(b, b->GetKeyTime(k))) << id;
        }
    }
    double amount =
        static_cast<ulkPNumber*>(fresh.Instance()->FindParameter("amount"))->GetValue(0);
    EXPECT_EQ(amount, 0.123456789012345);
}

TEST_F(ParametersTest, MalformedKeyLinesAreRefusedWithFileAndLine) {
    std::vector<KeyLine> keys;
    std::string error;
    ASSERT_TRUE(ParseKeyText("# keys\namount 0 1 extra\n", "k.txt", &keys, &error));
    EXPECT_FALSE(ApplyKeys(effect.Instance(), keys, "k.txt", &error));
    EXPECT_EQ(error.rfind("k.txt:2: parameter 'amount'", 0), 0u) << error;
    const std::string withNul("amount 0 0.5\namount 1 0\0\n", 25);
    EXPECT_FALSE(ParseKeyText(withNul, "k.txt", &keys, &error));
    EXPECT_NE(error.find("k.txt:2: "), std::string::npos) << error;
}

}  // namespace
