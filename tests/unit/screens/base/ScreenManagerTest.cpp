/*
 * Runs the whole app in AppFixture and checks how ScreenManager moves between screens, scrolls
 * them and lays overlays and sheets above them. Shell registers a TallScreen beside the app's own
 * screens; Sheets starts on the diary, where a category sheet can open. Requests, keys and touches
 * go in, ticks or idle() let fades and settling run, and the tests read back the current screen,
 * the history and node positions.
 */
#include <gtest/gtest.h>

#include "screens/base/TestScreens.h"
#include "platform/Keys.h"
#include "ui/ScrollSelector.h"
#include "ui/Toast.h"
#include "support/AppFixture.h"

namespace {

struct Shell : public ::testing::Test {
    AppFixture f;
    std::shared_ptr<TallScreen> tall;
    void SetUp() override {
        f.start();
        tall = std::make_shared<TallScreen>();
        f.manager().addScreen(tall);
    }
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        // reg says whether the screen being left enters the history. idle() lets the fade finish,
        // since the back key is ignored until then; tests that need the middle of a fade call
        // gotoScreen directly.
        f.manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
        f.idle();
    }
};

TEST_F(Shell, StartsOnWelcomeWithEmptyHistoryAndExitsOnBack) {
    EXPECT_EQ(f.current(), "welcome");
    EXPECT_TRUE(f.manager().history().empty());
    EXPECT_FALSE(f.host->exited());
    f.key(platform::keys::BACK);
    EXPECT_TRUE(f.host->exited());
}

TEST_F(Shell, HistoryRules) {
    go("diary", true);
    EXPECT_EQ(f.manager().history(), std::vector<std::string>{"welcome"});
    go("diary-list", true, "fever");
    go("welcome", false);
    // Without registering, diary-list is skipped; a registering step from
    // welcome moves welcome to the end instead of adding it twice.
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "diary"}));
    go("diary", true);
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"diary", "welcome"}));
    // Leaving diary moves it to the end (welcome, diary), leaving diary-new unregistered adds
    // nothing, and leaving welcome for info moves welcome to the end again.
    go("diary-new", true);
    go("welcome", false);
    go("info", true);
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"diary", "welcome"}));
    // A step back takes the last entry off: first welcome, then diary, which empties the history.
    f.key(platform::keys::BACKSPACE);
    f.idle();
    EXPECT_EQ(f.current(), "welcome");
    f.key(platform::keys::ESCAPE);
    f.idle();
    EXPECT_EQ(f.current(), "diary");
    EXPECT_TRUE(f.manager().history().empty());
}

TEST_F(Shell, UnknownScreenOnlyLogs) {
    go("nowhere", true, "x");
    EXPECT_EQ(f.current(), "welcome");
    EXPECT_TRUE(f.manager().history().empty());
    EXPECT_TRUE(f.host->streamLog()->contains("screen not found: nowhere x"));
    go("history", false);  // empty history: no screen, the same kind of line
    EXPECT_TRUE(f.host->streamLog()->contains("screen not found:  null"));
    EXPECT_EQ(f.current(), "welcome");
}

TEST_F(Shell, SameScreenGetsTheValueAndNothingElse) {
    go("test-tall", true, "a");
    const auto history = f.manager().history();
    // Registering is asked for here too, so an unchanged history shows that the request did not
    // count as leaving the screen.
    go("test-tall", true, "b");
    EXPECT_EQ(tall->values.back(), "b");
    EXPECT_EQ(f.manager().history(), history);
    EXPECT_TRUE(f.manager().idle());
    EXPECT_EQ(tall->draws, 1);  // resize with the same size does not draw again
}

TEST_F(Shell, BackKeyIgnoredDuringTheFade) {
    go("diary", true);
    f.manager().gotoScreen(ScreenEvent("info", true));
    EXPECT_FALSE(f.manager().idle());
    // The new screen is current as soon as the fade starts, so an accepted back key would already
    // show diary here.
    f.key(platform::keys::BACK);
    EXPECT_EQ(f.current(), "info");
    // The fade takes ten ticks: after nine the manager is still busy, and the tenth frees it.
    f.tick(9);
    EXPECT_FALSE(f.manager().idle());
    f.tick(1);
    EXPECT_TRUE(f.manager().idle());
    f.key(platform::keys::BACK);
    EXPECT_EQ(f.current(), "diary");
}

