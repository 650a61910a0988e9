#include <gtest/gtest.h>

#include "ui/DateItem.h"
#include "ui/DatePicker.h"
#include "ui/Label.h"
#include "ui/RowScreen.h"

namespace {

// A screen that owns a date row the way the forms do: a tap on the row opens
// the picker preset to the row's date; each outcome is copied into the row and
// the picker is removed.
class DateScreen : public RowScreen {
public:
    DateScreen() : RowScreen(3000, "test-date") {
        row = std::make_shared<ui::DateItem>("date");
        add(row);
        row->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event&) { showDateSelector(); });
    }
    void showDateSelector() {
        picker = screenManager->getDatePicker();
        picker->setDate(row->date());
        const std::pair<const char*, const char*> outcomes[] = {
            {ui::DatePickerEvent::DATE_SELECTED, nullptr}, {ui::DatePickerEvent::MORNING_SELECTED, "Morgen"},
            {ui::DatePickerEvent::NOON_SELECTED, "Mittag"}, {ui::DatePickerEvent::EVENING_SELECTED, "Abend"},
            {ui::DatePickerEvent::NIGHT_SELECTED, "Nacht"},
        };
        for (auto [type, word] : outcomes) {
            picker->addEventListener(type, [this, word](platform::Event&) {
                row->setDate(picker->date());
                if (word) row->setTime(std::string(word));
                close();
            });
        }
        picker->addEventListener(ui::DatePickerEvent::CANCEL, [this](platform::Event&) { close(); });
    }
    void close() {
        screenManager->removeDatePicker();
        picker.reset();
    }
    std::shared_ptr<ui::DateItem> row;
    std::shared_ptr<ui::DatePicker> picker;
};

struct DateFlow : public ::testing::Test {
    AppFixture f;
    std::shared_ptr<DateScreen> screen;
    void SetUp() override {
        f.start();
        f.host->manualClock()->setLocal({2013, 3, 5, 9, 7, 0});
        screen = std::make_shared<DateScreen>();
        f.manager().addScreen(screen);
        f.manager().showScreenByName("test-date", true);
        f.idle();
    }
    void tapRow() {
        const auto b = screen->row->boundsIn(&f.app());
        f.tap(b.x + b.w / 2, b.y + b.h / 2);
        ASSERT_TRUE(screen->picker);
    }
    void drag(double x, double from, double dy) {
        f.press(x, from);
        for (int i = 1; i <= 8; ++i) f.move(x, from + dy * i / 8);
        f.release(x, from + dy);
        f.idle();
    }
    void tapButton(const char* name) {
        const auto b = screen->picker->findByName(name)->boundsIn(&f.app());
        f.tap(b.x + b.w / 2, b.y + b.h / 2);
    }
};

// The whole road of a date: opened from the row, wheels dragged, outcome taken over.
TEST_F(DateFlow, PickingDatesThroughTheRow) {
    EXPECT_EQ(screen->row->toString(), "5.3.2013 9:07");

    tapRow();
    EXPECT_FALSE(f.manager().scrollingEnabled());
    drag(80, 700, -2 * 78.8);   // day 5 -> 7
    drag(210, 700, 78.8);       // März -> Feb.
    drag(478, 700, -5 * 78.8);  // 09 -> 14
    tapButton("btnDone");
    EXPECT_FALSE(screen->picker);
    EXPECT_TRUE(f.manager().scrollingEnabled());
    EXPECT_EQ(screen->row->toString(), "7.2.2013 14:05");
    EXPECT_EQ(screen->row->dateLabel()->text(), "7. Feb. 2013");
    EXPECT_EQ(screen->row->timeLabel()->text(), "14.05");

    // A daytime word: the row shows the word, `date` keeps the wheels' time.
    tapRow();
    EXPECT_EQ(screen->picker->date(), QDateTime(QDate(2013, 2, 7), QTime(14, 5)));  // preset from the row
    drag(80, 700, 78.8);
    tapButton("btnNight");
    EXPECT_EQ(screen->row->toString(), "6.2.2013 Nacht");
    EXPECT_EQ(screen->row->timeLabel()->text(), "Nacht");
    EXPECT_EQ(screen->row->date().time(), QTime(14, 5));

    // A press on the background leaves the row as it was.
    tapRow();
    drag(80, 700, -10 * 78.8);
    f.tap(320, 150);
    EXPECT_FALSE(screen->picker);
    EXPECT_EQ(screen->row->toString(), "6.2.2013 Nacht");

    // 31 June is 1 July.
    tapRow();
    drag(80, 700, -40 * 78.8);
    drag(210, 700, -4 * 78.8);  // Feb. -> Juni
    tapButton("btnDone");
    EXPECT_EQ(screen->row->toString(), "1.7.2013 14:05");
    // Without a picker the screen scrolls again.
    const double top = screen->y();
    drag(320, 800, -200);
    EXPECT_NE(screen->y(), top);
}

}  // namespace
