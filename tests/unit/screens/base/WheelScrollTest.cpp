#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Renderer.h"
#include "platform/Wheel.h"
#include "store/Database.h"
#include "screens/base/TestScreens.h"
#include "support/AppFixture.h"
#include "ui/RowColumn.h"
#include "ui/ScrollIndicator.h"
#include "ui/ScrollSelector.h"

using platform::WheelEvent;

namespace {

struct WheelScroll : public ::testing::Test {
    AppFixture f;
    std::shared_ptr<TallScreen> tall;
    double top = 0, bottom = 0;

    void SetUp() override {
        f.start();
        tall = std::make_shared<TallScreen>();
        f.manager().addScreen(tall);
        f.go("test-tall", true);
        top = f.manager().topLimit();
        bottom = std::round(f.manager().bottomLimit());
    }
    // Stage pixels a design unit.
    double scale() { return f.toStage(0, 1).y - f.toStage(0, 0).y; }
    // A touchpad's scroll of `dy` design units at a point of the viewport.
    void pixels(double dy, double x = 300, double y = 600) {
        const auto p = f.toStage(x, y);
        f.stage().wheel(p.x, p.y, {{}, {0, dy * scale()}});
        f.drain();
    }
    void notches(double n, double x = 300, double y = 600) {
        const auto p = f.toStage(x, y);
        f.stage().wheel(p.x, p.y, {{0, n}, {}});
        f.drain();
    }
    void drag(double dy) {
        f.press(300, 600);
        f.move(300, 600 + dy / 2);
        f.move(300, 600 + dy);
        f.release(300, 600 + dy);
    }
    const ui::ScrollIndicator& indicator() { return *f.manager().scrollIndicator(); }
    bool indicatorShown() { return indicator().parent() == f.manager().container().get() && indicator().visible(); }
};

}  // namespace

TEST_F(WheelScroll, EndsWhereTheSameDragWouldEnd) {
    // From the top: within the range, past the top, past the bottom.
    for (double d : {-300.0, 250.0, -700.0, -5000.0}) {
        tall->setY(top);
        drag(d);
        f.idle();
        const double dragged = tall->y();

        tall->setY(top);
        pixels(d);
        f.idle();
        EXPECT_NEAR(tall->y(), dragged, 1e-6) << "touchpad " << d;

        tall->setY(top);
        notches(d / WheelEvent::NOTCH);
        f.idle();
        EXPECT_NEAR(tall->y(), dragged, 1e-6) << "wheel " << d;
    }
    EXPECT_DOUBLE_EQ(tall->y(), bottom);
}

TEST_F(WheelScroll, MovesAtOnceAndEasesBackFromAnEndByAFifthAFrame) {
    notches(-1);
    EXPECT_DOUBLE_EQ(tall->y(), top - WheelEvent::NOTCH);
    pixels(-45);
    EXPECT_NEAR(tall->y(), top - WheelEvent::NOTCH - 45, 1e-9);
    f.idle();
    EXPECT_NEAR(tall->y(), top - WheelEvent::NOTCH - 45, 1e-9);  // within the range: stays

    tall->setY(top);
    notches(2);  // past the top
    EXPECT_DOUBLE_EQ(tall->y(), top + 2 * WheelEvent::NOTCH);
    f.tick(1);
    EXPECT_NEAR(tall->y(), top + 2 * WheelEvent::NOTCH * 0.8, 1e-9);
    f.tick(1);
    EXPECT_NEAR(tall->y(), top + 2 * WheelEvent::NOTCH * 0.64, 1e-9);
    f.idle();
    EXPECT_DOUBLE_EQ(tall->y(), top);

    // Past the bottom, then a turn back before it settled: from where it is.
    tall->setY(bottom);
    notches(-1);
    f.tick(1);
    const double settling = tall->y();
    EXPECT_GT(settling, bottom - WheelEvent::NOTCH);
    EXPECT_LT(settling, bottom);
    notches(3);
    EXPECT_NEAR(tall->y(), settling + 3 * WheelEvent::NOTCH, 1e-9);
    f.idle();
    EXPECT_NEAR(tall->y(), settling + 3 * WheelEvent::NOTCH, 1e-9);
}

