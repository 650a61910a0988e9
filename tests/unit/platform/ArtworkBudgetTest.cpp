#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BitmapNode.h"
#include "platform/Node.h"
#include "platform/Renderer.h"

using platform::Bitmap;

namespace {

// Artwork of 100 x 100 pixels (40,000 bytes) that counts how often it was made.
struct Art {
    explicit Art(QRgb colour = 0xFF336699) : colour(colour) {}
    QRgb colour;
    int made = 0;
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(
        [this] {
            ++made;
            QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
            img.fill(colour);
            return img;
        },
        100, 100);
};

// The budget is shared by every bitmap of the process: each case sets its own.
struct Budget {
    explicit Budget(std::size_t bytes) {
        Bitmap::trimArtwork();  // whatever earlier tests used becomes old
        Bitmap::setArtworkBudget(bytes);
        Bitmap::trimArtwork();
    }
    ~Budget() { Bitmap::setArtworkBudget(Bitmap::ARTWORK_BUDGET); }
};

}  // namespace

TEST(ArtworkBudget, OldArtIsDroppedBeyondTheBudgetAndMadeAgainWhenAskedFor) {
    const Budget budget(60'000);  // room for one piece
    Art a, b;
    EXPECT_FALSE(a.bitmap->rasterized());
    EXPECT_EQ(qRgba(0x33, 0x66, 0x99, 0xFF), a.bitmap->image().pixel(5, 5));
    Bitmap::trimArtwork();  // end of a frame that showed a

    b.bitmap->image();  // the next frame shows b: a makes room
    EXPECT_FALSE(a.bitmap->rasterized());
    EXPECT_TRUE(b.bitmap->rasterized());
    Bitmap::trimArtwork();

    EXPECT_EQ(qRgba(0x33, 0x66, 0x99, 0xFF), a.bitmap->image().pixel(5, 5));  // made again
    EXPECT_EQ(2, a.made);
    EXPECT_EQ(1, b.made);
}

TEST(ArtworkBudget, ArtOfTheCurrentFrameIsKeptBeyondTheBudget) {
    const Budget budget(10'000);  // less than one piece
    Art a, b;
    a.bitmap->image();
    b.bitmap->image();  // the same frame: a stays
    EXPECT_TRUE(a.bitmap->rasterized());
    a.bitmap->image();
    EXPECT_EQ(1, a.made);
    Bitmap::trimArtwork();  // the end of the frame that showed both
    EXPECT_TRUE(a.bitmap->rasterized());
    Bitmap::trimArtwork();  // a frame without them: over the budget, both go
    EXPECT_FALSE(a.bitmap->rasterized());
    EXPECT_FALSE(b.bitmap->rasterized());
}

// A hit area drawn as a transparent shape: made once, it keeps no pixels and
// paints nothing, where a faint piece is art like any other.
TEST(ArtworkBudget, ArtThatPaintsNothingKeepsNoPixels) {
    const Budget budget(Bitmap::ARTWORK_BUDGET);
    const std::size_t before = Bitmap::artworkBytes();
    Art hit(0x00000000), faint(0x01010101);
    EXPECT_TRUE(hit.bitmap->image().isNull());
    EXPECT_FALSE(faint.bitmap->image().isNull());
    EXPECT_EQ(Bitmap::artworkBytes(), before + 40'000);  // the faint piece's only
    for (int frame = 0; frame < 3; ++frame) {
        Bitmap::trimArtwork();
        hit.bitmap->image();
    }
    EXPECT_TRUE(hit.bitmap->rasterized());
    EXPECT_EQ(1, hit.made);

    platform::Node root;
    auto node = std::make_shared<platform::BitmapNode>(hit.bitmap);
    root.addChild(node);
    QImage frame(100, 100, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    QPainter p(&frame);
    node->paintContent(p);
    p.end();
    EXPECT_EQ(frame.pixel(50, 50), qRgb(255, 255, 255));
}

TEST(ArtworkBudget, PixelsGivenAsTheyAreAreNeverDropped) {
    const Budget budget(0);
    QImage img(50, 50, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    const auto photo = Bitmap::fromImage(img);
    Bitmap::trimArtwork();
    Bitmap::trimArtwork();
    EXPECT_TRUE(photo->rasterized());
    EXPECT_EQ(50, photo->image().width());
}

TEST(ArtworkBudget, PreparedSideBySideEachRecipeRunsOnce) {
    const Budget budget(Bitmap::ARTWORK_BUDGET);
    std::vector<Art> art(12);
    std::vector<std::shared_ptr<const Bitmap>> all;
    for (auto& a : art) all.push_back(a.bitmap);
    all.push_back(art[0].bitmap);  // asked for twice
    Bitmap::prepare(all);
    for (const auto& a : art) {
        EXPECT_TRUE(a.bitmap->rasterized());
        EXPECT_EQ(qRgba(0x33, 0x66, 0x99, 0xFF), a.bitmap->image().pixel(99, 99));
        EXPECT_EQ(1, a.made);
    }
}

// The start screen's art is made ahead on other threads, more of it than the
// budget holds; the first frame paints it layer by layer without making any
// piece again.
TEST(ArtworkBudget, ArtMadeAheadOfAFrameIsPaintedWithoutBeingMadeAgain) {
    const Budget budget(60'000);  // room for one piece
    Art under, over;
    auto root = std::make_shared<platform::Node>();
    auto background = std::make_shared<platform::BitmapNode>(under.bitmap);
    auto layer = std::make_shared<platform::Node>();
    layer->setCacheAsBitmap(true);
    auto button = std::make_shared<platform::BitmapNode>(over.bitmap);
    button->setPosition(20, 20);
    button->setScale(0.5);
    layer->addChild(button);
    root->setCacheAsBitmap(true);
    root->addChild(background);
    root->addChild(layer);

    Bitmap::prepare({under.bitmap, over.bitmap});
    platform::Renderer r;
    const QImage frame = r.renderToImage(*root, 100, 100);
    EXPECT_EQ(1, under.made);
    EXPECT_EQ(1, over.made);
    EXPECT_EQ(qRgba(0x33, 0x66, 0x99, 0xFF), frame.pixel(5, 5));
    EXPECT_EQ(qRgba(0x33, 0x66, 0x99, 0xFF), frame.pixel(40, 40));
}
