/*
 * Checks the German texts and choice lists of the baby domain as plain functions: ages, month
 * lengths, weight and size choices, milestone captions, the mail label and the splitting of stored
 * texts. The tests share no state and run in any order. Most of them walk a local table of inputs
 * and expected results, so a new edge case is usually one more row.
 */
#include <gtest/gtest.h>

#include "domain/baby/BabyVocabulary.h"

namespace {

// The age is found by stepping from the birthday in whole years, then whole months, then days. For
// 9.2.2012 to 10.3.2013 the year mark is 9.2.2013, the month mark 9.3.2013, and one day is left.
TEST(BabyVocabulary, AgeTextCountsWholeCalendarMonthsThenTheDaysSinceTheLastMark) {
    struct Case {
        // Day, month and year with dots, then a blank and a time that may be a clock text or a
        // word such as Morgen. The time has no effect on the age.
        const char* birthday;
        QDate today;
        // One line each for years, months and days. The singular stands at exactly 1, so 0 takes
        // the plural: "0 Jahre", "1 Monat".
        const char* text;
    } cases[] = {
        // The mark before 10 March 2013 is 15 February: 13 + 10 days.
        {"15.5.2012 10:00", {2013, 3, 10}, "0 Jahre\n9 Monate\n23 Tage"},
        {"9.2.2012 8:00", {2013, 3, 10}, "1 Jahr\n1 Monat\n1 Tag"},
        {"10.3.2013 Morgen", {2013, 3, 10}, "0 Jahre\n0 Monate\n0 Tage"},
        // Month ends: born on the 31st, a month is complete on the last day of a shorter month.
        {"31.1.2013 9:00", {2013, 2, 1}, "0 Jahre\n0 Monate\n1 Tag"},
        {"31.1.2013 9:00", {2013, 2, 27}, "0 Jahre\n0 Monate\n27 Tage"},
        {"31.1.2013 9:00", {2013, 2, 28}, "0 Jahre\n1 Monat\n0 Tage"},
        {"31.1.2012 9:00", {2012, 2, 29}, "0 Jahre\n1 Monat\n0 Tage"},
        {"31.1.2012 9:00", {2012, 3, 1}, "0 Jahre\n1 Monat\n1 Tag"},
        {"31.1.2013 9:00", {2013, 3, 30}, "0 Jahre\n1 Monat\n30 Tage"},
        {"31.1.2013 9:00", {2013, 3, 31}, "0 Jahre\n2 Monate\n0 Tage"},
        {"31.8.2013 9:00", {2013, 9, 30}, "0 Jahre\n1 Monat\n0 Tage"},
        // 14 days have passed from 24 February to 10 March.
        {"24.2.2013 12:00", {2013, 3, 10}, "0 Jahre\n0 Monate\n14 Tage"},
        // 29 February: the birthday of a common year is 28 February.
        {"29.2.2012 Nacht", {2013, 2, 28}, "1 Jahr\n0 Monate\n0 Tage"},
        {"29.2.2012 Nacht", {2013, 3, 1}, "1 Jahr\n0 Monate\n1 Tag"},
        {"29.2.2012 Nacht", {2016, 2, 29}, "4 Jahre\n0 Monate\n0 Tage"},
        {"29.2.2012 Nacht", {2012, 3, 29}, "0 Jahre\n1 Monat\n0 Tage"},
        // Over the turn of the year.
        {"30.12.2010 22:15", {2013, 1, 2}, "2 Jahre\n0 Monate\n3 Tage"},
        {"1.1.2000 0:00", {2013, 12, 31}, "13 Jahre\n11 Monate\n30 Tage"},
        // Only the first four characters of the year piece count.
        {"5.6.20121 Abend", {2014, 6, 5}, "2 Jahre\n0 Monate\n0 Tage"},
        // A birthday still to come, or no real date: no age at all, never a negative one.
        {"11.3.2013 8:00", {2013, 3, 10}, ""},
        {"1.1.2014 8:00", {2013, 3, 10}, ""},
        {"31.2.2013 8:00", {2013, 3, 10}, ""},
        {"1.1.13", {2013, 3, 10}, ""},
        {"", {2013, 3, 10}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(baby::ageText(c.birthday, c.today), c.text) << c.birthday << " on " << c.today.toString().toStdString();
}

// 1900 and 2000 are the telling pair: a century year is a leap year only when 400 divides it, so
// February has 28 days in the first and 29 in the second.
TEST(BabyVocabulary, MonthLengthsFollowTheGregorianLeapRule) {
    struct Case {
        int year, month, days;
    } cases[] = {{2013, 1, 31}, {2013, 2, 28}, {2012, 2, 29}, {1900, 2, 28}, {2000, 2, 29},
                 {2013, 4, 30}, {2013, 6, 30}, {2013, 9, 30},  {2013, 11, 30}, {2013, 12, 31}};
    for (const auto& c : cases) EXPECT_EQ(baby::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(BabyVocabulary, WeightAndSizeChoicesRunInTheirSteps) {
    const auto& w = baby::weightChoices();
    // Stops the test here if the length is wrong, because the fixed indexes below would otherwise
    // read past the end.
    ASSERT_EQ(w.size(), 321u);
    EXPECT_EQ(w.front(), "2000 g");
    // Steps of 50 g up to 6000 g: 2000 + 79 * 50 = 5950.
    EXPECT_EQ(w[79], "5950 g");
    EXPECT_EQ(w[80], "6000 g");
    // From 6000 g the step is 100 g: 6000 + 39 * 100 = 9900 at index 119.
    EXPECT_EQ(w[119], "9900 g");
    EXPECT_EQ(w[120], "10 kg");
    // From 10 kg the unit changes and the step is half a kilogram, written with a point, not a
    // comma.
    EXPECT_EQ(w[121], "10.5 kg");
    EXPECT_EQ(w[139], "19.5 kg");
    EXPECT_EQ(w[140], "20 kg");
    // From index 140 the step is 1 kg, so the last index, 320, is 20 + 180 = 200 kg.
    EXPECT_EQ(w.back(), "200 kg");
    const auto& s = baby::sizeChoices();
    ASSERT_EQ(s.size(), 221u);
    EXPECT_EQ(s.front(), "30 cm");
    // One entry per centimetre from 30, so the index is the size minus 30.
    EXPECT_EQ(s[22], "52 cm");
    EXPECT_EQ(s.back(), "250 cm");
}

TEST(BabyVocabulary, MilestoneTypesInSelectorOrder) {
    const char* keys[] = {"tooth", "word", "turn", "crawl", "stand", "walk", "other"};
    const auto& types = baby::milestoneTypes();
    // Must hold before the loop, which uses the index of one list in the other.
    ASSERT_EQ(types.size(), std::size(keys));
    for (size_t i = 0; i < types.size(); ++i) EXPECT_STREQ(types[i].key, keys[i]);
    EXPECT_EQ(baby::milestoneCaption("crawl"), "Erstes Krabbeln");
    EXPECT_EQ(baby::milestoneCaption("walk"), "Erste Gehversuche");
    // The lookup goes from key to caption and not back: a caption handed in as a key finds
    // nothing.
    EXPECT_FALSE(baby::milestoneCaption("Erstes Krabbeln"));
}

// A name ending in s or x, in either case, takes no further s. Without a name the label falls back
// to the bare word.
TEST(BabyVocabulary, MailLabelPutsTheNameInTheGenitive) {
    struct Case {
        const char* name;
        const char* label;
    } cases[] = {
        {"Anna", "Annas persönlicher Entwicklungsmeilenstein:"},
        {"Max", "Max persönlicher Entwicklungsmeilenstein:"},
        {"Jonas", "Jonas persönlicher Entwicklungsmeilenstein:"},
        {"MAX", "MAX persönlicher Entwicklungsmeilenstein:"},
        {"...", "...s persönlicher Entwicklungsmeilenstein:"},
        {"", "Meilenstein:"},
    };
    for (const auto& c : cases) EXPECT_EQ(baby::milestoneMailLabel(c.name), c.label) << c.name;
}

TEST(BabyVocabulary, LeadingIntegerAndRecordDateParts) {
    struct Case {
        const char* text;
        // Optional, so that a real 0, as in "0,tooth", stays distinct from a text that starts with
        // no number.
        std::optional<std::int64_t> value;
    } cases[] = {{"12", 12}, {"3,word", 3}, {"0,tooth", 0}, {"7abc", 7}, {"-2", -2},
                 {"", std::nullopt}, {"abc", std::nullopt}, {",tooth", std::nullopt}, {"1 OR 1=1", 1}};
    for (const auto& c : cases) EXPECT_EQ(baby::leadingInteger(c.text), c.value) << c.text;
    // The blank parts date from time. Without one, the whole text counts as the date and the time
    // is empty, as "kaputt" shows.
    EXPECT_EQ(baby::datePart("5.3.2013 Abend"), "5.3.2013");
    EXPECT_EQ(baby::timePart("5.3.2013 Abend"), "Abend");
    EXPECT_EQ(baby::timePart("5.3.2013 14:05"), "14:05");
    EXPECT_EQ(baby::datePart("kaputt"), "kaputt");
    EXPECT_EQ(baby::timePart("kaputt"), "");
}

}  // namespace