TEST_F(WheelScroll, WhatDoesNotScrollLeavesTheWheelToOthers) {
    int reachedStage = 0;
    auto sub = f.stage().listen(WheelEvent::WHEEL, [&](platform::Event&) { ++reachedStage; });

    notches(-1);
    EXPECT_EQ(reachedStage, 0);  // the manager scrolled and stopped it
    f.idle();
    const double before = tall->y();

    // Under a finger the screen follows the finger alone.
    f.press(300, 600);
    notches(-2);
    EXPECT_DOUBLE_EQ(tall->y(), before);
    f.release(300, 600);
    f.idle();

    // While a picker is open.
    f.manager().setScrollingEnabled(false);
    notches(-2);
    EXPECT_DOUBLE_EQ(tall->y(), before);
    f.manager().setScrollingEnabled(true);

    // A screen shorter than the view.
    auto shortScreen = std::make_shared<TallScreen>("test-short", 300);
    f.manager().addScreen(shortScreen);
    f.go("test-short", true);
    const double shortY = shortScreen->y();
    reachedStage = 0;
    notches(-2);
    pixels(-100);
    f.idle();
    EXPECT_DOUBLE_EQ(shortScreen->y(), shortY);
    EXPECT_EQ(reachedStage, 2);
}

TEST_F(WheelScroll, TheIndicatorShowsWhileTheScreenMovesAndIsGoneAtRest) {
    EXPECT_FALSE(indicatorShown());
    notches(-3);
    ASSERT_TRUE(indicatorShown());
    EXPECT_GT(indicator().alpha(), 0);
    // At the side of the view, between the header and the tab bar.
    const auto b = indicator().boundsIn(f.manager().container().get());
    EXPECT_GT(b.x, f.manager().width() - 20);
    EXPECT_GE(b.y, top);
    EXPECT_LE(b.y + b.h, f.manager().height() - ScreenManager::BAR_HEIGHT);
    // Still for a while after the last turn, then it fades and leaves.
    f.tick(ui::scroll_indicator::HOLD_TICKS);
    EXPECT_DOUBLE_EQ(indicator().alpha(), ui::scroll_indicator::ALPHA);
    f.tick(ui::scroll_indicator::FADE_TICKS / 2);
    EXPECT_LT(indicator().alpha(), ui::scroll_indicator::ALPHA);
    f.idle();
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(indicator().parent(), nullptr);

    // A finger: shown while it drags, gone with a release inside the range,
    // without a frame more than the release takes.
    f.press(300, 600);
    f.move(300, 500);
    EXPECT_TRUE(indicatorShown());
    f.release(300, 500);
    f.tick(1);
    EXPECT_EQ(indicator().parent(), nullptr);
    EXPECT_FALSE(f.host->ticker().active());

    // Let go past the top: it fades as the screen eases back, and goes with the rest.
    drag(400);
    f.tick(3);
    ASSERT_TRUE(indicatorShown());
    const double fading = indicator().alpha();
    EXPECT_LT(fading, ui::scroll_indicator::ALPHA);
    f.tick(3);
    EXPECT_LT(indicator().alpha(), fading);
    f.idle();
    EXPECT_EQ(indicator().parent(), nullptr);

    // Another screen takes it away at once.
    notches(-1);
    ASSERT_TRUE(indicatorShown());
    f.manager().showScreenByName("welcome");
    EXPECT_EQ(indicator().parent(), nullptr);
}

