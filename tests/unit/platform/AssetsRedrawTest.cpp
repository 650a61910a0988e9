#include <gtest/gtest.h>

#include <QImage>

#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/BitmapNode.h"

using platform::Bitmap;

// Art handed out before its picture could be drawn is made again, at the same
// scale, the next time it is painted: pictures and skins' parts alike.
TEST(AssetsRedraw, ArtHandedOutIsMadeAgainAtItsScale) {
    platform::Assets assets;
    assets.setScale(2);
    const auto picture = assets.bitmap("ButtonMelodies");
    const auto skin = assets.skin("ButtonMelodies");
    ASSERT_FALSE(skin->children().empty());
    const auto part = std::dynamic_pointer_cast<platform::BitmapNode>(skin->children().front());
    ASSERT_TRUE(part);
    const QImage before = picture->image();
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(part->bitmap()->image().isNull());
    ASSERT_TRUE(picture->rasterized() && part->bitmap()->rasterized());

    assets.redraw();

    EXPECT_FALSE(picture->rasterized());
    EXPECT_FALSE(part->bitmap()->rasterized());
    EXPECT_DOUBLE_EQ(picture->pixelsPerUnit(), 2);
    EXPECT_DOUBLE_EQ(part->bitmap()->pixelsPerUnit(), 2);
    EXPECT_DOUBLE_EQ(assets.scale(), 2);
    const std::uint64_t made = Bitmap::artworkMade();
    EXPECT_EQ(picture->image(), before);
    EXPECT_EQ(Bitmap::artworkMade(), made + 1);
}
