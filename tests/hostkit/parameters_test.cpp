// Parameter values from text and numbers, strictly read and printed with every digit.
#include "ulk_hostkit/parameters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hostkit_test_helpers.h"
#include "ulk_hostkit/effect.h"

using namespace ulk_hostkit;

namespace {

// SetUp opens the probe model again for each test, so every test starts from the plug-in's own
// parameter values.
class ParametersTest : public ::testing::Test {
  protected:
    void SetUp() override { OpenModel(&effect, TestPluginPath("hostkit_probe")); }
    // Reads the printed value text at time 0.0. The cases compare it before and after each set.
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
        {"amount", " +0.75 ", "0.75"},
        {"amount", "0.123456789012345", "0.123456789012345"},  // every digit read and printed
        {"amount", "2", "1"},                                  // clamped
        {"amount", "5abc", nullptr},
        {"amount", "nan", nullptr},
        {"amount", "1e400", nullptr},
        {"amount", "", nullptr},
        {"enabled", "1", "true"},
        {"enabled", "false", "false"},
        {"enabled", "yes", nullptr},
        {"mode", "Slow", "Slow"},
        {"mode", "slow", nullptr},
        {"label", "two words", "two words"},
        {"tint", "1, 0.5 ,0.25", "1,0.5,0.25"},
        {"tint", "1,1,1,1", nullptr},
        {"tint", "1,,1", nullptr},
        {"tint", "1,1,", nullptr},
        {"hue", "0.25,0.5,1", "0.25,0.5,1"},
        {"centre", "1e-7,0.30000000000000004", "1e-07,0.30000000000000004"},
        {"centre", "0.1;0.2", nullptr},
        {"box", "0,0.25,0.5,1", "0,0.25,0.5,1"},
    };
    // before is taken first, so that a refused text can be shown to leave the value as it was. A
    // refusal must also quote the id in single quotes and say what was expected. Among the
    // accepted cases, 2 is clamped to the range of amount, mode names match case for case, and
    // spaces around tint's commas are dropped in the printed form. 1e-7 prints as "1e-07", while
    // 0.30000000000000004 keeps all its digits.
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
    // The error reports the byte count and stays under 200 bytes, so only part of the 5000 bytes
    // is quoted.
    EXPECT_FALSE(SetValueText(effect.Instance(), "label", std::string(5000, 'x'), &error));
    EXPECT_NE(error.find("(5000 bytes): longer than the"), std::string::npos) << error;
    EXPECT_LT(error.size(), 200u) << error;
}

TEST_F(ParametersTest, SetNumberSetsOneChannelForTheWholeShot) {
    ulkHostInstance* instance = effect.Instance();
    std::string error;
    // A key at time 0.5 comes first, so the key-count check below shows that SetNumber replaced it
    // rather than adding one.
    ASSERT_TRUE(SetKeyText(instance, "tint", 0.5, "0,0,0", &error)) << error;
    ASSERT_TRUE(SetNumber(instance, "tint", 1, 0.75, &error)) << error;
    EXPECT_EQ(Value("tint"), "1,0.75,0");
    EXPECT_EQ(instance->FindParameter("tint")->GetNumKeys(), 1) << "other keys removed";
    // A mode's number is the index of its choice, here 1 for "Slow". For enabled, 0 reads as
    // "false".
    ASSERT_TRUE(SetNumber(instance, "mode", 0, 1, &error));
    EXPECT_EQ(Value("mode"), "Slow");
    ASSERT_TRUE(SetNumber(instance, "enabled", 0, 0, &error));
    EXPECT_EQ(Value("enabled"), "false");
    // Refused: choice index 2, channel 3 of the three tint channels, a NaN value, a text
    // parameter, and an id that no parameter has.
    EXPECT_FALSE(SetNumber(instance, "mode", 0, 2, &error));
    EXPECT_FALSE(SetNumber(instance, "tint", 3, 0.5, &error));
    EXPECT_FALSE(SetNumber(instance, "amount", 0, std::nan(""), &error));
    EXPECT_FALSE(SetNumber(instance, "label", 0, 1, &error));
    EXPECT_FALSE(SetNumber(instance, "nothing", 0, 1, &error));
}

}  // namespace
