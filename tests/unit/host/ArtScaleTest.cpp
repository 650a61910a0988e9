#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "screens/start/Melodies.h"
#include "support/AppFixture.h"
#include "ui/AudioPlayer.h"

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

namespace {

// The melody screen's player of a row, its idle and its playing frame.
struct PlayerFrames {
    platform::BitmapPtr idle, playing;
};
PlayerFrames framesOn(AppFixture& f, const std::string& key) {
    f.manager().gotoScreen(ScreenEvent("melodies", true));
    f.idle();
    const auto screen = std::dynamic_pointer_cast<Melodies>(f.manager().currentScreen());
    if (!screen || !screen->player(key)) return {};
    const auto player = screen->player(key);
    PlayerFrames frames;
    frames.idle = player->icon()->bitmap();
    player->toggleAudio();
    frames.playing = player->icon()->bitmap();
    player->stopAudio();
    return frames;
}

}  // namespace

// The player's two frames are cut from its strip: after a resize the frame
// after it shows both at the new scale, the same pixels as a fresh start's.
TEST(ArtScale, ThePlayersFramesAreCutAgainAtTheNewScale) {
    AppFixture resized(540, 960);
    resized.start();
    resized.idle();
    const PlayerFrames before = framesOn(resized, "traumland");
    ASSERT_TRUE(before.idle && before.playing);
    ASSERT_NE(before.idle, before.playing);
    resized.host->renderFrame();
    const double oldScale = resized.app().deviceScale();
    for (const auto& frame : {before.idle, before.playing}) ASSERT_FALSE(frame->image().isNull());

    resized.host->resize(1080, 1920);
    const double scale = resized.app().deviceScale();
    ASSERT_NE(scale, oldScale);
    resized.host->renderFrame();

    AppFixture fresh(1080, 1920);
    fresh.start();
    fresh.idle();
    const PlayerFrames expected = framesOn(fresh, "traumland");
    ASSERT_TRUE(expected.idle && expected.playing);
    const std::pair<const char*, std::pair<platform::BitmapPtr, platform::BitmapPtr>> cases[] = {
        {"idle", {before.idle, expected.idle}}, {"playing", {before.playing, expected.playing}}};
    for (const auto& [what, frames] : cases) {
        SCOPED_TRACE(what);
        const auto& [frame, want] = frames;
        EXPECT_EQ(frame->pixelsPerUnit(), scale);
        // Half of the whole strip's pixels at this scale.
        EXPECT_EQ(frame->image().width(), pixels(2 * frame->width(), scale) / 2);
        EXPECT_EQ(frame->image().height(), pixels(frame->height(), scale));
        EXPECT_EQ(frame->image(), want->image());
    }
    // Back down: cut again at the smaller scale.
    resized.host->resize(540, 960);
    resized.host->renderFrame();
    EXPECT_EQ(before.idle->pixelsPerUnit(), oldScale);
    EXPECT_EQ(before.idle->image().width(), pixels(2 * before.idle->width(), oldScale) / 2);
}
