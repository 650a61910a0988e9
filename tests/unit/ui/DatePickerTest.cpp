/*
 * Drives the date picker's five wheels and its buttons with simulated presses and checks rows,
 * positions, events and the date read back. The fixture's open() sets the manual clock before it
 * asks the manager for the picker, because the preset and the last year come from that clock, and
 * it has to run before the helpers that go through `picker`. A wheel's vertical position is its
 * state: drags, setDate and setY move it, and selected() and date() read from it. After a drag the
 * app must run until idle before a wheel rests on a row.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "ui/DatePicker.h"
#include "ui/Label.h"
#include "ui/RowScreen.h"

namespace {

using W = ui::DatePicker::Wheel;

// Columns of the wheels in the picker's units (the skin's placement).
const double COLUMN_X[] = {80, 210, 360, 478, 566};

struct Picker : public ::testing::Test {
    RowScreenApp a{3000};
    std::shared_ptr<ui::DatePicker> picker;
    // Counts by event type. Reading a missing type with [] inserts a zero entry, so a check with
    // empty() or against a whole map has to come before such a read or after a clear().
    std::map<std::string, int> events;

    // The default moment gives a year wheel from 2000 to 2023, which the tables below rely on.
    // Counters are not reset here, so a second open() goes on counting in the same map.
    void open(platform::LocalTime now = {2013, 3, 5, 9, 7, 0}) {
        a.f.host->manualClock()->setLocal(now);
        picker = a.f.manager().getDatePicker();
        for (const char* type : {ui::DatePickerEvent::CANCEL, ui::DatePickerEvent::DATE_SELECTED,
                                 ui::DatePickerEvent::MORNING_SELECTED, ui::DatePickerEvent::NOON_SELECTED,
                                 ui::DatePickerEvent::EVENING_SELECTED, ui::DatePickerEvent::NIGHT_SELECTED})
            picker->addEventListener(type, [this, type](platform::Event&) { ++events[type]; });
    }
    // The text in the selection row of a wheel.
    std::string selected(W w) {
        auto& wheel = picker->wheel(w);
        const int k = picker->selectedIndex(w);
        // Child 0 is the strip, so entry k is child k + 1.
        const auto* label = dynamic_cast<const ui::Label*>(wheel.childAt(k + 1).get());  // behind them lies the strip
        return label ? label->text() : "";
    }
    std::vector<std::string> selection() {
        std::vector<std::string> out;
        // Relies on the wheel enumerators being consecutive from DAYS to MINUTES; the same order
        // indexes COLUMN_X.
        for (int w = W::DAYS; w <= W::MINUTES; ++w) out.push_back(selected(static_cast<W>(w)));
        return out;
    }
    // Moves the finger in equal steps and releases it where the last step ended. A negative dy
    // pulls the wheel up, towards later entries. It does not wait for the wheel to settle, so a
    // caller can look at the released position first or call idle() to get the final row.
    void dragWheel(W w, double from, double dy, int steps = 10) {
        a.f.press(COLUMN_X[w], from);
        for (int i = 1; i <= steps; ++i) a.f.move(COLUMN_X[w], from + dy * i / steps);
        a.f.release(COLUMN_X[w], from + dy);
    }
    void tapNamed(const std::string& name) {
        auto node = picker->findByName(name);
        // A failed assertion leaves only this helper; the calling test runs on without the tap.
        ASSERT_TRUE(node) << name;
        const auto c = a.centre(*node);
        a.f.tap(c.x, c.y);
    }
};

TEST_F(Picker, WheelsHoldTheirEntriesAtTheirPlaces) {
    open();
    struct Case {
        W wheel;
        const char* name;
        int count;
        const char* first;
        const char* last;
        platform::TextAlign align;
        double textX, textWidth, stripWidth;
    };
    const Case cases[] = {
        {W::DAYS, "rowDays", 31, "1.", "31.", platform::TextAlign::Right, 0, 90, 102},
        {W::MONTHS, "rowMonths", 12, "Jan.", "Dez.", platform::TextAlign::Left, 25, 150, 163},
        {W::YEARS, "rowYears", 24, "2000", "2023", platform::TextAlign::Right, 10, 115, 139},
        {W::HOURS, "rowHours", 24, "00", "23", platform::TextAlign::Right, 0, 72, 88},
        {W::MINUTES, "rowMinutes", 12, "00", "55", platform::TextAlign::Right, 0, 72, 88},
    };
    for (const auto& c : cases) {
        auto& wheel = picker->wheel(c.wheel);
        EXPECT_EQ(wheel.name(), c.name);
        ASSERT_EQ(picker->count(c.wheel), c.count) << c.name;
        ASSERT_EQ(wheel.numChildren(), c.count + 1) << c.name;
        const auto& strip = *wheel.childAt(0);
        EXPECT_NEAR(strip.width(), c.stripWidth, 1e-9) << c.name;
        // The strip reaches two rows beyond the first and the last entry.
        EXPECT_NEAR(strip.height(), (c.count + 4) * ui::DatePicker::ITEM_HEIGHT, 1e-9) << c.name;
        // With entry 0 selected the wheel's top is at 663.6, so a strip starting 157.6 higher
        // begins exactly at 506, the top of the window.
        EXPECT_DOUBLE_EQ(strip.y(), -2 * ui::DatePicker::ITEM_HEIGHT);
        for (int k = 0; k < c.count; ++k) {
            const auto* label = dynamic_cast<const ui::Label*>(wheel.childAt(k + 1).get());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->font(), "HelveticaNeueLT Std");
            EXPECT_DOUBLE_EQ(label->getSize(), 46);
            EXPECT_EQ(label->color(), 0x000000u);
            EXPECT_EQ(label->align(), c.align);
            EXPECT_DOUBLE_EQ(label->x(), c.textX);
            EXPECT_DOUBLE_EQ(label->width(), c.textWidth);
            // Each text is centred vertically in its row of 78.8, whatever height the font gives
            // it.
            EXPECT_DOUBLE_EQ(label->y(), k * 78.8 + (78.8 - label->textHeight()) * 0.5);
            EXPECT_FALSE(label->mouseEnabled());
            if (k == 0) {
                EXPECT_EQ(label->text(), c.first);
            }
            if (k == c.count - 1) {
                EXPECT_EQ(label->text(), c.last);
            }
        }
    }
    const auto months = picker->wheel(W::MONTHS).children();
    std::vector<std::string> texts;
    // Starts at 1 to pass over the strip.
    for (size_t i = 1; i < months.size(); ++i) texts.push_back(*months[i]->textContent());
    EXPECT_EQ(texts, (std::vector<std::string>{"Jan.", "Feb.", "März", "April", "Mai", "Juni", "Juli", "Aug.",
                                               "Sept.", "Okt.", "Nov.", "Dez."}));
    // The skin's parts.
    EXPECT_FALSE(picker->findByName("highlight")->mouseEnabled());
    // The band lies at 506 + 2 * 78.8 = 663.6, the third row of the window, which is where a
    // selected entry comes to rest.
    EXPECT_NEAR(picker->findByName("highlight")->y(), 663.6, 0.01);
    EXPECT_NEAR(picker->findByName("highlight")->height(), 78.8, 0.01);
}

TEST_F(Picker, YearWheelRunsFrom2000ToTenYearsAhead) {
    for (int year : {2013, 2026}) {
        open({year, 6, 1, 12, 0, 0});
        // From 2000 up to and including year + 10 there are year + 10 - 2000 + 1 = year - 1989
        // entries: 24 for 2013, 37 for 2026.
        EXPECT_EQ(picker->count(W::YEARS), year - 1989);
        EXPECT_EQ(picker->lastYear(), year + 10);
        a.f.manager().removeDatePicker();
    }
}

TEST_F(Picker, PresetSelectsTheRowsAndReadsBackWithMinutesInStepsOfFive) {
    open();
    // Built on the current moment.
    EXPECT_EQ(selection(), (std::vector<std::string>{"5.", "März", "2013", "09", "05"}));
    // `read` differs from `preset` where the wheels cannot show it: minutes go down to a multiple
    // of five, not to the nearest one (18:04 gives 18:00, 23:59 gives 23:55), seconds and
    // milliseconds are dropped, and a year off the wheel is replaced while day and month stay.
    struct Case {
        QDateTime preset;
        std::vector<std::string> shown;
        QDateTime read;
    };
    const Case cases[] = {
        {QDateTime(QDate(2013, 3, 5), QTime(9, 7, 31, 250)), {"5.", "März", "2013", "09", "05"},
         QDateTime(QDate(2013, 3, 5), QTime(9, 5, 0, 0))},
        {QDateTime(QDate(2012, 12, 31), QTime(23, 59)), {"31.", "Dez.", "2012", "23", "55"},
         QDateTime(QDate(2012, 12, 31), QTime(23, 55))},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), {"1.", "Jan.", "2000", "00", "00"},
         QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        // Years beyond the wheel show the nearest year.
        {QDateTime(QDate(1998, 7, 14), QTime(8, 30)), {"14.", "Juli", "2000", "08", "30"},
         QDateTime(QDate(2000, 7, 14), QTime(8, 30))},
        {QDateTime(QDate(2031, 2, 2), QTime(18, 4)), {"2.", "Feb.", "2023", "18", "00"},
         QDateTime(QDate(2023, 2, 2), QTime(18, 0))},
    };
    for (const auto& c : cases) {
        picker->setDate(c.preset);
        EXPECT_EQ(selection(), c.shown);
        EXPECT_EQ(picker->date(), c.read);
        EXPECT_EQ(picker->date().time().second(), 0);
        EXPECT_EQ(picker->date().time().msec(), 0);
        // A wheel whose entry k is selected has its top at 506 - 78.8 (k - 2).
        EXPECT_NEAR(picker->wheel(W::DAYS).y(), 506 - 78.8 * (c.read.date().day() - 1 - 2), 1e-9);
        // Months count from 1 and rows from 0, hence the extra - 1: December is row 11, so the top
        // is 506 - 78.8 * 9 = -203.2.
        EXPECT_NEAR(picker->wheel(W::MONTHS).y(), 506 - 78.8 * (c.read.date().month() - 1 - 2), 1e-9);
    }
}

TEST_F(Picker, ReadingRoundsToTheNearestRow) {
    struct Case {
        double top;
        int index;
    };
    const Case cases[] = {
        {663.6, 0}, {663.6 - 39.3, 0}, {663.6 - 39.5, 1}, {584.8, 1}, {506, 2}, {506 + 0.9, 2},
        {506 - 78.8 * 28, 30}, {506 - 78.8 * 28 + 39, 30}, {506 - 78.8 * 28 - 0.5, 30},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::DatePicker::indexAt(c.top), c.index) << c.top;
    for (int k = 0; k < 31; ++k) EXPECT_EQ(ui::DatePicker::indexAt(ui::DatePicker::topFor(k)), k);
    EXPECT_DOUBLE_EQ(ui::DatePicker::topFor(2), 506);
}

// dateFor takes row indexes for day, month, hour and minute but the year itself, so hour row 7 and
// minute row 3 mean 7:15. Surplus days run on into the next month: 30 February 2013 is two days
// past the 28th and becomes 2 March, while in the leap year 2012 it takes the 31st to get there.
TEST_F(Picker, DaysBeyondTheMonthCarryOver) {
    struct Case {
        int day, month, year;  // as on the wheels: day 1..31, month 1..12
        QDate result;
    };
    const Case cases[] = {
        {31, 6, 2013, QDate(2013, 7, 1)},   {31, 4, 2013, QDate(2013, 5, 1)},  {30, 2, 2013, QDate(2013, 3, 2)},
        {29, 2, 2013, QDate(2013, 3, 1)},   {29, 2, 2012, QDate(2012, 2, 29)}, {31, 2, 2012, QDate(2012, 3, 2)},
        {31, 12, 2013, QDate(2013, 12, 31)}, {31, 11, 2013, QDate(2013, 12, 1)}, {1, 1, 2000, QDate(2000, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::DatePicker::dateFor(c.day - 1, c.month - 1, c.year, 7, 3), QDateTime(c.result, QTime(7, 15)))
            << c.day << "." << c.month << "." << c.year;

    // Selected on the wheels: 31 and "Juni", then done.
    open();
    // Setting the position directly skips dragging and settling; the selected row follows at once.
    picker->wheel(W::DAYS).setY(ui::DatePicker::topFor(30));
    picker->wheel(W::MONTHS).setY(ui::DatePicker::topFor(5));
    EXPECT_EQ(selected(W::DAYS), "31.");
    EXPECT_EQ(selected(W::MONTHS), "Juni");
    tapNamed("btnDone");
    EXPECT_EQ(events[ui::DatePickerEvent::DATE_SELECTED], 1);
    // The wheels still show 31 and "Juni"; only the date read from them is carried over.
    EXPECT_EQ(picker->date().date(), QDate(2013, 7, 1));
}

TEST_F(Picker, DraggingIsClampedToTheFirstAndLastEntry) {
    open();
    dragWheel(W::DAYS, 700, 3000);
    // Checked before idle(): the stop holds during the drag itself and is not left to the settling
    // afterwards. Here it is the place of row 0, further down that of row 30.
    EXPECT_DOUBLE_EQ(picker->wheel(W::DAYS).y(), 663.6);
    a.f.idle();
    EXPECT_EQ(selected(W::DAYS), "1.");
    dragWheel(W::DAYS, 700, -5000);
    EXPECT_DOUBLE_EQ(picker->wheel(W::DAYS).y(), 506 - 28 * 78.8);
    a.f.idle();
    EXPECT_EQ(selected(W::DAYS), "31.");
    dragWheel(W::MINUTES, 520, -3000);
    a.f.idle();
    EXPECT_EQ(selected(W::MINUTES), "55");
    // The other wheels did not move, and nothing was raised.
    EXPECT_EQ(selected(W::MONTHS), "März");
    EXPECT_TRUE(events.empty());

    // At either end a wheel leaves empty rows in the window; a press there still grabs it.
    // Dragged against the stop, so that nothing changes.
    const std::pair<QDateTime, double> ends[] = {{QDateTime(QDate(2000, 1, 1), QTime(0, 0)), 78.8},
                                                 {QDateTime(QDate(2023, 12, 31), QTime(23, 55)), -78.8}};
    // The heights 508 and 898 lie just inside the window's top and bottom edges. On the first
    // entries the two rows above the band are empty, on the last entries the two below it.
    for (const auto& [end, towardsStop] : ends) {
        picker->setDate(end);
        for (int w = W::DAYS; w <= W::MINUTES; ++w) {
            for (double y : {508.0, 898.0}) {
                dragWheel(static_cast<W>(w), y, towardsStop, 2);
                a.f.idle();
            }
        }
        // A press that missed the wheel would have hit the background and counted as a cancel.
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(picker->date().toString(Qt::ISODate), end.toString(Qt::ISODate));
    }
}

TEST_F(Picker, ReleasedWheelSnapsHalfTheDistancePerTick) {
    open();
    const double start = picker->wheel(W::DAYS).y();  // "5."
    struct Case {
        double rows;  // dragged upwards, in rows
        const char* result;
    };
    // Each case starts where the one before ended.
    const Case cases[] = {{1.4, "6."}, {0.6, "7."}, {0.4, "7."}, {-2.55, "4."}};
    // Rows add up over the cases: from row 4 ("5."), 1.4 rows lead to 5.4 and back to 5, then 0.6
    // to 5.6 and on to 6, 0.4 to 6.4 and back to 6, and -2.55 to 3.45 and back to 3, which is
    // "4.".
    double expectedTop = start;
    for (const auto& c : cases) {
        const double before = picker->wheel(W::DAYS).y();
        dragWheel(W::DAYS, 700, -c.rows * 78.8, 7);
        const double released = picker->wheel(W::DAYS).y();
        EXPECT_NEAR(released, before - c.rows * 78.8, 1e-6);
        EXPECT_TRUE(picker->settling());
        // The nearest resting place. In the first case the wheel is let go at 348.4 - 110.32 =
        // 238.08, the target is 269.6, and one tick brings it to 253.84.
        const double target = 506 + 78.8 * std::lround((released - 506) / 78.8);
        a.f.tick();
        EXPECT_NEAR(picker->wheel(W::DAYS).y(), released + (target - released) * 0.5, 1e-9);
        a.f.idle();
        EXPECT_FALSE(picker->settling());
        // Halving the distance need not end exactly on the target, so one unit of tolerance is
        // allowed, and each case measures its drag from the actual position.
        EXPECT_NEAR(picker->wheel(W::DAYS).y(), target, 1.0);
        EXPECT_EQ(selected(W::DAYS), c.result) << c.rows;
        expectedTop = target;
    }
    EXPECT_NEAR(picker->wheel(W::DAYS).y(), expectedTop, 1.0);
}

TEST_F(Picker, PressesThroughTheSelectionBandReachTheWheel) {
    open();
    dragWheel(W::YEARS, 703, -78.8);  // starts on the band
    a.f.idle();
    EXPECT_EQ(selected(W::YEARS), "2014");
    EXPECT_EQ(events[ui::DatePickerEvent::CANCEL], 0);
}

TEST_F(Picker, ButtonsAndBackgroundRaiseTheirEvents) {
    open();
    struct Case {
        const char* button;
        const char* type;
    };
    const Case cases[] = {
        {"btnDone", ui::DatePickerEvent::DATE_SELECTED},       {"btnMorning", ui::DatePickerEvent::MORNING_SELECTED},
        {"btnNoon", ui::DatePickerEvent::NOON_SELECTED},       {"btnEvening", ui::DatePickerEvent::EVENING_SELECTED},
        {"btnNight", ui::DatePickerEvent::NIGHT_SELECTED},
    };
    for (const auto& c : cases) {
        events.clear();
        tapNamed(c.button);
        // Comparing the whole map also proves that no other event, such as a cancel, came along
        // with the button's own.
        EXPECT_EQ(events, (std::map<std::string, int>{{c.type, 1}})) << c.button;
    }
    // Presses on the background, outside the wheels and the buttons, cancel: the
    // veil, between the buttons, beside the wheels inside their panel.
    for (const platform::Point p : {platform::Point{320, 150}, platform::Point{166, 430},
                                    platform::Point{320, 480}, platform::Point{24, 700},
                                    platform::Point{320, 1000}}) {
        events.clear();
        a.f.tap(p.x, p.y);
        EXPECT_EQ(events, (std::map<std::string, int>{{ui::DatePickerEvent::CANCEL, 1}})) << p.x << "," << p.y;
    }
    // Presses on a wheel or a button do not.
    events.clear();
    for (double x : COLUMN_X) {
        a.f.press(x, 600);
        a.f.release(x, 600);
    }
    // A button needs both press and release on itself. A press that began on it must not count as
    // a background press either, although it ends over the background.
    a.f.press(530, 345);  // on the done button, released elsewhere
    a.f.release(300, 200);
    a.f.idle();
    EXPECT_TRUE(events.empty());
}

TEST_F(Picker, DaytimeButtonsKeepTheWheelsClockTime) {
    open();
    picker->setDate(QDateTime(QDate(2013, 3, 5), QTime(9, 7)));
    dragWheel(W::HOURS, 700, -2 * 78.8);
    a.f.idle();
    tapNamed("btnEvening");
    EXPECT_EQ(events[ui::DatePickerEvent::EVENING_SELECTED], 1);
    // Two rows up take the hour from 9 to 11. The evening button only selects the event type and
    // puts no time of its own into date().
    EXPECT_EQ(picker->date(), QDateTime(QDate(2013, 3, 5), QTime(11, 5)));
}

TEST_F(Picker, NoScreenScrollingWhileAPickerIsOpen) {
    auto& manager = a.f.manager();
    const double top = a.screen->y();
    // Starts at a point over the picker's background, so with a picker open it cancels, and
    // without one it scrolls the screen.
    auto drag = [&](double dy) {
        a.f.press(320, 200);
        a.f.move(320, 200 + dy);
        a.f.release(320, 200 + dy);
        a.f.idle();
    };
    open();
    EXPECT_FALSE(manager.scrollingEnabled());
    EXPECT_EQ(manager.container()->childAt(manager.container()->numChildren() - 1), picker);
    EXPECT_DOUBLE_EQ(picker->x(), 0);
    EXPECT_DOUBLE_EQ(picker->y(), 0);
    EXPECT_GE(picker->height(), manager.height());  // it covers the whole viewport
    drag(-300);  // the owner does not react to the cancel here: the picker stays
    EXPECT_EQ(events[ui::DatePickerEvent::CANCEL], 1);
    EXPECT_DOUBLE_EQ(a.screen->y(), top);
    dragWheel(W::DAYS, 700, -200);
    EXPECT_DOUBLE_EQ(a.screen->y(), top);

    manager.removeDatePicker();
    EXPECT_TRUE(manager.scrollingEnabled());
    // The test's own pointer keeps the removed picker alive, so its parent can still be asked for.
    EXPECT_EQ(picker->parent(), nullptr);
    drag(-300);
    EXPECT_LT(a.screen->y(), top);

    // An owner that removes the picker on the cancelling press: that press
    // starts no scrolling either.
    a.f.idle();
    // The drag above has moved the screen, so a new reference position is needed.
    const double settled = a.screen->y();
    open();
    picker->addEventListener(ui::DatePickerEvent::CANCEL, [&](platform::Event&) { manager.removeDatePicker(); });
    a.f.press(320, 200);
    EXPECT_EQ(picker->parent(), nullptr);
    // Scrolling is enabled again as soon as the picker is gone, in the middle of this gesture. The
    // rest of the movement, 150 units upwards, must still not reach the screen.
    a.f.move(320, 50);
    a.f.release(320, 50);
    EXPECT_DOUBLE_EQ(a.screen->y(), settled);

    // Removing when the topmost node is no picker leaves it alone.
    const auto top2 = manager.container()->childAt(manager.container()->numChildren() - 1);
    // A second removal must not take the topmost remaining node out of the container.
    manager.removeDatePicker();
    EXPECT_EQ(manager.container()->childAt(manager.container()->numChildren() - 1), top2);
}

}  // namespace

TEST_F(Picker, ItsCancelButtonCancelsFromTheBandBelowTheWheelsAtEveryHeight) {
    open();
    auto cancel = picker->findByName("btnCancel");
    ASSERT_TRUE(cancel);
    // A tall viewport: in the band that the wheels leave free, centred.
    ASSERT_GT(a.f.manager().height(), ui::DatePicker::WINDOW_BOTTOM + 120);
    EXPECT_GE(cancel->y(), ui::DatePicker::WINDOW_BOTTOM);
    EXPECT_LE(cancel->y() + cancel->height(), a.f.manager().height());
    EXPECT_NEAR(cancel->x() + cancel->width() / 2, 320, 1);
    tapNamed("btnCancel");
    EXPECT_EQ(events[ui::DatePickerEvent::CANCEL], 1);
    EXPECT_EQ(events[ui::DatePickerEvent::DATE_SELECTED], 0);

    // A short one: the same band, the sheet lifted so that the band shows whole
    // and the top row stays below the header.
    picker->fitViewport(920);
    cancel = picker->findByName("btnCancel");
    const auto done = picker->findByName("btnDone");
    ASSERT_TRUE(cancel && done);
    EXPECT_GE(cancel->y(), ui::DatePicker::WINDOW_BOTTOM);
    EXPECT_NEAR(cancel->x() + cancel->width() / 2, 320, 1);
    // Button positions are relative to the picker, whose own y changes when the sheet is lifted,
    // so it is added to get the place in the viewport.
    EXPECT_LE(picker->y() + cancel->y() + cancel->height(), 920 - 20);
    EXPECT_GT(picker->y() + done->y(), 100);
    tapNamed("btnCancel");
    // The counter still holds the first tap, so this one makes it two.
    EXPECT_EQ(events[ui::DatePickerEvent::CANCEL], 2);
}
