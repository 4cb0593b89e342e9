// ulkMediaObject: the abstract media base, deleted through its base as a host would.
#include "ulk/image/media_object.h"

#include <gtest/gtest.h>

#include "ulk/image/image.h"

namespace {

int gDestroyed = 0;

class CountedMedia : public ulkMediaObject {
  public:
    ~CountedMedia() override { ++gDestroyed; }
    const char* ClassName() const override { return "Counted"; }
};

}  // namespace

TEST(MediaObjectTest, DeletingThroughTheBaseRunsTheDerivedDestructor) {
    ulkMediaObject* image = ulkImage::New();
    ASSERT_NE(image, nullptr);
    delete image;  // ASan reports a mismatched or partial destruction
    gDestroyed = 0;
    ulkMediaObject* media = new CountedMedia;
    delete media;
    EXPECT_EQ(gDestroyed, 1);
}