TEST_F(Shell, ScreenShownAgainDuringItsFadeOutEndsUpShown) {
    go("diary", true);
    auto diary = f.manager().screenByName("diary");
    f.manager().gotoScreen(ScreenEvent("info", true));
    f.tick(3);
    // Diary returns three ticks into its ten-tick fade. If the end of the old fade still took
    // effect, it would remove the screen now shown, hence the checks of parent and alpha.
    f.manager().gotoScreen(ScreenEvent("diary", false));
    f.idle();
    EXPECT_EQ(f.current(), "diary");
    EXPECT_TRUE(f.manager().idle());
    EXPECT_EQ(diary->parent(), f.manager().container().get());
    EXPECT_DOUBLE_EQ(diary->alpha(), 1);
    EXPECT_EQ(f.manager().screenByName("info")->parent(), nullptr);
}

TEST_F(Shell, ContentStartsBelowTheHeader) {
    EXPECT_DOUBLE_EQ(f.manager().screenByName("welcome")->y(), 0);
    go("diary", true);
    auto diary = f.manager().screenByName("diary");
    EXPECT_GT(diary->getHeaderHeight(), 0);
    EXPECT_DOUBLE_EQ(diary->y(), diary->getHeaderHeight());
}

TEST_F(Shell, DragScrollSettlesByAFifthAndEndsOnTheLimit) {
    go("test-tall", true);
    const double top = tall->getHeaderHeight();
    f.press(300, 600);
    f.move(300, 700);
    EXPECT_DOUBLE_EQ(tall->y(), top + 100);
    f.release(300, 700);
    // One tick takes away a fifth of the excess, so 100 becomes 80. Fifths alone would only
    // approach the limit, so the exact comparison after idle() checks that the last step lands on
    // it.
    f.tick(1);
    EXPECT_NEAR(tall->y(), top + 80, 1e-9);
    f.idle();
    EXPECT_DOUBLE_EQ(tall->y(), top);

    // Released between the limits: stays.
    f.press(300, 800);
    f.move(300, 500);
    f.release(300, 500);
    f.idle();
    EXPECT_DOUBLE_EQ(tall->y(), top - 300);

    // Pulled past the bottom: returns to the bottom limit, rounded.
    f.press(300, 800);
    f.move(300, -2000);
    f.release(300, -2000);
    f.idle();
    // The 2000 is TallScreen's default content height: at this y the lower edge of the content
    // meets the top of the tab bar.
    const double bottom = f.manager().height() - ScreenManager::BAR_HEIGHT - 2000;
    EXPECT_DOUBLE_EQ(tall->y(), std::round(bottom));
}

TEST_F(Shell, PressOnAButtonNeverScrolls) {
    go("test-tall", true);
    const double before = tall->y();
    auto b = tall->button->boundsIn(&f.app());
    f.press(b.x + 5, b.y + 5);
    f.move(b.x + 5, b.y + 400);
    f.release(b.x + 5, b.y + 400);
    f.idle();
    EXPECT_DOUBLE_EQ(tall->y(), before);
}

TEST_F(Shell, ShortOrFixedScreensDoNotMove) {
    // TallScreen sets scrollable to true, so only the content height of 300, less than the view,
    // holds this page still.
    auto shortScreen = std::make_shared<TallScreen>("test-short", 300);
    f.manager().addScreen(shortScreen);
    go("test-short", true);
    const double before = shortScreen->y();
    f.press(300, 600);
    f.move(300, 900);
    f.release(300, 900);
    f.idle();
    EXPECT_DOUBLE_EQ(shortScreen->y(), before);
}

TEST_F(Shell, OneHeaderAfterTwoSetups) {
    // The constructor has already set up a header, so this call must replace it. Children are
    // counted because a lookup by name would not reveal a duplicate.
    tall->redoHeader();
    int headers = 0, backs = 0;
    for (const auto& c : tall->children()) {
        headers += c->name() == "header";
        backs += c->name() == "btnBack";
    }
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(backs, 1);
}

TEST_F(Shell, BackButtonTapAreaReachesEightUnitsBeyondThePicture) {
    go("diary", true);
    go("test-tall", true);
    auto back = tall->childByName("btnBack");
    ASSERT_TRUE(back);
    const auto pic = std::static_pointer_cast<ui::BitmapButton>(back)->bitmap();
    const auto origin = back->localToGlobal({0, 0});
    // tap takes app units, hence the conversion back from global ones. A point 7 units past the
    // picture's edge lies just inside the extra tap area.
    const auto appOrigin = f.app().globalToLocal(origin);
    f.tap(appOrigin.x + pic->width() + 7, appOrigin.y + pic->height() / 2);
    f.idle();
    EXPECT_EQ(f.current(), "diary");
}

