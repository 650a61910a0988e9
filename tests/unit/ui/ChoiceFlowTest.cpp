#include <gtest/gtest.h>

#include "ui/ChoiceScreen.h"
#include "support/AppFixture.h"

// The selector as a form uses it, on a test-only screen.
struct ChoiceFlow : ::testing::Test {
    AppFixture f;
    std::shared_ptr<ChoiceScreen> screen;
    void SetUp() override {
        f.start();
        screen = std::make_shared<ChoiceScreen>(
            std::vector<std::string>{"30 Minuten", "1 Stunde", "2 Stunden", "3 Stunden", "4 Stunden", "5 Stunden",
                                     "6 Stunden", "8 Stunden", "10 Stunden", "12 Stunden"});
        f.manager().addScreen(screen);
        f.manager().showScreenByName(ChoiceScreen::NAME, true);
        f.idle();
    }
    bool open() const { return screen->selector && screen->selector->parent(); }
    platform::Point inSheet(double x, double y) {
        return f.app().globalToLocal(screen->selector->localToGlobal({x, y}));
    }
};

TEST_F(ChoiceFlow, ChoosingWritesTheValueAndClosesTheSheet) {
    f.tapNode(*screen->row);
    ASSERT_TRUE(open());
    auto keep = screen->selector;
    const auto p = inSheet(300, 19 + 2 * 78.4 + 39);
    f.tap(p.x, p.y);
    f.idle();
    EXPECT_EQ(screen->selections, 1);
    EXPECT_EQ(screen->caption->text(), "Dauer: 2 Stunden");
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(f.current(), ChoiceScreen::NAME);
}

TEST_F(ChoiceFlow, DimmedAreaCancelsAndTheScreenBehindStaysPut) {
    const double top = screen->y();
    f.tapNode(*screen->row);
    ASSERT_TRUE(open());
    auto keep = screen->selector;
    f.press(320, 300);
    f.move(320, 450);
    f.move(320, 600);
    f.release(320, 600);
    f.idle();
    EXPECT_EQ(screen->cancels, 1);
    EXPECT_EQ(screen->selections, 0);
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(screen->caption->text(), "Dauer:");
    EXPECT_EQ(screen->y(), top);
}

TEST_F(ChoiceFlow, ScrollingTheSheetDoesNotScrollTheScreen) {
    const double top = screen->y();
    f.tapNode(*screen->row);
    ASSERT_TRUE(open());
    const auto a = inSheet(10, 380), b = inSheet(10, 40);
    f.press(a.x, a.y);
    for (int i = 1; i <= 10; ++i) f.move(a.x, a.y + (b.y - a.y) * i / 10);
    f.release(b.x, b.y);
    f.idle();
    EXPECT_GT(screen->selector->offset(), 0);
    EXPECT_EQ(screen->y(), top);
    EXPECT_EQ(screen->selections + screen->cancels, 0);
}
