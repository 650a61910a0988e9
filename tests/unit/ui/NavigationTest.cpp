/*
 * Checks how the bottom bar follows the app from screen to screen. One test maps screen names to
 * tabs with no app running. The others start the app in a fixture, change screens through its
 * manager or by tapping a tab, let it go idle, and then read the bar, the current screen and the
 * history.
 */
#include <gtest/gtest.h>

#include "support/AppFixture.h"
#include "ui/Navigation.h"

TEST(Navigation, MatchesScreenNamesToTabs) {
    struct Case {
        const char* screen;
        const char* tab;  // "" for none
    } cases[] = {
        {"diary", "diary"},           {"diary-list", "diary"},   {"diary-new", "diary"},
        {"diary-fever", "diary"},     {"baby-milestones", "baby"}, {"products-dosage", "products"},
        {"lexicon-detail", "lexicon"}, {"melodies", "melodies"},  {"welcome", ""},
        {"info", ""},                 {"info-detail", ""},       {"statement", ""},
    };
    const char* tabs[] = {"baby", "planner", "lexicon", "diary", "products", "melodies"};
    // Tabs are tried in array order and the first match is kept, so "diary-list" gives "diary".
    // With no match the string stays empty, which equals the "" of "welcome".
    for (const auto& c : cases) {
        std::string first;
        for (const char* t : tabs)
            if (first.empty() && ui::Navigation::matches(t, c.screen)) first = t;
        EXPECT_EQ(first, c.tab) << c.screen;
    }
}

struct Bar : public ::testing::Test {
    AppFixture f;
    ui::Navigation* bar = nullptr;
    // Counts selection events. Screen changes made through go() leave it alone; a tap on another
    // tab adds one.
    int changes = 0;
    void SetUp() override {
        f.start();
        bar = f.manager().bottomNavigation().get();
        bar->addEventListener(ui::NavigationEvent::EVENT_SELECTION_CHANGED, [this](platform::Event&) { ++changes; });
    }
    // The target must name an existing tab, as the child found is dereferenced at once.
    ui::NavigationItem& tab(const std::string& target) {
        return static_cast<ui::NavigationItem&>(*bar->childByName("tab-" + target));
    }
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        f.manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
        f.idle();
    }
};

TEST_F(Bar, LiesAtTheBottomOfTheViewport) {
    EXPECT_NEAR(bar->y(), 1009.78, 0.01);
    EXPECT_NEAR(tab("baby").boundsIn(&f.app()).y, 1039.78, 0.01);
    EXPECT_EQ(bar->numChildren(), 6);
    // Six tabs share 640, so they start about 106.67 apart; at 108 wide each reaches about 1.33
    // into the next one's slot.
    EXPECT_DOUBLE_EQ(tab("planner").x(), 640.0 / 6);
    EXPECT_DOUBLE_EQ(tab("planner").itemWidth(), 108);
}

TEST_F(Bar, ShowsOnlyOnScreensWithTheBarAndKeepsItsHighlight) {
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->selectedItem(), nullptr);
    go("products", true);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->selectedItem(), &tab("products"));
    // "statement" belongs to no tab, so the highlight stays on "products". "diary-curve" hides the
    // bar and still moves the highlight to "diary".
    go("statement", true, "pageStatement");
    EXPECT_EQ(bar->selectedItem(), &tab("products"));
    go("diary-curve", true);
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->selectedItem(), &tab("diary"));
}

TEST_F(Bar, TabTapCutsTheHistoryAndShowsTheTabWithoutValue) {
    go("diary", true);
    go("diary-list", true, "fever");
    go("diary-new", true, "fever");
    // The history holds the screens left behind, not the current "diary-new". The tap on "planner"
    // then drops both diary entries and keeps "welcome".
    ASSERT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "diary", "diary-list"}));
    f.tapNode(tab("planner"));
    f.idle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.current(), "planner");
    EXPECT_EQ(f.manager().history(), std::vector<std::string>{"welcome"});
}

// "diary-list" already highlights the diary tab, so tapping that tab does not lead back to
// "diary".
TEST_F(Bar, TapOnTheHighlightedTabRaisesNothing) {
    go("diary", true);
    go("diary-list", true, "all");
    f.tapNode(tab("diary"));
    f.idle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(f.current(), "diary-list");
}
