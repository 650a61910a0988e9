#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "support/AppFixture.h"

namespace {

int pixels(double units, double scale) { return std::max(1, static_cast<int>(std::ceil(units * scale))); }

// The art of every visible BitmapNode under `root`.
void artUnder(const platform::Node& root, std::vector<platform::BitmapPtr>& out) {
    if (!root.visible() || root.alpha() <= 0) return;
    if (const auto* b = dynamic_cast<const platform::BitmapNode*>(&root); b && b->bitmap()) out.push_back(b->bitmap());
    for (const auto& c : root.children()) artUnder(*c, out);
}

}  // namespace

// Art handed out before the scale changes is made again at the new scale by
// the same bitmaps: the pixels of every kind match the new scale, up and down.
TEST(ArtScale, BitmapsHandedOutAreMadeAgainAtTheNewScale) {
    platform::Assets assets;
    assets.setScale(1.5);
    struct Case {
        const char* what;
        platform::BitmapPtr bitmap;
        int rowsOfWhole;  // for the top of a picture: the rows of the whole picture's height, 0 otherwise
    };
    const double fullHeight = assets.height("ButtonBaby");
    const auto player = assets.skin("AudioPlayer");
    std::vector<Case> cases = {{"a picture", assets.bitmap("ButtonBaby"), 0},
                               {"the top of a picture", assets.bitmapTop("ButtonBaby", fullHeight / 3), 1}};
    for (const auto& part : player->children())
        if (const auto* b = dynamic_cast<const platform::BitmapNode*>(part.get()); b && !b->bitmap()->image().isNull())
            cases.push_back({"a part of a skin", b->bitmap(), 0});
    ASSERT_GE(cases.size(), 4u);
    for (const double scale : {1.5, 3.0, 0.75}) {
        assets.setScale(scale);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
            const QImage& img = c.bitmap->image();
            EXPECT_EQ(img.width(), pixels(c.bitmap->width(), scale));
            if (c.rowsOfWhole)  // the rows of its units in the whole picture at this scale
                EXPECT_EQ(img.height(),
                          static_cast<int>(std::ceil(c.bitmap->height() * pixels(fullHeight, scale) / fullHeight - 1e-9)));
            else
                EXPECT_EQ(img.height(), pixels(c.bitmap->height(), scale));
            EXPECT_EQ(c.bitmap->pixelsPerUnit(), scale);
        }
    }
    // The same asset asked for again is the same bitmap, at the scale of now.
    EXPECT_EQ(assets.bitmap("ButtonBaby"), cases[0].bitmap);
}

// A window made larger: the first frame after it shows the start screen's art
// at the new scale, exactly as an app started at that size shows it.
TEST(ArtScale, TheFrameAfterAResizeShowsArtAsCrispAsAFreshStart) {
    AppFixture resized(540, 960);
    resized.start();
    resized.idle();
    ASSERT_EQ("welcome", resized.current());
    resized.host->renderFrame();
    std::vector<platform::BitmapPtr> shown;
    artUnder(resized.stage(), shown);
    ASSERT_FALSE(shown.empty());

    resized.host->resize(1080, 1920);
    const double scale = resized.app().deviceScale();
    const QImage after = resized.host->renderFrame();
    for (const auto& bitmap : shown) {
        if (bitmap->image().isNull()) continue;  // a hit area
        EXPECT_EQ(bitmap->pixelsPerUnit(), scale);
        EXPECT_EQ(bitmap->image().width(), pixels(bitmap->width(), scale));
    }

    AppFixture fresh(1080, 1920);
    fresh.start();
    fresh.idle();
    const QImage expected = fresh.host->renderFrame();
    ASSERT_EQ(after.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) differing += after.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}
