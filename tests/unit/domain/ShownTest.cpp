#include <gtest/gtest.h>

#include <string>

#include "domain/Shown.h"
#include "domain/baby/BabyVocabulary.h"
#include "domain/diary/Reading.h"
#include "domain/dose/DoseRules.h"

// What a German reader sees of a number: the comma as decimal mark, the unit
// on the number's line; the stored texts keep the point.
namespace {

const std::string NBSP = "\u00A0";

TEST(ShownNumbers, DecimalsTakeTheCommaAndDropTrailingZeros) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.5, 2, "2,5"},      {3.75, 2, "3,75"},   {10, 2, "10"},      {0.25, 2, "0,25"},
        {2.004, 2, "2"},      {2.006, 2, "2,01"},  {1.999, 2, "2"},    {0, 2, "0"},
        {-1.5, 2, "-1,5"},    {-0.001, 2, "0"},    {1.25, 1, "1,3"},   {120, 0, "120"},
        {1234.5, 2, "1234,5"},  // no thousands mark: amounts and weights never reach it in use
    };
    for (const auto& c : cases) EXPECT_EQ(shown::decimal(c.value, c.decimals), c.text) << c.value;
}

// Readings: one decimal always, the unit a no-break space away; the widget,
// the row, the list title and the report all show the same form.
TEST(ShownNumbers, ReadingsShowOneDecimalWithTheirUnit) {
    const struct {
        double celsius;
        const char* number;
        std::string withUnit;
    } cases[] = {
        {38.5, "38,5", "38,5" + NBSP + "°C"}, {37.2, "37,2", "37,2" + NBSP + "°C"},
        {39, "39,0", "39,0" + NBSP + "°C"},   {38.96, "39,0", "39,0" + NBSP + "°C"},
        {36.04, "36,0", "36,0" + NBSP + "°C"}, {-0.04, "0,0", "0,0" + NBSP + "°C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.celsius);
        EXPECT_EQ(shown::oneDecimal(c.celsius), c.number);
        EXPECT_EQ(shown::celsius(c.celsius), c.withUnit);
        EXPECT_EQ(temperature::Reading(c.celsius).shown(), c.number);
        // The row stores the point; the row shows the comma.
        const auto entry = temperature::EntryReading::chosen(temperature::Reading(c.celsius));
        EXPECT_EQ(entry.shownText(), "Temperatur: " + c.withUnit);
        EXPECT_EQ(entry.text().find(','), std::string::npos);
    }
}

// Stored texts as shown: only a number with one decimal point changes;
// clock times, dates, full stops and words stay as stored.
TEST(ShownNumbers, StoredTextsShowTheGermanFormAndNothingElseChanges) {
    const struct {
        const char* stored;
        std::string shown;
    } cases[] = {
        {"Temperatur: 38.5°C", "Temperatur: 38,5" + NBSP + "°C"},
        {"38.5°C", "38,5" + NBSP + "°C"},
        {"Temperatur: 37°C", "Temperatur: 37" + NBSP + "°C"},
        {"Temperatur: 37 °C", "Temperatur: 37 °C"},
        {"Temperatur: 38,5°C", "Temperatur: 38,5" + NBSP + "°C"},
        {"Temperatur: hoch", "Temperatur: hoch"},
        {"Temperatur:", "Temperatur:"},
        {"Gewicht: 10.5 kg", "Gewicht: 10,5 kg"},
        {"Gewicht: 2050 g", "Gewicht: 2050 g"},
        {"Größe: 52 cm", "Größe: 52 cm"},
        {"Dauer: 1.5 Stunden", "Dauer: 1,5 Stunden"},
        {"23.12.2026 8:15", "23.12.2026 8:15"},
        {"am 1.5. um 3:10 Uhr", "am 1.5. um 3:10 Uhr"},
        {"14:05", "14:05"},
        {"Version 2.", "Version 2."},
        {"v.5 und .5", "v.5 und .5"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(shown::storedText(c.stored), c.shown);
        // Showing a shown text again changes nothing.
        EXPECT_EQ(shown::storedText(c.shown), c.shown);
    }
}

// Weights, amounts and durations of the dose helper and the baby's data use the same comma.
TEST(ShownNumbers, WeightsAmountsAndTimesUseTheSameForm) {
    const struct {
        std::string made;
        const char* text;
    } cases[] = {
        {baby::weightText(10.5), "10,5 kg"},
        {baby::weightText(3.25), "3,25 kg"},
        {baby::weightText(12), "12 kg"},
        {dose::amountText(2.5, "ml"), "2,5 ml"},
        {dose::amountText(0.5, "Tabletten"), "0,5 Tabletten"},
        {shown::storedText(baby::weightChoices()[120]), "10 kg"},
        {shown::storedText(baby::weightChoices()[121]), "10,5 kg"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.text);
}

}  // namespace
