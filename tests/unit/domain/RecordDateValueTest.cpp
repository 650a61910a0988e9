/*
 * Holds a RecordDate object, built once from a text, to the same answers as the static functions
 * give for that text. Readable, impossible and empty texts run through its accessors, which report
 * a missing day or moment as an empty optional but still give a heading and a time text. A second
 * test counts calendar days between two such objects.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <optional>

#include "domain/RecordDate.h"

// A record date read once says what the static functions say of its text.
TEST(RecordDateValue, ReadOnceLikeTheTextFunctions) {
    struct Case {
        const char* text;
        std::optional<QDate> day;
        std::optional<QDateTime> moment;
        const char* heading;
        const char* time;
    };
    const Case cases[] = {
        {"5.3.2014 9:30", QDate(2014, 3, 5), QDateTime(QDate(2014, 3, 5), QTime(9, 30)), "5. März 2014", "9:30"},
        {"31.12.2013 Nacht", QDate(2013, 12, 31), QDateTime(QDate(2013, 12, 31), QTime(22, 0)), "31. Dezember 2013",
         "Nacht"},
        {"1.1.2014 Morgen", QDate(2014, 1, 1), QDateTime(QDate(2014, 1, 1), QTime(8, 0)), "1. Januar 2014", "Morgen"},
        // Any other word counts as midnight.
        {"7.3.2014 spät", QDate(2014, 3, 7), QDateTime(QDate(2014, 3, 7), QTime(0, 0)), "7. März 2014", "spät"},
        // Unreadable: the heading is the date part, the time part stays as written.
        {"31.2.2014 9:30", std::nullopt, std::nullopt, "31.2.2014", "9:30"},
        {"5.3.2014 24:00", std::nullopt, std::nullopt, "5.3.2014", "24:00"},
        {"5.3.2014", std::nullopt, std::nullopt, "5.3.2014", ""},
        {"5.3.2014 ", std::nullopt, std::nullopt, "5.3.2014", ""},
        {"heute 9:30", std::nullopt, std::nullopt, "heute", "9:30"},
        {"", std::nullopt, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RecordDate date(c.text);
        EXPECT_EQ(date.text(), c.text);
        EXPECT_EQ(date.day(), c.day);
        EXPECT_EQ(date.moment(), c.moment);
        EXPECT_EQ(RecordDate::moment(c.text), c.moment);
        EXPECT_EQ(date.heading(), c.heading);
        EXPECT_EQ(date.timeText(), c.time);
        // Having parts does not mean having a day: "31.2.2014 9:30" splits into parts, yet its day
        // is empty. That is why restore is matched with the day in the next line and not with the
        // parts.
        EXPECT_EQ(date.parts().has_value(), RecordDate::parse(c.text).has_value());
        EXPECT_EQ(RecordDate::restore(c.text).has_value(), c.day.has_value());
    }
    // A default-made object acts like one made from the empty text.
    EXPECT_EQ(RecordDate().text(), "");
    EXPECT_FALSE(RecordDate().day());
}

// The object asked is the later date, so going from 6.3. to 5.3. gives -1. If either side has no
// real day the result is empty, which is distinct from 0 for the same day.
TEST(RecordDateValue, DaysBetweenCalendarDays) {
    struct Case {
        const char* earlier;
        const char* later;
        std::optional<qint64> days;
    };
    const Case cases[] = {
        {"5.3.2014 Nacht", "5.3.2014 Morgen", 0},  // the day counts, not the hour
        {"31.12.2013 23:59", "1.1.2014 0:00", 1},
        {"28.2.2016 12:00", "1.3.2016 12:00", 2},  // 29 February lies between
        {"6.3.2014 9:00", "5.3.2014 9:00", -1},
        {"5.3.2014 9:00", "5.3.2015 9:00", 365},
        {"", "5.3.2014 9:00", std::nullopt},
        {"5.3.2014 9:00", "30.2.2014 9:00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordDate(c.later).daysSince(RecordDate(c.earlier)), c.days) << c.earlier << " -> " << c.later;
}