TEST(ScrollIndicatorThumb, LengthAndPlaceFollowTheViewAndShrinkPastTheEnds) {
    using ui::scroll_indicator::MIN_LENGTH;
    const struct {
        double track, view, content, offset;
        double top, length;
    } cases[] = {
        {800, 800, 1600, 0, 0, 400},       // at the top
        {800, 800, 1600, 400, 200, 400},   // half way
        {800, 800, 1600, 800, 400, 400},   // at the end
        {800, 800, 1600, -100, 0, 350},    // pulled past the top
        {800, 800, 1600, 900, 450, 350},   // pulled past the end
        {800, 800, 1600, -5000, 0, MIN_LENGTH},
        {800, 800, 100000, 0, 0, MIN_LENGTH},
        {800, 800, 100000, 99200, 800 - MIN_LENGTH, MIN_LENGTH},
        {30, 30, 60, 0, 0, 30},            // a track shorter than the least length
    };
    for (const auto& c : cases) {
        const auto t = ui::scroll_indicator::thumb(c.track, c.view, c.content, c.offset);
        EXPECT_NEAR(t.top, c.top, 1e-9) << c.content << " at " << c.offset;
        EXPECT_NEAR(t.length, c.length, 1e-9) << c.content << " at " << c.offset;
    }
    using ui::scroll_indicator::alphaAfter;
    constexpr int hold = ui::scroll_indicator::HOLD_TICKS, fade = ui::scroll_indicator::FADE_TICKS;
    EXPECT_EQ(alphaAfter(0), 1);
    EXPECT_EQ(alphaAfter(hold), 1);
    EXPECT_NEAR(alphaAfter(hold + fade / 2), 0.5, 1e-9);
    EXPECT_EQ(alphaAfter(hold + fade), 0);
    EXPECT_EQ(alphaAfter(hold + 10 * fade), 0);
}

namespace {

// The scroll selector over the diary, with twenty entries.
struct SelectorWheel : public ::testing::Test {
    AppFixture f;
    std::shared_ptr<ui::ScrollSelector> sel;

    void SetUp() override {
        f.start();
        f.go("diary", true);
        sel = f.manager().getScrollSelector();
        for (int i = 0; i < 20; ++i)
            sel->addEntry(std::make_shared<ui::ScrollSelectorEntry>(std::to_string(i + 1) + " kg", std::to_string(i + 1)));
        sel->start();
    }
    platform::Point stageAt(double x, double y) { return sel->localToGlobal({x, y}); }
    double scrolled() const { return sel->offset() * ui::ScrollSelector::ITEM_HEIGHT + (ui::ScrollSelector::SCROLL_Y - sel->column().y()); }
    void wheel(double x, double y, platform::WheelDelta d) {
        const auto p = stageAt(x, y);
        f.stage().wheel(p.x, p.y, d);
        f.drain();
    }
    // Stage pixels a unit of the selector.
    double scale() { return sel->localToGlobal({0, 1}).y - sel->localToGlobal({0, 0}).y; }
    // Where a finger drag by dy (the selector's units) from the top leaves the list.
    double dragged(double dy) {
        sel->start();
        const int n = std::max(1, static_cast<int>(std::ceil(std::abs(dy) / 20)));
        auto p = stageAt(100, 200);
        f.stage().pointerDown(p.x, p.y);
        for (int i = 1; i <= n; ++i) {
            p = stageAt(100, 200 + dy * i / n);
            f.stage().pointerMove(p.x, p.y);
        }
        const double at = scrolled();
        f.stage().pointerUp(p.x, p.y);
        f.idle();
        return at;
    }
};

}  // namespace

TEST_F(SelectorWheel, ScrollsTheEntriesAsADragWouldWithoutCoastingAndNothingBehind) {
    auto diary = f.manager().screenByName("diary");
    const double diaryY = diary->y();
    int reachedStage = 0;
    auto sub = f.stage().listen(WheelEvent::WHEEL, [&](platform::Event&) { ++reachedStage; });
    for (double d : {-100.0, -300.0, -5000.0}) {
        const double byDrag = dragged(d);
        sel->start();
        wheel(100, 200, {{0, d / WheelEvent::NOTCH}, {}});
        EXPECT_NEAR(scrolled(), byDrag, 1e-9) << d;
        EXPECT_FALSE(sel->coasting());
        sel->start();
        wheel(100, 200, {{}, {0, d * scale()}});
        EXPECT_NEAR(scrolled(), byDrag, 1e-6) << d;
    }
    EXPECT_GT(scrolled(), 0);
    // Back up past the first entry: held at the top.
    wheel(100, 200, {{0, 100}, {}});
    EXPECT_DOUBLE_EQ(scrolled(), 0);
    // Over the dimmed screen above the sheet: nothing moves, not even the screen.
    wheel(100, -200, {{0, -3}, {}});
    EXPECT_DOUBLE_EQ(scrolled(), 0);
    f.idle();
    EXPECT_DOUBLE_EQ(diary->y(), diaryY);
    EXPECT_EQ(reachedStage, 0);
}

