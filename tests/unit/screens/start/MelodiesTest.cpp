/*
 * Tests the melodies screen, where a tap on a row starts, pauses or resumes that row's player and
 * rewinds the one used before, and then the player's progress wedge on its own. Time moves only as
 * the fixture ticks, so expected positions are worked out from the number of ticks and the length
 * of the recording. The fixture class opens the screen and finds rows and players by key; the
 * wedge tests create players directly and need a started app for the assets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/services/Sound.h"
#include "screens/start/Melodies.h"
#include "support/AppFixture.h"
#include "ui/AudioPlayer.h"
#include "ui/List.h"
#include "ui/ListEvent.h"

namespace {

// One tick is a sixtieth of a second, about 16.67 ms, so 60 ticks make 1000 ms.
constexpr double TICK_MS = 1000.0 / 60.0;

class MelodiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.start();
        f.idle();
        f.manager().gotoScreen(ScreenEvent("melodies", true));
        f.idle();
        // Gives null if another screen is showing. The assertion below then fails inside SetUp,
        // and gtest skips the test body, so tests may use screen unchecked.
        screen = std::dynamic_pointer_cast<Melodies>(f.manager().currentScreen());
        ASSERT_TRUE(screen);
    }
    // A tap on a row, wherever the list stands.
    void tapRow(const std::string& key) {
        // Searches by key, so the tests don't depend on the order of the rows.
        for (int i = 0; i < screen->list()->count(); ++i) {
            auto row = screen->list()->itemAt(i);
            if (row->value() == key) {
                row->dispatchEvent(ui::ListEvent(key));
                return;
            }
        }
        // Ends only this helper: the calling test is marked as failed but runs on.
        FAIL() << "no row " << key;
    }
    std::shared_ptr<ui::AudioPlayer> player(const std::string& key) { return screen->player(key); }
    // Read from the recording itself, so the expected fractions stay right if a sound is replaced
    // by one of another length.
    static double lengthMs(const char* sound) { return platform::wavLengthMs(App::assets().soundPath(sound)); }

    // Declared before screen, so it is destroyed after it and the app still stands when the
    // pointer is let go.
    AppFixture f;
    std::shared_ptr<Melodies> screen;
};

}  // namespace

TEST_F(MelodiesTest, RowsCarryTheirPlayersSoundsAndIcons) {
    struct Want {
        const char* caption;
        // Both the row's value and the name its player is found by. It has to match to the letter
        // and can differ from the caption, as "dunstabzughaube" does.
        const char* key;
        const char* sound;
        const char* icon;
    };
    // In display order, which is not the order of the sound numbers: the first row plays Melody7.
    const Want rows[] = {
        {"„Waschmaschine“", "waschmaschine", "Melody7", "IconWashingmachine"},
        {"„Staubsauger“", "staubsauger", "Melody8", "IconVacuum"},
        {"„Traumland“", "traumland", "Melody1", "IconMoon"},
        {"„Kuschelbär“", "kuschelbaer", "Melody2", "IconBear"},
        {"„Feenland“", "feenland", "Melody3", "IconFairy"},
        {"„Auto“", "auto", "Melody4", "IconCar"},
        {"„Regen“", "regen", "Melody5", "IconRain"},
        {"„Dunstabzugshaube“", "dunstabzughaube", "Melody6", "IconExhaust"},
    };
    ASSERT_EQ(screen->list()->count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(rows[i].key);
        auto row = screen->list()->itemAt(i);
        EXPECT_EQ(row->text(), rows[i].caption);
        EXPECT_EQ(row->value(), rows[i].key);
        // The row's left icon is the player itself, so the wedge and the state icon are drawn
        // inside the row. The cast only brings both pointers to one type.
        EXPECT_EQ(row->leftIcon(), std::static_pointer_cast<platform::Node>(player(rows[i].key)));
        EXPECT_EQ(row->rightIcon(), nullptr);
        // Every sound is a real recording of a sensible length.
        const double ms = lengthMs(rows[i].sound);
        EXPECT_GE(ms, 20000);
        EXPECT_LE(ms, 40000);
        EXPECT_TRUE(App::assets().has(rows[i].icon));
        // The sound's own icon is the player's lowest child, beneath the skin's parts.
        auto p = player(rows[i].key);
        auto lowest = std::dynamic_pointer_cast<platform::BitmapNode>(p->childAt(0));
        ASSERT_TRUE(lowest);
        EXPECT_EQ(lowest->bitmap(), App::assets().bitmap(rows[i].icon));
        EXPECT_GT(p->childIndex(p->progress().get()), 0);
        EXPECT_GT(p->childIndex(p->icon().get()), 0);
    }
}

TEST_F(MelodiesTest, PlaysGrowsItsWedgeAndEndsIdle) {
    auto p = player("traumland");
    // State 1 is shown while idle or paused, state 2 while playing.
    EXPECT_EQ(p->iconState(), 1);
    tapRow("traumland");
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->iconState(), 2);
    f.tick(60);
    const double first = p->drawnFraction();
    // After 60 ticks 1000 ms have played; for a recording of 20000 ms that is a fraction of 0.05.
    // The tolerance of 0.005 would be 100 ms there, or six ticks.
    EXPECT_NEAR(first, 60 * TICK_MS / lengthMs("Melody1"), 0.005);
    EXPECT_FALSE(p->progress()->graphics().empty());
    f.tick(60);
    EXPECT_GT(p->drawnFraction(), first);

    // The whole length in ticks, though 120 have already passed. The extra 10 make up for the
    // fraction cut off by the cast and leave time for the end to be noticed.
    f.tick(static_cast<int>(lengthMs("Melody1") / TICK_MS) + 10);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->iconState(), 1);
    EXPECT_EQ(p->time(), 0);
    EXPECT_EQ(p->drawnFraction(), 0);
    EXPECT_TRUE(p->progress()->graphics().empty());
    // Nothing repeats it.
    f.tick(30);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(MelodiesTest, PauseKeepsTheWedgeAndResumesWhereItStopped) {
    auto p = player("kuschelbaer");
    tapRow("kuschelbaer");
    f.tick(90);
    tapRow("kuschelbaer");
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->iconState(), 1);
    const double paused = p->time(), wedge = p->drawnFraction();
    // 90 ticks are 1500 ms, give or take two ticks for when the start and the pause take effect.
    EXPECT_NEAR(paused, 90 * TICK_MS, 2 * TICK_MS);
    f.tick(60);
    // Compared exactly: a paused player must not move at all.
    EXPECT_EQ(p->drawnFraction(), wedge);
    EXPECT_FALSE(p->progress()->graphics().empty());

    tapRow("kuschelbaer");
    EXPECT_TRUE(p->isPlaying());
    f.tick(1);
    // Fraction times length gives milliseconds again. About 1517 is expected here; a player that
    // had started over would show about 17.
    EXPECT_NEAR(p->drawnFraction() * lengthMs("Melody2"), paused + TICK_MS, 2 * TICK_MS);
}

TEST_F(MelodiesTest, AnotherRowRewindsTheFirstWhetherPlayingOrPaused) {
    for (bool pauseFirst : {false, true}) {
        SCOPED_TRACE(pauseFirst ? "paused" : "playing");
        auto a = player("regen"), b = player("auto");
        tapRow("regen");
        f.tick(45);
        // A second tap on the same row pauses it with its time kept, so the tap on the other row
        // has to rewind a player that is no longer running.
        if (pauseFirst) tapRow("regen");
        tapRow("auto");
        EXPECT_FALSE(a->isPlaying());
        EXPECT_EQ(a->time(), 0);
        EXPECT_EQ(a->drawnFraction(), 0);
        EXPECT_TRUE(b->isPlaying());
        f.tick(1);
        // One tick after the start only about 16.67 ms may have passed, so any position left from
        // an earlier round would show.
        EXPECT_NEAR(b->drawnFraction() * lengthMs("Melody4"), TICK_MS, 1);
        // Back to the first: it starts from its beginning.
        tapRow("regen");
        EXPECT_FALSE(b->isPlaying());
        f.tick(1);
        EXPECT_NEAR(a->drawnFraction() * lengthMs("Melody5"), TICK_MS, 1);
        tapRow("regen");  // pause; the next round starts from a paused row
        a->stopAudio();
    }
    int playing = 0;
    // Asks every melody, not just the two used, so a third one started by mistake is found too.
    // Each true adds 1.
    for (const auto& s : Melodies::sounds()) playing += player(s.key)->isPlaying();
    EXPECT_EQ(playing, 0);
}

TEST_F(MelodiesTest, LeavingTheScreenLetsTheSoundPlayOn) {
    auto p = player("feenland");
    tapRow("feenland");
    f.manager().gotoScreen(ScreenEvent("info", true));
    f.idle(60);
    EXPECT_EQ(f.current(), "info");
    EXPECT_TRUE(p->isPlaying());
    // The player must keep advancing while its screen is not the current one, and still reset
    // itself at the end.
    f.tick(static_cast<int>(lengthMs("Melody3") / TICK_MS) + 10);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->drawnFraction(), 0);
}

TEST_F(MelodiesTest, RealTapOnARowToggles) {
    auto row = screen->list()->itemAt(0);
    // Goes through the fixture's tap instead of a ready-made ListEvent, so the row has to turn the
    // tap into its own event.
    f.tapNode(*row);
    EXPECT_TRUE(player("waschmaschine")->isPlaying());
    f.tick(30);
    f.tapNode(*row);
    EXPECT_FALSE(player("waschmaschine")->isPlaying());
    // Tells a pause from a stop, which would have set the time back to 0.
    EXPECT_GT(player("waschmaschine")->time(), 0);
}

// Wedge geometry in the units of `progress`: the polygon runs from the centre
// to angle 0 and along the arc, one step for about 4 units of arc length.
TEST(AudioPlayerWedge, Outline) {
    struct Case {
        double p;
        int steps;
    };
    // Steps grow with the fraction and are rounded to whole numbers: with 25 for the full circle,
    // a quarter is about 6.25 and gives 6, while 0.01 is about 0.25 and gives none.
    const Case cases[] = {{0.01, 0}, {0.25, 6}, {0.5, 13}, {0.9, 23}, {1.0, 25}};
    // Nothing played means no polygon at all, not one of zero width.
    EXPECT_TRUE(ui::AudioPlayer::wedge(0).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(ui::AudioPlayer::steps(c.p), c.steps);
        const auto pts = ui::AudioPlayer::wedge(c.p);
        // Centre, the point at angle 0, one point per step, and the centre again to close: a
        // quarter has 6 + 3 = 9 points.
        ASSERT_EQ(pts.size(), static_cast<size_t>(c.steps + 3));
        EXPECT_DOUBLE_EQ(pts.front().x, 0);
        EXPECT_DOUBLE_EQ(pts[1].x, ui::AudioPlayer::RADIUS);
        EXPECT_DOUBLE_EQ(pts[1].y, 0);
        EXPECT_DOUBLE_EQ(pts.back().x, 0);
        EXPECT_DOUBLE_EQ(pts.back().y, 0);
        // Without steps the last point but one is the one at angle 0, which does not lie at the
        // angle for p.
        if (c.steps > 0) {
            // The arc ends exactly at the angle for p although the number of steps is rounded. For
            // 0.25 that is x = 0, y = RADIUS.
            const auto& end = pts[pts.size() - 2];
            EXPECT_NEAR(end.x, ui::AudioPlayer::RADIUS * std::cos(2 * M_PI * c.p), 1e-9);
            EXPECT_NEAR(end.y, ui::AudioPlayer::RADIUS * std::sin(2 * M_PI * c.p), 1e-9);
        }
    }
}

// On the display, the wedge starts at twelve o'clock and grows clockwise.
TEST(AudioPlayerWedge, StartsAtTwelveAndTurnsClockwise) {
    AppFixture f;
    f.start();
    ui::AudioPlayer player("Melody1", App::assets().bitmap("IconMoon"));
    const auto& progress = player.progress();
    // Converts through the parents' transforms, so a turn applied to the progress node counts.
    // Unturned, the point at angle 0 would lie to the right of the centre, not above it.
    auto at = [&](platform::Point p) { return progress->localToGlobal(p); };
    const auto c = at({0, 0});
    const auto start = at({ui::AudioPlayer::RADIUS, 0});
    const auto quarter = at({0, ui::AudioPlayer::RADIUS});  // angle 90 degrees
    EXPECT_NEAR(start.x, c.x, 1e-6);
    EXPECT_LT(start.y, c.y);      // up
    EXPECT_GT(quarter.x, c.x);    // then right: clockwise
    EXPECT_NEAR(quarter.y, c.y, 1e-6);
}

TEST(AudioPlayerWedge, WithoutASoundThePlayerStaysIdle) {
    AppFixture f;
    f.start();
    ui::AudioPlayer player("NoSuchSound", App::assets().bitmap("IconMoon"));
    // The icon's bitmap exists and only the sound is missing, so this toggle must be ignored
    // without changing the state.
    player.toggleAudio();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.iconState(), 1);
    f.tick(10);
    EXPECT_EQ(player.drawnFraction(), 0);
}

TEST(AudioPlayerWedge, IconFramesDifferByState) {
    AppFixture f;
    f.start();
    ui::AudioPlayer player("Melody1", App::assets().bitmap("IconMoon"));
    const auto idle = player.icon()->bitmap();
    player.toggleAudio();
    const auto playing = player.icon()->bitmap();
    ASSERT_TRUE(idle && playing);
    EXPECT_NE(idle->image(), playing->image());
    // Equal widths keep the icon from changing size when the state changes.
    EXPECT_DOUBLE_EQ(idle->width(), playing->width());
    player.stopAudio();
    EXPECT_EQ(player.icon()->bitmap(), idle);
}