TEST_F(Shell, OverlayOpensCentredAndClosesOnATap) {
    auto pic = std::make_shared<platform::Node>();
    pic->graphics().fillRect({0, 0, 200, 100}, platform::Fill::solid(0xFFFFFF));
    f.manager().showOverlay(pic);
    // Centred in a width of 640: (640 - 200) / 2 = 220.
    EXPECT_DOUBLE_EQ(pic->x(), 220);
    EXPECT_DOUBLE_EQ(pic->y(), std::round((f.manager().height() - 100) / 2));
    EXPECT_TRUE(f.manager().overlay()->parent());
    f.tap(10, 10);
    EXPECT_FALSE(f.manager().overlay()->parent());
    EXPECT_EQ(f.manager().overlay()->numChildren(), 0);
}

}  // namespace

namespace {

struct Sheets : public ::testing::Test {
    AppFixture f;
    void SetUp() override {
        f.start();
        f.manager().gotoScreen(ScreenEvent("diary", true));
        f.idle();
    }
    // The last child lies over the others. The pointer owns nothing, and the container must not be
    // empty, which SetUp ensures by showing the diary.
    platform::Node* top() {
        auto& c = *f.manager().container();
        return c.childAt(c.numChildren() - 1).get();
    }
};

TEST_F(Sheets, BackKeyClosesAnOpenSheetBeforeSteppingBack) {
    auto diary = f.manager().screenByName("diary");
    // "Neuen Eintrag erstellen" opens the category selector.
    std::function<platform::Node*(platform::Node&)> find = [&](platform::Node& n) -> platform::Node* {
        // Searches depth first and returns the parent of the text, the node tapped below.
        // textContent() can be null, so it is tested before use.
        if (n.textContent() && *n.textContent() == "Neuen Eintrag erstellen") return n.parent();
        for (auto& c : n.children())
            if (auto* hit = find(*c)) return hit;
        return nullptr;
    };
    platform::Node* create = find(*diary->content());
    ASSERT_TRUE(create);
    f.tapNode(*create);
    f.idle();
    ASSERT_NE(dynamic_cast<ui::ScrollSelector*>(top()), nullptr);
    f.key(platform::keys::BACK);
    f.idle();
    EXPECT_EQ(dynamic_cast<ui::ScrollSelector*>(top()), nullptr);
    EXPECT_EQ(f.current(), "diary");
    EXPECT_TRUE(f.manager().scrollingEnabled());
    f.key(platform::keys::BACK);
    f.idle();
    EXPECT_EQ(f.current(), "welcome");
}

// A note that comes while a sheet is open lies under the sheet: the back key
// still closes the sheet, and the note goes by itself.
TEST_F(Sheets, ANoteUnderAnOpenSheetLeavesTheBackKeyToTheSheet) {
    auto& m = f.manager();
    m.getScrollSelector();
    m.confirm(Confirmation::Saved);
    ASSERT_NE(dynamic_cast<ui::ScrollSelector*>(top()), nullptr);
    EXPECT_EQ(m.toast()->parent(), m.container().get());
    m.removeScrollSelector();
    EXPECT_EQ(top(), m.toast().get());  // nothing else took its place
    // The test opened this sheet itself, so it also has to answer the cancel event by removing it.
    m.getScrollSelector()->addEventListener(ui::ScrollSelector::EVENT_CANCEL,
                                            [&m](platform::Event&) { m.removeScrollSelector(); });
    // No frame has run since the first note, so this one replaces the text of a note still
    // showing.
    m.confirm(Confirmation::Deleted);
    EXPECT_EQ(m.toast()->text(), "Eintrag gelöscht");
    f.key(platform::keys::BACK);
    EXPECT_EQ(dynamic_cast<ui::ScrollSelector*>(top()), nullptr);
    EXPECT_EQ(f.current(), "diary");
    f.idle();
    EXPECT_EQ(m.toast()->parent(), nullptr);
}

TEST_F(Sheets, ASlowScrollThatStartsOnARowSelectsNothing) {
    auto diary = f.manager().screenByName("diary");
    const double before = diary->y();
    // Press on a category row and scroll up slowly: the row moves with the finger.
    f.press(320, 900);
    // Forty moves of 5 units add up to 200. The row travels along, so the finger is still over it
    // at release, and neither a single step nor the row under the finger tells this scroll from a
    // tap.
    for (int i = 1; i <= 40; ++i) f.move(320, 900 - 5 * i);
    f.release(320, 700);
    f.idle();
    EXPECT_EQ(f.current(), "diary");
    EXPECT_NE(diary->y(), before);
}

}  // namespace