// A long list builds its rows as the wheel takes it along, and its end comes
// to rest above the tab bar.
TEST(WheelList, TheWheelTakesALongListToItsLastRowAboveTheTabBar) {
    AppFixture f;
    f.start();
    f.idle();
    std::string sql = "INSERT INTO diary (category, temperature, date) VALUES ";
    for (int i = 0; i < 300; ++i)
        sql += std::string(i ? "," : "") + "('fever', 'Temperatur: 38.0°C', '" + std::to_string(i % 28 + 1) + "." +
               std::to_string(i / 28 % 12 + 1) + "." + std::to_string(2000 + i / 336) + " Morgen')";
    ASSERT_TRUE(App::DB->executeStatement(std::make_shared<SqlStatement>(sql), [](const SqlStatement&) {}));
    f.idle();
    f.go("diary", true);
    f.go("diary-list", true, "fever");
    auto screen = f.manager().currentScreen();
    auto column = std::dynamic_pointer_cast<ui::RowColumn>(screen->content()->findByName("controls"));
    ASSERT_TRUE(column);
    ASSERT_GT(column->size(), 300u);
    // The last record row, built only near the view (what follows it stays).
    std::size_t lastRow = column->size() - 1;
    while (lastRow > 0 && !column->builtLater(lastRow)) --lastRow;
    ASSERT_FALSE(column->built(lastRow));

    // A click a frame, as a wheel turns.
    const auto p = f.toStage(320, 600);
    for (int i = 0; i < 2000 && screen->y() > f.manager().bottomLimit(); ++i) {
        f.stage().wheel(p.x, p.y, {{0, -1}, {}});
        f.tick(1);
    }
    f.idle();
    EXPECT_DOUBLE_EQ(screen->y(), std::round(f.manager().bottomLimit()));
    ASSERT_TRUE(column->built(lastRow));
    // The column's last item ends in sight, above the tab bar.
    const auto end = column->built(column->size() - 1)->boundsIn(&f.app());
    EXPECT_GT(end.y + end.h, f.manager().topLimit());
    EXPECT_LE(end.y + end.h, f.manager().height() - ScreenManager::BAR_HEIGHT);
}

// While the screen moves, the indicator stays where its track is (only its thumb
// moves inside it), so the picture of what lies beside the screen keeps its place;
// every frame shows what a frame drawn afresh shows.
TEST_F(WheelScroll, TheIndicatorKeepsItsTrackWhileItsThumbMoves) {
    constexpr int W = 1080, H = 1920;
    auto& renderer = f.host->renderer();
    notches(-1);
    ASSERT_TRUE(indicatorShown());
    const auto track = indicator().boundsIn(f.manager().container().get());
    renderer.renderToImage(f.stage(), W, H);
    double thumb = indicator().thumb().top;
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        notches(-2);
        EXPECT_GT(indicator().thumb().top, thumb);
        thumb = indicator().thumb().top;
        const auto b = indicator().boundsIn(f.manager().container().get());
        EXPECT_EQ(b.y, track.y);
        EXPECT_EQ(b.h, track.h);
        EXPECT_EQ(renderer.renderToImage(f.stage(), W, H),
                  platform::Renderer(platform::Renderer::Caches::Own).renderToImage(f.stage(), W, H));
    }
}
