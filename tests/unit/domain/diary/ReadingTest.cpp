/*
 * Checks the value types around a fever reading: the reading itself, the reading of a diary entry
 * with its text and icon, and the measurements drawn from diary rows. A reading travels as text
 * between the diary row, the editing form and the answer, so the tests write each form and parse
 * it back. Where no number can be read from a stored row, the default of 36 stands in.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "domain/diary/FeverReadings.h"
#include "domain/diary/Reading.h"

using temperature::EntryReading;
using temperature::Origin;
using temperature::Reading;

// Every text a reading is handed on as reads back as the reading it came
// from: the row and the answer to one decimal, the offer exactly.
TEST(FeverReading, EveryTextReadsBackAsItsReading) {
    struct Case {
        double celsius;
        // The shown form has a decimal comma, while the row, answer and offer texts use a point.
        // The stored row text is parsed with the point, so the two forms must not be mixed.
        const char* shown;
        const char* row;
        const char* answer;
        const char* offer;  // from the editing form
        // The value left after rounding to one decimal: 38.96 becomes 39 and 37.25 becomes 37.3.
        // It is what the row and the answer give back.
        double rounded;
    };
    const Case cases[] = {
        {36, "36,0", "Temperatur: 36.0°C", "temperature:36.0", "edit:36", 36},
        {38.5, "38,5", "Temperatur: 38.5°C", "temperature:38.5", "edit:38.5", 38.5},
        {38.96, "39,0", "Temperatur: 39.0°C", "temperature:39.0", "edit:38.96", 39},
        {37.25, "37,3", "Temperatur: 37.3°C", "temperature:37.3", "edit:37.25", 37.3},
        {35.5, "35,5", "Temperatur: 35.5°C", "temperature:35.5", "edit:35.5", 35.5},
        {41, "41,0", "Temperatur: 41.0°C", "temperature:41.0", "edit:41", 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.celsius);
        const Reading r(c.celsius);
        EXPECT_EQ(r.shown(), c.shown);
        EXPECT_EQ(r.rowText(), c.row);
        EXPECT_EQ(r.answer(), c.answer);
        EXPECT_EQ(r.offer(Origin::Edit), c.offer);
        // Cuts the five characters of "edit:" and puts the other prefix in front, so "edit:38.96"
        // becomes "new:38.96". Both origins must carry the same number.
        EXPECT_EQ(r.offer(Origin::New), "new:" + std::string(c.offer).substr(5));

        EXPECT_DOUBLE_EQ(Reading::ofRowText(r.rowText()).celsius(), c.rounded);
        // Ends this test if the answer does not parse, since the next line dereferences the
        // result.
        ASSERT_TRUE(Reading::ofAnswer(r.answer()));
        EXPECT_DOUBLE_EQ(Reading::ofAnswer(r.answer())->celsius(), c.rounded);
        const auto offer = temperature::parseOffer(r.offer(Origin::New));
        EXPECT_EQ(offer.origin, Origin::New);
        // Compared exactly, not with the tolerance used above: 38.96 must come back as 38.96 and
        // not as the rounded 39.
        EXPECT_EQ(offer.reading, c.celsius);  // the offer loses nothing
    }
    EXPECT_EQ(Reading(), Reading(temperature::DEFAULT_READING));
}

// An answer is known by its prefix alone; only a number after it gives a reading.
TEST(FeverReading, AnswersByTheirPrefix) {
    struct Case {
        const char* value;
        bool answer;
        // Kept apart from the flag above, because "temperature:hoch" is an answer and yet gives no
        // reading. Text after a second colon is ignored, so "temperature:39.0:x" gives 39.
        std::optional<double> reading;
    };
    const Case cases[] = {
        {"temperature:38.5", true, 38.5}, {"temperature:39.0:x", true, 39.0}, {"temperature:", true, std::nullopt},
        {"temperature:hoch", true, std::nullopt}, {"temperature", false, std::nullopt},
        {"new:36", false, std::nullopt}, {"my temperature:38", false, std::nullopt},
        {"Temperatur: 38.5°C", false, std::nullopt}, {"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Reading::isAnswer(c.value), c.answer);
        const auto r = Reading::ofAnswer(c.value);
        // Once both sides agree on whether there is a reading, the check of one below is enough to
        // dereference both.
        ASSERT_EQ(r.has_value(), c.reading.has_value());
        if (r) EXPECT_DOUBLE_EQ(r->celsius(), *c.reading);
    }
}

// What an entry's temperature row shows and stores, by where it came from.
TEST(FeverEntryReading, TextIconAndOfferedReadingByOrigin) {
    // Covers the three ways an entry gets its reading: fresh, stored or chosen. A fresh entry may
    // carry a reading chosen earlier, yet its text stays the bare caption and its icon the plain
    // one until a reading is chosen for it.
    struct Case {
        const char* what;
        EntryReading entry;
        const char* text;
        const char* icon;
        // The reading the entry hands on as its starting value. It is not rounded with the text: a
        // chosen 36.94 shows as 36.9 but is still offered as 36.94.
        double offered;
    };
    const Case cases[] = {
        {"fresh", EntryReading(), "Temperatur:", "ListIconFever", 36},
        {"fresh, keeping a reading chosen before", EntryReading(Reading(39.5)), "Temperatur:", "ListIconFever", 39.5},
        {"stored empty", EntryReading::stored(""), "Temperatur:", "ListIconFever", 36},
        {"stored without a number", EntryReading::stored("Temperatur:"), "Temperatur:", "ListIconFever", 36},
        {"stored", EntryReading::stored("Temperatur: 39.2°C"), "Temperatur: 39.2°C", "ListIconFeverAlert", 39.2},
        {"stored with a blank before the unit", EntryReading::stored("Temperatur: 37 °C"), "Temperatur: 37 °C",
         "ListIconFeverHigh", 37},
        // Kept as stored, though unreadable: saving again changes nothing.
        {"stored unreadable", EntryReading::stored("Temperatur: 38,5°C"), "Temperatur: 38,5°C", "ListIconFever", 36},
        {"chosen", EntryReading::chosen(Reading(39.0)), "Temperatur: 39.0°C", "ListIconFeverAlert", 39.0},
        {"chosen high", EntryReading::chosen(Reading(37.0)), "Temperatur: 37.0°C", "ListIconFeverHigh", 37.0},
        {"chosen low", EntryReading::chosen(Reading(36.94)), "Temperatur: 36.9°C", "ListIconFever", 36.94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.entry.text(), c.text);
        EXPECT_STREQ(c.entry.icon(), c.icon);
        EXPECT_DOUBLE_EQ(c.entry.reading().celsius(), c.offered);
    }
    // A chosen reading's text reads back as stored to the same row.
    const auto chosen = EntryReading::chosen(Reading(38.5));
    // Uses 38.5 because one decimal holds it fully, so the trip through the row text loses
    // nothing.
    EXPECT_EQ(EntryReading::stored(chosen.text()), chosen);
}

// Each row yields one measurement, even when its temperature is missing or unreadable. Such rows
// get 36 instead of being dropped, which keeps the results aligned with the rows by index.
TEST(FeverRecords, ReadingsOfDiaryRowsKeepTheirOrderAndDateTexts) {
    const std::vector<Record> rows = {
        {{"temperature", "Temperatur: 38.5°C"}, {"date", "5.3.2014 Abend"}},
        {{"temperature", "Temperatur: hoch"}, {"date", "4.3.2014 9:30"}},
        {{"date", "31.2.2014 9:30"}},                      // no temperature column, a day the calendar lacks
        {{"temperature", "Temperatur: 40.1°C"}},           // no date column
        {{"temperature", "Temperatur: 36.6°C"}, {"date", "6.3.2014"}},  // no time part
    };
    struct Want {
        double celsius;
        const char* date;
        // False when the date text gives no day: the column is missing, the calendar lacks the
        // day, or the time part is absent. The text itself is kept in the result, so "31.2.2014
        // 9:30" is still there to show.
        bool hasDay;
    };
    const Want want[] = {
        {38.5, "5.3.2014 Abend", true}, {36, "4.3.2014 9:30", true}, {36, "31.2.2014 9:30", false},
        {40.1, "", false},              {36.6, "6.3.2014", false},
    };
    const auto got = temperature::measurementsOf(rows);
    // Guards the loop, which uses one index for the results, the rows and the expectations.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(got[i].reading.celsius(), want[i].celsius);
        // Reading a single row must agree with reading the whole list.
        EXPECT_DOUBLE_EQ(temperature::readingOf(rows[i]).celsius(), want[i].celsius);
        EXPECT_EQ(got[i].date.text(), want[i].date);
        EXPECT_EQ(got[i].date.day().has_value(), want[i].hasDay);
    }
    EXPECT_TRUE(temperature::measurementsOf({}).empty());
}
