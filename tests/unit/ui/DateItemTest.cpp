#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "ui/DateItem.h"
#include "ui/Label.h"
#include "ui/RowScreen.h"

namespace {

struct DateRow : public ::testing::Test {
    RowScreenApp a;
    std::shared_ptr<ui::DateItem> make(platform::LocalTime now) {
        a.f.host->manualClock()->setLocal(now);
        auto row = std::make_shared<ui::DateItem>("date");
        a.screen->add(row);
        return row;
    }
};

TEST_F(DateRow, FreshRowShowsTheCurrentMomentWithAPoint) {
    auto row = make({2013, 3, 5, 9, 5, 0});
    EXPECT_EQ(row->value(), "date");
    EXPECT_EQ(row->dateLabel()->text(), "5. März 2013");
    EXPECT_EQ(row->timeLabel()->text(), "9.05");
    EXPECT_EQ(row->toString(), "5.3.2013 9:05");
    EXPECT_FALSE(row->time());

    struct Case {
        QTime time;
        const char* label;
        const char* text;
    };
    for (const Case& c : {Case{QTime(0, 0), "0.00", "5.3.2013 0:00"}, Case{QTime(14, 0), "14.00", "5.3.2013 14:00"},
                          Case{QTime(23, 59), "23.59", "5.3.2013 23:59"}}) {
        row->setDate(QDateTime(QDate(2013, 3, 5), c.time));
        EXPECT_EQ(row->timeLabel()->text(), c.label);
        EXPECT_EQ(row->toString(), c.text);
    }
}

TEST_F(DateRow, TimeTextReplacesTheClockUntilTheDateIsWrittenAgain) {
    auto row = make({2013, 3, 5, 9, 5, 0});
    row->setTime(std::string("Abend"));
    EXPECT_EQ(row->timeLabel()->text(), "Abend");
    EXPECT_EQ(row->toString(), "5.3.2013 Abend");
    EXPECT_EQ(row->date(), QDateTime(QDate(2013, 3, 5), QTime(9, 5)));  // the hour and minute stay in `date`
    row->setDate(QDateTime(QDate(2013, 3, 6), QTime(10, 30)));
    EXPECT_FALSE(row->time());
    EXPECT_EQ(row->timeLabel()->text(), "10.30");
    EXPECT_EQ(row->toString(), "6.3.2013 10:30");
}

TEST_F(DateRow, RestoredRowWritesTheStoredTextBackAndShowsTheStoredTime) {
    auto row = make({2013, 3, 5, 9, 5, 0});
    struct Case {
        const char* stored;
        QDateTime date;
        const char* dateLabel;
        const char* timeLabel;
    };
    const Case cases[] = {
        {"24.12.2012 Nacht", QDateTime(QDate(2012, 12, 24), QTime(0, 0)), "24. Dez. 2012", "Nacht"},
        {"5.3.2013 14:05", QDateTime(QDate(2013, 3, 5), QTime(14, 5)), "5. März 2013", "14:05"},
        {"1.1.2013 Morgen", QDateTime(QDate(2013, 1, 1), QTime(0, 0)), "1. Jan. 2013", "Morgen"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(row->restore(c.stored)) << c.stored;
        EXPECT_EQ(row->date(), c.date) << c.stored;
        EXPECT_EQ(row->dateLabel()->text(), c.dateLabel) << c.stored;
        EXPECT_EQ(row->timeLabel()->text(), c.timeLabel) << c.stored;
        EXPECT_EQ(row->toString(), c.stored);
    }
    // An unreadable text changes nothing.
    EXPECT_FALSE(row->restore("irgendwann"));
    EXPECT_EQ(row->toString(), "1.1.2013 Morgen");
}

TEST_F(DateRow, LayoutOnTheSingleRowBackground) {
    auto row = make({2013, 3, 5, 9, 5, 0});
    const auto bg = App::assets().bitmap("ListButtonSingle");
    EXPECT_DOUBLE_EQ(row->width(), bg->width());
    EXPECT_DOUBLE_EQ(row->height(), bg->height());
    EXPECT_DOUBLE_EQ(row->dateLabel()->x(), 110);
    EXPECT_DOUBLE_EQ(row->dateLabel()->y(), (bg->height() - row->dateLabel()->textHeight()) * 0.5);
    EXPECT_DOUBLE_EQ(row->timeLabel()->x(), 370 + App::assets().bitmap("ListIconTime")->width() + 10);
    EXPECT_DOUBLE_EQ(row->timeLabel()->y(), row->dateLabel()->y());
    EXPECT_NE(row->dateLabel()->dropShadow(), std::nullopt);
    EXPECT_FALSE(row->dateLabel()->mouseEnabled());
    // The longest dates still keep clear of the time icon.
    for (int month = 1; month <= 12; ++month) {
        row->setDate(QDateTime(QDate(2013, month, 28), QTime(23, 55)));
        EXPECT_LE(row->dateLabel()->x() + row->dateLabel()->width(), 370) << month;
        EXPECT_LE(row->timeLabel()->x() + row->timeLabel()->width(), bg->width() - 20) << month;
    }
}

TEST_F(DateRow, TapRaisesListEventWithoutValue) {
    auto row = make({2013, 3, 5, 9, 5, 0});
    int taps = 0;
    std::optional<std::string> value = "unset";
    a.screen->column->addEventListener(ui::ListEvent::ITEM_SELECTED, [&](platform::Event& e) {
        ++taps;
        value = static_cast<ui::ListEvent&>(e).value();
        EXPECT_EQ(e.target(), row.get());
    });
    const auto c = a.centre(*row);
    a.f.tap(c.x, c.y);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(value, std::nullopt);
    // A press that wanders off is no tap.
    a.f.press(c.x, c.y);
    a.f.move(c.x + 30, c.y);
    a.f.release(c.x + 30, c.y);
    EXPECT_EQ(taps, 1);
}

}  // namespace
