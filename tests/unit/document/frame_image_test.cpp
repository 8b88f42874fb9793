#include "document/frame_image.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(FrameImage, NewDocumentComparesEqual) {
    ASSERT_TRUE(allocateImages());
    applyNewDocument();
    copySavedToWork();
    EXPECT_TRUE(imagesEqual());
    freeImages();
}

}  // namespace
}  // namespace vorn
