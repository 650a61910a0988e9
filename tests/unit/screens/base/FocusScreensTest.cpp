/*
 * Drives the started app with key events and checks where the keyboard focus lands, what scrolls,
 * opens or closes, and when the focus ring is on the stage. The fixture's helpers send keys and
 * read the focus back from the stage as text, so a whole walk can be compared with a list of
 * names. The focus carries over from one helper call to the next, which makes the order of steps
 * within a test matter. Where a key starts a screen change, the tests call idle before they read
 * the screen it led to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Focus.h"
#include "platform/Keys.h"
#include "platform/Wheel.h"
#include "screens/diary/DiaryFever.h"
#include "support/AppFixture.h"
#include "ui/DatePicker.h"
#include "ui/FeverGraph.h"
#include "ui/FocusRing.h"
#include "ui/Label.h"
#include "ui/ScrollSelector.h"
#include "ui/ScrollSelectorItem.h"
#include "ui/Style.h"

namespace keys = platform::keys;

namespace {

// Googletest builds a new fixture for each test, so the app, its focus and its history start
// afresh and no test depends on another.
struct KeyboardShell : public ::testing::Test {
    AppFixture f;
    void SetUp() override { f.start(); }

    platform::Node* focus() { return f.stage().keyFocus(); }
    // What the focused node shows, or its name when it shows no text.
    std::string focused() {
        // The dash stands for no focus, so a failed comparison prints a readable list instead of
        // dereferencing null.
        auto* n = focus();
        if (!n) return "-";
        const std::string text = platform::focusName(*n);
        return text.empty() ? n->name() : text;
    }
    // The Tabs really move the focus, so callers also use this to travel: on the diary screen
    // tabs(4) returns four names and leaves the focus on "Arzttermine", the fourth stop.
    std::vector<std::string> tabs(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            f.key(keys::TAB);
            out.push_back(focused());
        }
        return out;
    }
    // Sharing its name with the namespace alias is harmless: a name in front of :: is looked up
    // without regard to functions, so keys::TAB still means the namespace in here and in the
    // tests.
    void keys(std::initializer_list<int> codes) {
        for (int c : codes) f.key(c);
    }
    // Null means that no ring is on the stage. The raw pointer owns nothing, so look the ring up
    // again after a step that may have removed it.
    platform::Node* ring() {
        auto r = f.stage().findByName("focusRing");
        return r ? r.get() : nullptr;
    }
    // The visible band of the current screen, in stage units.
    std::pair<double, double> band() {
        // Both limits are converted from the app's units because focusBox, which they are compared
        // with, gives stage units.
        auto& m = f.manager();
        return {f.toStage(0, m.topLimit()).y, f.toStage(0, m.topLimit() + m.visibleHeight()).y};
    }
};

}  // namespace

TEST_F(KeyboardShell, TabFollowsTheReadingOrderOfEachScreenAndTheTabBar) {
    // Eight buttons and nine Tabs: the ninth wraps round to the first button.
    EXPECT_EQ(tabs(9), (std::vector<std::string>{"ButtonBaby", "ButtonPlanner", "ButtonLexicon", "ButtonDiary",
                                                 "ButtonProducts", "ButtonMelodies", "ButtonStatement", "ButtonInfo",
                                                 "ButtonBaby"}));
    f.go("diary", true);
    // Sixteen stops in reading order, from the header through the rows to the tab bar, plus
    // "btnBack" again as the seventeenth for the wrap. A row added to the diary screen changes
    // this list and both counts below.
    const std::vector<std::string> diary = {
        "btnBack",     "Neuen Eintrag erstellen", "Alle Einträge ansehen", "Arzttermine", "Impfungen",
        "Allergien",   "Medikamente",             "Fieber",                "Kopfschmerzen", "Sonstige Erkrankungen",
        "Mimbelo",     "Tagesplaner",             "Gesundheits-\nratgeber", "Tagebuch",      "Produkte",
        "Melodien\n& Geräusche", "btnBack"};
    EXPECT_EQ(tabs(17), diary);
    // Shift+Tab walks the same order backwards.
    std::vector<std::string> back;
    // The walk starts on the closing "btnBack", which is why the expected list skips the last name
    // with rbegin() + 1. Sixteen steps back end on the opening "btnBack".
    for (int i = 0; i < 16; ++i) {
        f.stage().keyDown(keys::TAB, "", keys::SHIFT);
        back.push_back(focused());
    }
    EXPECT_EQ(back, std::vector<std::string>(diary.rbegin() + 1, diary.rend()));
}

TEST_F(KeyboardShell, ArrowsMoveInsideAListScrollingTheRowIntoViewAndEnterOpensIt) {
    f.go("diary", true);
    tabs(4);
    ASSERT_EQ(focused(), "Arzttermine");
    std::vector<std::string> down;
    // Six rows follow "Arzttermine"; the seventh press has nowhere to go and must repeat the last
    // name.
    for (int i = 0; i < 7; ++i) {
        f.key(keys::DOWN);
        down.push_back(focused());
    }
    EXPECT_EQ(down, (std::vector<std::string>{"Impfungen", "Allergien", "Medikamente", "Fieber", "Kopfschmerzen",
                                              "Sonstige Erkrankungen", "Sonstige Erkrankungen"}))
        << "the list's end stops the arrow";
    // The last row lay under the tab bar: the screen scrolled it into the band above.
    const auto [top, bottom] = band();
    const platform::Rect box = f.stage().focusBox(*focus());
    EXPECT_GE(box.y, top);
    EXPECT_LE(box.bottom(), bottom + 0.5);
    EXPECT_TRUE(ring() && f.stage().focusShown());
    f.key(keys::UP);
    EXPECT_EQ(focused(), "Kopfschmerzen");
    // This second Up moves from "Kopfschmerzen" to "Fieber", so Return opens the entry list from
    // there.
    f.key(keys::UP, "");
    f.key(keys::RETURN);
    f.idle();
    EXPECT_EQ(f.current(), "diary-list");
}

TEST_F(KeyboardShell, TheSelectorKeepsTheKeysAndItsArrowsGoFromEntryToEntry) {
    f.go("diary", true);
    tabs(2);
    ASSERT_EQ(focused(), "Neuen Eintrag erstellen");
    f.key(keys::SPACE, " ");
    auto selector = f.selector();
    ASSERT_TRUE(selector);
    EXPECT_TRUE(selector->contains(focus())) << "the sheet takes the focus from the row under it";
    // The sheet has six stops, so eight Tabs go all the way round and wrap; a focus that slipped
    // out to the row beneath would show up here.
    for (const auto& name : tabs(8)) EXPECT_NE(name, "Neuen Eintrag erstellen");
    for (auto* n : f.stage().focusOrder()) EXPECT_TRUE(selector->contains(n));
    EXPECT_EQ(f.stage().focusOrder().size(), 6u) << "the cancel button and the five visible entries";
    // To the first entry, then down past the visible ones: the column scrolls along.
    while (!dynamic_cast<ui::ScrollSelectorItem*>(focus())) f.key(keys::TAB);
    while (static_cast<ui::ScrollSelectorItem*>(focus())->entry() != selector->entries().front()) f.key(keys::UP);
    const auto& entries = selector->entries();
    // The focus already sits on the first entry, so the count starts at 1 and each Down must land
    // on exactly the next one. A focus box that is not empty shows that the entry was scrolled
    // into sight and not merely focused.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        f.key(keys::DOWN);
        auto* item = dynamic_cast<ui::ScrollSelectorItem*>(focus());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->entry(), entries[i]);
        EXPECT_FALSE(f.stage().focusBox(*item).empty()) << i;
    }
    // Without more than five entries nothing would have to scroll, and the check on the column
    // below would prove nothing.
    ASSERT_GT(entries.size(), 5u);
    EXPECT_LT(selector->column().y(), ui::ScrollSelector::SCROLL_Y) << "the column scrolled";
    // One more Down at the last entry must leave the focus there, so Return then activates that
    // entry and opens "diary-new".
    f.key(keys::DOWN);
    EXPECT_EQ(static_cast<ui::ScrollSelectorItem*>(focus())->entry(), entries.back());
    f.key(keys::RETURN);
    f.idle();
    EXPECT_EQ(f.current(), "diary-new");
    EXPECT_EQ(f.selector(), nullptr);
}

TEST_F(KeyboardShell, EscapeCancelsTheSheetThenGoesBack) {
    f.go("diary", true);
    tabs(2);
    f.key(keys::RETURN);
    ASSERT_TRUE(f.selector());
    // Moves the focus inside the sheet first, so that there is a ring which Escape has to take
    // away with it.
    f.key(keys::TAB);
    ASSERT_TRUE(ring());
    f.key(keys::ESCAPE);
    f.idle();
    EXPECT_EQ(f.selector(), nullptr);
    EXPECT_EQ(ring(), nullptr) << "the ring went with the sheet";
    EXPECT_EQ(f.current(), "diary");
    EXPECT_EQ(tabs(1), std::vector<std::string>{"Alle Einträge ansehen"}) << "on from the row that opened the sheet";
    // With the sheet gone, the same key now steps back from the diary to the start screen.
    f.key(keys::ESCAPE);
    f.idle();
    EXPECT_EQ(f.current(), "welcome");
}

TEST_F(KeyboardShell, UpAndDownTurnAFocusedWheel) {
    auto picker = f.manager().getDatePicker();
    picker->setDate(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    std::vector<platform::FocusRole> roles;
    // While the picker is open, every stop belongs to it, so Tab cannot reach the screen behind.
    // The roles are collected because the order may hold other stops than wheels.
    for (auto* n : f.stage().focusOrder()) {
        EXPECT_TRUE(picker->contains(n));
        roles.push_back(n->focusRole());
    }
    EXPECT_EQ(std::count(roles.begin(), roles.end(), platform::FocusRole::Wheel), 5);
    f.stage().setKeyFocus(&picker->wheel(ui::DatePicker::DAYS), true);
    // The 2nd of March is index 1 on the day wheel, so two steps down give index 3. Of the four
    // steps up that follow, three reach index 0 and the fourth is stopped by the end.
    keys({keys::DOWN, keys::DOWN});
    EXPECT_EQ(picker->selectedIndex(ui::DatePicker::DAYS), 3);
    keys({keys::UP, keys::UP, keys::UP, keys::UP});
    EXPECT_EQ(picker->selectedIndex(ui::DatePicker::DAYS), 0) << "the wheel's end stops it";
    f.stage().setKeyFocus(&picker->wheel(ui::DatePicker::MONTHS), true);
    f.key(keys::DOWN);
    f.key(keys::RETURN);  // a wheel has nothing to activate
    // The day wheel was left at index 0 and the month moved on from March, hence the 1st of April;
    // the time is untouched.
    EXPECT_EQ(picker->date(), QDateTime(QDate(2026, 4, 1), QTime(10, 0)));
    f.manager().removeDatePicker();
}

TEST_F(KeyboardShell, ALeavingScreenLosesTheFocus) {
    tabs(4);
    ASSERT_EQ(focused(), "ButtonDiary");
    // No idle follows on purpose: the next checks look at the app in the middle of the change,
    // when the old screen is still fading but must already have lost focus and ring.
    f.stage().keyDown(keys::RETURN, "");
    EXPECT_FALSE(f.manager().idle()) << "the fades run";
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(ring(), nullptr);
    f.idle();
    EXPECT_EQ(f.current(), "diary");
    // Nothing is carried over from the old screen, so the first Tab starts at the top of the new
    // one.
    EXPECT_EQ(tabs(1), std::vector<std::string>{"btnBack"});
}

TEST_F(KeyboardShell, TheRingShowsOnlyAfterAKeyAndHugsTheFocusedNode) {
    f.tapNode(*f.manager().currentScreen()->findByName("ButtonPlanner"));
    f.idle();
    EXPECT_EQ(ring(), nullptr) << "presses alone never show it";
    f.key(keys::TAB);
    auto* r = ring();
    ASSERT_TRUE(r);
    // Later children are drawn over earlier ones, so the ring has to be the stage's last child.
    EXPECT_EQ(f.stage().childIndex(r), f.stage().numChildren() - 1) << "on top of everything";
    const platform::Rect node = f.stage().focusBox(*focus()), drawn = r->boundsIn(&f.stage());
    // Mapping two points one unit apart and subtracting cancels any offset and leaves only the
    // number of stage units per app unit. The style's gap and width need this factor before they
    // can be compared with stage boxes.
    const double scale = f.toStage(1, 0).x - f.toStage(0, 0).x;
    const double reach = (style::FOCUS_RING_GAP + style::FOCUS_RING_WIDTH) * scale;
    EXPECT_NEAR(drawn.x, node.x - reach, 0.5);
    EXPECT_NEAR(drawn.right(), node.right() + reach, 0.5);
    EXPECT_NEAR(drawn.y, node.y - reach, 0.5);
    EXPECT_NEAR(drawn.bottom(), node.bottom() + reach, 0.5);
    f.key(keys::TAB);
    EXPECT_NEAR(ring()->boundsIn(&f.stage()).y, f.stage().focusBox(*focus()).y - reach, 0.5) << "it follows";
    // A press hides the ring at once, before the release; the release below only completes the
    // pair.
    f.press(5, 5);
    EXPECT_EQ(ring(), nullptr);
    f.release(5, 5);
}

// A wheel scroll moves the rows under a shown ring: it goes, as after a press,
// rather than staying where its row was; the focus itself stays.
TEST_F(KeyboardShell, AWheelScrollHidesTheRing) {
    f.tapNode(*f.manager().currentScreen()->findByName("ButtonDiary"));
    f.idle();
    f.key(keys::TAB);
    ASSERT_TRUE(ring());
    // Kept to show afterwards that the very same node still has the focus. The local hides the
    // fixture's helper of the same name for the rest of the test.
    platform::Node* focused = focus();
    const platform::Point p = f.toStage(320, 600);
    platform::WheelDelta down;
    down.notches = {0, -3};
    f.stage().wheel(p.x, p.y, down);
    f.idle();
    EXPECT_EQ(ring(), nullptr);
    EXPECT_EQ(focus(), focused);
}

TEST_F(KeyboardShell, LeftAndRightGoFromTabToTabAndStopAtTheEnds) {
    f.go("diary", true);
    // Puts the focus straight on the diary tab, labelled "Tagebuch", instead of tabbing through
    // all the rows before it.
    f.stage().setKeyFocus(f.stage().findByName("tab-diary").get(), true);
    keys({keys::RIGHT});
    EXPECT_EQ(focused(), "Produkte");
    // One press reaches the last tab and the other two must do nothing. Likewise the four presses
    // to the left further down need only three to reach "Mimbelo".
    keys({keys::RIGHT, keys::RIGHT, keys::RIGHT});
    EXPECT_EQ(focused(), "Melodien\n& Geräusche") << "the last tab keeps it";
    keys({keys::LEFT, keys::LEFT});
    EXPECT_EQ(focused(), "Tagebuch");
    keys({keys::LEFT, keys::LEFT, keys::LEFT, keys::LEFT});
    EXPECT_EQ(focused(), "Mimbelo");
    EXPECT_EQ(f.current(), "diary") << "moving along the tabs opens none";
    EXPECT_TRUE(ring()) << "and shows where it is";
}

TEST_F(KeyboardShell, ANewScreensTitleIsWhereReadingStartsAndTabGoesOnFromIt) {
    EXPECT_EQ(f.stage().readingStart(), nullptr) << "the start screen has no header";
    f.go("diary", true);
    auto* title = f.stage().readingStart();
    ASSERT_TRUE(title);
    EXPECT_EQ(platform::focusName(*title), "Gesundheitstagebuch");
    // The reading start is kept apart from the keyboard focus: the title is where reading begins,
    // yet no node has the focus until a Tab moves on to the first stop after it.
    EXPECT_EQ(focus(), nullptr) << "the keyboard focus itself is not moved";
    EXPECT_EQ(tabs(1), std::vector<std::string>{"btnBack"});
    f.go("melodies", true);
    EXPECT_EQ(platform::focusName(*f.stage().readingStart()), "Melodien & Geräusche");
}

// The thermometer is in the Tab order like any wheel; Up and Down step it by a
// tenth of a degree, held on the scale, as assistive technology's increment does.
TEST_F(KeyboardShell, TabReachesTheThermometerAndUpAndDownStepItByATenth) {
    f.go("diary", true);
    f.go("diary-new", true, "fever");
    f.go("diary-fever", false, "new:38.5");
    ASSERT_EQ(f.current(), "diary-fever");
    auto* graph = static_cast<DiaryFever*>(f.manager().currentScreen().get())->graph().get();
    ASSERT_TRUE(graph);
    const auto order = f.stage().focusOrder();
    ASSERT_EQ(std::count(order.begin(), order.end(), graph), 1);
    EXPECT_EQ(std::count_if(order.begin(), order.end(), [&](auto* n) { return n != graph && graph->contains(n); }), 0)
        << "one stop: its marker is no button of its own";
    EXPECT_EQ(graph->focusRole(), platform::FocusRole::Wheel);
    // Bounded by the number of stops, so an unreachable thermometer ends in the failed assertion
    // below rather than in an endless loop.
    for (std::size_t i = 0; i < order.size() && focus() != graph; ++i) f.key(keys::TAB);
    ASSERT_EQ(focus(), graph) << "Tab reaches it";

    // Each row gives a start, the keys, and the resulting reading as a number and as text with a
    // decimal comma. A step counts from the reading as shown: 38.94 shows as 38.9, so one Up gives
    // 39.0 and not 39.04. The last two rows run into the ends of the scale at 41.0 and 35.5, where
    // the surplus step is held.
    const struct {
        double from;
        std::vector<int> keys;
        double reading;
        const char* shown;
    } cases[] = {
        {38.5, {keys::UP, keys::UP}, 38.7, "38,7"},
        {38.5, {keys::DOWN, keys::DOWN, keys::DOWN}, 38.2, "38,2"},
        {38.94, {keys::UP}, 39.0, "39,0"},  // from the reading as shown
        {40.95, {keys::UP, keys::UP}, 41.0, "41,0"},
        {35.6, {keys::DOWN, keys::DOWN}, 35.5, "35,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        graph->setReading(temperature::Reading(c.from));
        for (int k : c.keys) f.key(k);
        EXPECT_EQ(focus(), graph) << "the arrows stay in the thermometer";
        EXPECT_DOUBLE_EQ(graph->temp(), c.reading);
        EXPECT_EQ(graph->temperatureField()->text(), c.shown);
        // A screen reader's steps land on the same reading.
        graph->setReading(temperature::Reading(c.from));
        // Starts again from the same reading, so one adjust of plus or minus 1 per key has to
        // match the arrows exactly, rounding and limits included.
        for (int k : c.keys) graph->accessInfo()->adjust(k == keys::UP ? 1 : -1);
        EXPECT_DOUBLE_EQ(graph->temp(), c.reading);
    }
    f.key(keys::RETURN);  // a wheel has nothing to activate
    EXPECT_EQ(f.current(), "diary-fever");
}
