// ulkImageFormat: the format table, order texts, compatibility and deep copies.
#include "ulk/image/image_format.h"

#include <gtest/gtest.h>

#include "ulk/core/list.h"

namespace {

// A format of the code's table row; order "" keeps the row's text, null removes it.
ulkImageFormat Made(int32_t code, int bits, const char* order = "", int colorspace = -2) {
    ulkImageFormat f;
    f.SetFormat(static_cast<ulkImgFormat>(code));
    f.SetBitDepth(bits);
    // Only "" skips SetOrder. Null is passed on to remove the text, and any other string replaces
    // it.
    if (!order || *order) f.SetOrder(order);
    // The sentinel is -2 because -1 is the value of an unset colour space.
    if (colorspace != -2) f.SetColorspace(static_cast<ulkColorspace>(colorspace));
    return f;
}

}  // namespace

TEST(ImageFormatTest, FormatCodesSetTheirTableRowAndNothingElse) {
    // A default format has code -1, colour space -1, depth 8 and no order text.
    ulkImageFormat unset;
    EXPECT_EQ(unset.GetFormat(), -1);
    EXPECT_EQ(unset.GetColorspace(), -1);
    EXPECT_EQ(unset.GetBitDepth(), 8);
    EXPECT_EQ(unset.GetOrder(), nullptr);

    // Codes 1 to 6 are RGB rows, 7 to 14 YUV rows; codes without a row change only the code.
    const char* orders[] = {"XYZ", "RGB",  "RGBA", "BGR",  "ABGR", "ARGB", "BGRA", "YUV",
                            "???", "YUYV", "UYVY", "YUVA", "AVUY", "UYVY", "YUYV", "XYZ"};
    // The codes run from -3 to 15, covering negative codes, code 0, the table rows 1 to 14 and 15
    // past the end. Each starts from depth 12, order "XYZ" and colour space "other", so any field
    // that SetFormat touches shows a change.
    for (int32_t code = -3; code <= 15; ++code) {
        SCOPED_TRACE(code);
        ulkImageFormat f = Made(kImgFormatAny, 12, "XYZ", kColorspaceOther);
        f.SetFormat(static_cast<ulkImgFormat>(code));
        const bool row = code >= 1 && code <= 14;
        EXPECT_EQ(f.GetFormat(), code);
        EXPECT_EQ(f.GetColorspace(), !row        ? kColorspaceOther
                                     : code <= 6 ? kColorspaceRGB
                                                 : kColorspaceYUV);
        // orders[0] and orders[15] hold "XYZ", the text set before, because codes 0 and 15 have no
        // row and keep it.
        EXPECT_STREQ(f.GetOrder(), code < 0 ? "XYZ" : orders[code]);
        EXPECT_EQ(f.GetBitDepth(), 12) << "SetFormat never changes the depth";
    }
}

TEST(ImageFormatTest, Compatibility) {
    const ulkImageFormat rgba8 = Made(kImgFormatRGBA, 8);
    const struct {
        ulkImageFormat other;
        bool compatible;
        const char* why;
    } cases[] = {{Made(kImgFormatRGBA, 8), true, "equal"},
                 {Made(kImgFormatBGRA, 8), false, "order differs"},
                 {Made(kImgFormatRGBA, 16), false, "depth differs"},
                 {Made(kImgFormatRGBA, 0), true, "depth 0 matches any"},
                 {Made(kImgFormatRGBA, 8, nullptr), true, "a missing order matches any"},
                 {Made(kImgFormatUYVY, 8, nullptr), false, "colour spaces differ"},
                 {Made(kImgFormatRGBA, 8, "rgba"), false, "orders compare byte for byte"},
                 {Made(kImgFormatAny, 8, "RGBA", kColorspaceRGB), true, "codes are not compared"},
                 {ulkImageFormat(), false, "an unset colour space is no wildcard"}};
    // Each case is checked in both directions, so a wildcard depth or order must match from either
    // side.
    for (const auto& c : cases) {
        EXPECT_EQ(rgba8.IsCompatible(&c.other), c.compatible) << c.why;
        EXPECT_EQ(c.other.IsCompatible(&rgba8), c.compatible) << c.why << " (reversed)";
    }
    EXPECT_FALSE(rgba8.IsCompatible(nullptr));
}

TEST(ImageFormatTest, CopiesAreDeepAndSelfCopiesKeepEverything) {
    // target sits in a list, so the assignment below can be seen to keep its index.
    ulkList list;
    ulkImageFormat target = Made(kImgFormatRGB, 8, "old");
    ASSERT_TRUE(list.AddTail(&target));
    // source is on the heap so that deleting it frees its order text while both copies must still
    // read their own.
    auto* source = new ulkImageFormat(Made(kImgFormatYUYV, 10, "yuyv!", kColorspaceOther));
    const ulkImageFormat constructed(*source);
    target = *source;
    for (const ulkImageFormat* f : {&constructed, const_cast<const ulkImageFormat*>(&target)}) {
        EXPECT_EQ(f->GetFormat(), kImgFormatYUYV);
        EXPECT_EQ(f->GetColorspace(), kColorspaceOther);
        EXPECT_EQ(f->GetBitDepth(), 10);
        EXPECT_NE(f->GetOrder(), source->GetOrder());
    }
    EXPECT_EQ(constructed.mList, nullptr) << "a copy is in no list";
    EXPECT_EQ(target.GetIndex(), 0) << "assignment keeps the target's membership";
    delete source;  // each text is released once: ASan sees a shared one
    EXPECT_STREQ(target.GetOrder(), "yuyv!");
    // A self copy must not free the text it is about to copy.
    target.Copy(&target);
    EXPECT_STREQ(target.GetOrder(), "yuyv!") << "a self copy keeps its text";

    const ulkImageFormat noOrder = Made(kImgFormatRGB, 8, nullptr);
    // Copying from a source with no order text clears the target's text; the old one is not kept.
    target.Copy(&noOrder);
    EXPECT_EQ(target.GetOrder(), nullptr) << "a source without order text";
}
