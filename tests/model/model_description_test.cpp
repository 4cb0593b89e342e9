// The description a model gives of itself: formats, inputs and outputs as the
// default DefineEffect and an overriding title produce them, and as the host
// model stores what it is given.
#include <cstring>

#include "host_image.h"
#include "host_test.h"

namespace {

using ModelDescriptionTest = HostTest;

void ExpectInfo(const ulkObjectInfo* info, int number, const char* name, const char* id,
                unsigned char optional) {
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetNumber(), number);
    EXPECT_STREQ(info->GetName(), name);
    EXPECT_STREQ(info->GetID(), id);
    EXPECT_EQ(info->GetDataType(), kDataTypeDefault);
    EXPECT_EQ(info->IsOptional(), optional);
}

TEST_F(ModelDescriptionTest, FilterCompositorAndTitleDescribeThemselves) {
    const std::string path = TestPluginPath("effects");
    ulkHostModel filter(0), mix(1), title(2);
    for (ulkHostModel* model : {&filter, &mix, &title})
        ASSERT_TRUE(model->Open(path.c_str(), 0, nullptr)) << model->GetErrorString();

    // The default DefineEffect: any 8-bit RGB format, the inputs the type calls for, one output.
    for (ulkHostModel* model : {&filter, &mix}) {
        ASSERT_EQ(model->GetNumFormats(), 1);
        EXPECT_EQ(model->GetFormat(0)->GetFormat(), kImgFormatAny);
        EXPECT_EQ(model->GetFormat(0)->GetColorspace(), kColorspaceRGB);
        EXPECT_EQ(model->GetFormat(0)->GetBitDepth(), 8);
        EXPECT_TRUE(model->AcceptsFormat(kImgFormatUYVY));
        ASSERT_EQ(model->GetNumOutputs(), 1);
        ExpectInfo(model->GetOutputInfo(0), 0, "Output", "output", 0);
    }
    EXPECT_STREQ(filter.GetCategory(), "Colour");
    ASSERT_EQ(filter.GetNumInputs(), 1);
    ExpectInfo(filter.GetInputInfo(0), 0, "Input", "input", 0);

    EXPECT_STREQ(mix.GetCategory(), "ULK Plugins");  // the plug-in set none
    ASSERT_EQ(mix.GetNumInputs(), 2);
    ExpectInfo(mix.GetInputInfo(0), 0, "Foreground", "foreground", 0);
    ExpectInfo(mix.GetInputInfo(1), 1, "Background", "background", 0);
    EXPECT_EQ(mix.GetRequiredInputs(), 2);
    EXPECT_EQ(mix.GetInputInfoByID("background"), mix.GetInputInfo(1));
    EXPECT_EQ(mix.GetInputInfoByID("Background"), nullptr);
    EXPECT_EQ(mix.GetInputInfoByID("output"), nullptr);  // outputs are not searched

    // The title describes its own formats (in the order given), an optional matte, its output.
    EXPECT_EQ(title.GetType(), kPluginTypeTitle);
    ASSERT_EQ(title.GetNumFormats(), 4);
    for (ulkImgFormat format : {kImgFormatRGBA, kImgFormatBGRA, kImgFormatRGB, kImgFormatUYVY})
        EXPECT_TRUE(title.AcceptsFormat(format)) << format;
    EXPECT_FALSE(title.AcceptsFormat(kImgFormatARGB));
    EXPECT_FALSE(title.AcceptsFormat(kImgFormatAny));
    ASSERT_EQ(title.GetNumInputs(), 1);
    ExpectInfo(title.GetInputInfo(0), 0, "Matte", "matte", 1);
    EXPECT_EQ(title.GetOptionalInputs(), 1);
    ExpectInfo(title.GetOutputInfo(0), 0, "Title", "title", 0);

    // The names of types and classes: null outside their tables.
    EXPECT_STREQ(ulkHostModel::GetTypeName(title.GetType()), "Title");
    EXPECT_STREQ(ulkHostModel::GetClassName(title.GetClass()), "Image");
    for (int outside : {-1, 3}) {
        EXPECT_EQ(ulkHostModel::GetTypeName(static_cast<ulkPluginType>(outside)), nullptr);
        EXPECT_EQ(ulkHostModel::GetClassName(static_cast<ulkPluginClass>(outside - 2)), nullptr);
    }
}

}  // namespace
