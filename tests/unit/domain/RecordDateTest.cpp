/*
 * Pins down how a record date moves between its German text, such as "5.3.2013 9:07" or "5.3.2013
 * Abend", and calendar values. Parsing splits the text and checks number ranges, moment turns it
 * into an instant for ordering, and restore gives back a date plus the written time part, which
 * format turns into text again. The three differ in strictness and in what they make of a daytime
 * word, so most tables here mark those borders. All functions under test are static and the cases
 * share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "domain/RecordDate.h"

namespace {

QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

TEST(RecordDate, FormatsDayMonthYearAndClockWithoutPaddingButTwoDigitMinutes) {
    struct Case {
        QDateTime date;
        std::optional<std::string> time;
        const char* text;
    };
    const Case cases[] = {
        {at(2013, 3, 5, 9, 5), std::nullopt, "5.3.2013 9:05"},
        {at(2013, 3, 5, 9, 7), std::nullopt, "5.3.2013 9:07"},
        {at(2012, 12, 24, 18, 30), std::nullopt, "24.12.2012 18:30"},
        {at(2013, 1, 1, 0, 0), std::nullopt, "1.1.2013 0:00"},
        {at(2013, 1, 1, 14, 0), std::nullopt, "1.1.2013 14:00"},
        {at(2013, 10, 31, 23, 59), std::nullopt, "31.10.2013 23:59"},
        {at(2013, 3, 5, 9, 5), std::string("Abend"), "5.3.2013 Abend"},
        {at(2013, 1, 1, 17, 45), std::string("Morgen"), "1.1.2013 Morgen"},
        {at(2012, 12, 24, 0, 0), std::string("14:05"), "24.12.2012 14:05"},  // a restored clock time, as stored
    };
    for (const auto& c : cases) EXPECT_EQ(RecordDate::format(c.date, c.time), c.text);
}

// For a daytime word, clock is false and hour and minute stay 0; the hour a word stands for comes
// from daytimeHour, not from the parsed parts. The time part is kept as written, so "09:05" keeps
// its zero while hour reads 9.
TEST(RecordDate, ParsesDatePartAndTimePart) {
    struct Case {
        const char* text;
        int day, month, year;
        const char* time;
        bool clock;
        int hour, minute;
    };
    const Case cases[] = {
        {"5.3.2013 9:07", 5, 3, 2013, "9:07", true, 9, 7},
        {"24.12.2012 18:30", 24, 12, 2012, "18:30", true, 18, 30},
        {"1.1.2013 0:00", 1, 1, 2013, "0:00", true, 0, 0},
        {"1.1.2013 Morgen", 1, 1, 2013, "Morgen", false, 0, 0},
        {"24.12.2012 Nacht", 24, 12, 2012, "Nacht", false, 0, 0},
        {"31.2.2013 Mittag", 31, 2, 2013, "Mittag", false, 0, 0},  // split as written; the calendar is not asked
        {"05.03.2013 09:05", 5, 3, 2013, "09:05", true, 9, 5},      // padded numbers still read
    };
    for (const auto& c : cases) {
        const auto p = RecordDate::parse(c.text);
        // Stops the test here on a refused text, because the lines below dereference the optional.
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->day, c.day) << c.text;
        EXPECT_EQ(p->month, c.month) << c.text;
        EXPECT_EQ(p->year, c.year) << c.text;
        EXPECT_EQ(p->time, c.time) << c.text;
        EXPECT_EQ(p->clock, c.clock) << c.text;
        EXPECT_EQ(p->hour, c.hour) << c.text;
        EXPECT_EQ(p->minute, c.minute) << c.text;
    }
}

// Parsing needs three date numbers, a blank and a non-empty time part. Days run from 1 to 31,
// months from 1 to 12, and a clock ends at 23:59, so "24:00" is refused. Whatever parse refuses
// must have no moment either.
TEST(RecordDate, RefusesTextsThatAreNoRecordDate) {
    for (const char* text : {"", "5.3.2013", "5.3.2013 ", "5.3 9:07", "5.3.2013.1 9:07", "a.3.2013 9:07",
                             "5.13.2013 9:07", "0.3.2013 9:07", "32.3.2013 9:07", "5.3.2013 24:00",
                             "5.3.2013 9:60", "5.3.2013 9:", "5.3.2013 :07", "5.3.2013 -1:07", "-5.3.2013 9:07"}) {
        EXPECT_FALSE(RecordDate::parse(text)) << text;
        EXPECT_FALSE(RecordDate::moment(text)) << text;
    }
}

// A word is placed at its fixed hour, so "Nacht" is 22:00 and sorts before 22:01 of the same day,
// while "Mittag" ties with 12:00. The words are case-sensitive. Texts without a moment sort before
// readable ones and tie with each other, which keeps the order consistent for mixed lists.
TEST(RecordDate, DaytimeWordsCountAsFixedHoursWhenOrdering) {
    EXPECT_EQ(RecordDate::daytimeHour("Morgen"), 8);
    EXPECT_EQ(RecordDate::daytimeHour("Mittag"), 12);
    EXPECT_EQ(RecordDate::daytimeHour("Abend"), 18);
    EXPECT_EQ(RecordDate::daytimeHour("Nacht"), 22);
    EXPECT_FALSE(RecordDate::daytimeHour("morgen"));
    EXPECT_EQ(RecordDate::moment("5.3.2013 Abend"), at(2013, 3, 5, 18, 0));
    EXPECT_EQ(RecordDate::moment("5.3.2013 9:07"), at(2013, 3, 5, 9, 7));
    EXPECT_FALSE(RecordDate::moment("31.2.2013 9:07"));  // no such day

    struct Case {
        const char* a;
        const char* b;
        int order;  // sign of compare(a, b)
    };
    const Case cases[] = {
        {"5.3.2013 11:59", "5.3.2013 Mittag", -1},
        {"5.3.2013 Mittag", "5.3.2013 12:01", -1},
        {"5.3.2013 Mittag", "5.3.2013 12:00", 0},
        {"5.3.2013 Morgen", "5.3.2013 8:00", 0},
        {"5.3.2013 7:59", "5.3.2013 Morgen", -1},
        {"5.3.2013 Abend", "5.3.2013 17:59", 1},
        {"5.3.2013 Nacht", "5.3.2013 22:01", -1},
        {"5.3.2013 Nacht", "6.3.2013 Morgen", -1},  // the next morning comes after the night
        {"5.3.2013 Nacht", "5.3.2013 Abend", 1},
        {"9.3.2013 9:00", "10.3.2013 8:00", -1},    // numbers, not texts, are compared
        {"31.12.2012 23:59", "1.1.2013 0:00", -1},
        {"1.2.2013 0:00", "31.1.2013 23:59", 1},
        {"5.3.2013 9:07", "5.3.2013 9:07", 0},
        {"kaputt", "1.1.2000 0:00", -1},  // unreadable texts come first
        {"kaputt", "", 0},
    };
    for (const auto& c : cases) {
        const int r = RecordDate::compare(c.a, c.b);
        // Reduces the result to -1, 0 or 1, so compare is held to its sign and not to a certain
        // size.
        EXPECT_EQ((r > 0) - (r < 0), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign and keep a tie a tie; std::sort relies on such
        // consistency.
        const int back = RecordDate::compare(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.order) << c.b << " vs " << c.a;
    }

    // The input is in reverse order, and a plain text sort would put "Mittag" last, so only
    // ordering by hour gives the expected list.
    std::vector<std::string> texts = {"5.3.2013 12:01", "5.3.2013 Mittag", "5.3.2013 11:59"};
    std::sort(texts.begin(), texts.end(), RecordDate::earlier);
    EXPECT_EQ(texts, (std::vector<std::string>{"5.3.2013 11:59", "5.3.2013 Mittag", "5.3.2013 12:01"}));
}

TEST(RecordDate, MonthTextsAndDayHeading) {
    // März, April, Mai, Juni and Juli stay whole and "Sept." has four letters, so the short forms
    // cannot be had by cutting the names to one length.
    const char* abbreviations[] = {"Jan.", "Feb.", "März", "April", "Mai",  "Juni",
                                   "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
    const char* names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(RecordDate::monthAbbreviation(m), abbreviations[m - 1]);
        EXPECT_EQ(RecordDate::monthName(m), names[m - 1]);
        EXPECT_EQ(RecordDate::dayHeading(QDate(2013, m, 5)), std::string("5. ") + names[m - 1] + " 2013");
        EXPECT_EQ(RecordDate::dateLabel(QDate(2013, m, 5)), std::string("5. ") + abbreviations[m - 1] + " 2013");
    }
    EXPECT_EQ(RecordDate::dayHeading(QDate(2012, 12, 24)), "24. Dezember 2012");
    // Month numbers outside 1 to 12 give an empty text; 0 and 13 are the nearest on either side.
    EXPECT_EQ(RecordDate::monthName(0), "");
    EXPECT_EQ(RecordDate::monthAbbreviation(13), "");
}

TEST(RecordDate, ClockTimeShowsAPointOnAFreshRowAndAColonInTheText) {
    EXPECT_EQ(RecordDate::clockLabel(QTime(9, 7)), "9.07");
    EXPECT_EQ(RecordDate::clockText(QTime(9, 7)), "9:07");
    EXPECT_EQ(RecordDate::clockLabel(QTime(0, 0)), "0.00");
    EXPECT_EQ(RecordDate::clockText(QTime(14, 0)), "14:00");
}

// A daytime word restores to midnight of its day and travels in the time field, unlike moment,
// where "Nacht" gives 22:00. Code that orders restored rows by the date value alone would
// therefore lose the daytime.
TEST(RecordDate, RestoringKeepsTheStoredTimePartAndFormatsBackUnchanged) {
    struct Case {
        const char* text;
        QDateTime date;
    };
    const Case cases[] = {
        {"24.12.2012 Nacht", at(2012, 12, 24, 0, 0)},
        {"1.1.2013 Morgen", at(2013, 1, 1, 0, 0)},
        {"5.3.2013 14:05", at(2013, 3, 5, 14, 5)},
        {"5.3.2013 9:07", at(2013, 3, 5, 9, 7)},
        {"29.2.2012 0:00", at(2012, 2, 29, 0, 0)},
    };
    for (const auto& c : cases) {
        const auto r = RecordDate::restore(c.text);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->date, c.date) << c.text;
        EXPECT_EQ(RecordDate::format(r->date, r->time), c.text);
    }
    // Only the time part is kept as written; the date part is the row's date.
    const auto padded = RecordDate::restore("05.03.2013 09:05");
    ASSERT_TRUE(padded);
    EXPECT_EQ(RecordDate::format(padded->date, padded->time), "5.3.2013 09:05");
    // This text passes parse, but restore needs a day that exists, even where only a word follows
    // the date.
    EXPECT_FALSE(RecordDate::restore("31.2.2013 Abend"));
    EXPECT_FALSE(RecordDate::restore(""));
}

}  // namespace
