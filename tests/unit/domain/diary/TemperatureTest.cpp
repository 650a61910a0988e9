/*
 * Checks the free functions that turn temperatures into text and back: strict number parsing, the
 * decimal formats, the stored row text, and the prefixed values handed between screens. A stored
 * row that cannot be read falls back to 36, whereas a handed-over value that cannot be read gives
 * no reading.
 */
#include <gtest/gtest.h>

#include <optional>

#include "domain/diary/Temperature.h"

using temperature::Origin;

// Blanks around the number are dropped, but the rest must be a plain decimal with a point. A
// comma, a plus sign, an exponent, a unit or a word such as "nan" makes the whole text fail; no
// leading part is taken, so "38.5x" is not 38.5.
TEST(TemperatureValues, NumbersAreParsedStrictly) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"38.5", 38.5}, {" 36 ", 36},         {"-0.5", -0.5},       {"", std::nullopt},     {"38,5", std::nullopt},
        {"38.5x", std::nullopt}, {"x38.5", std::nullopt}, {"+38", std::nullopt}, {"1e999", std::nullopt},
        {"3e1", std::nullopt},   {"nan", std::nullopt},   {"inf", std::nullopt}, {"38.5 °C", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(temperature::parseNumber(text), expected) << text;
}

TEST(TemperatureValues, FormatsForTheScaleTheRowAndTheHandOver) {
    EXPECT_EQ(temperature::oneDecimal(38.96), "39.0");
    EXPECT_EQ(temperature::oneDecimal(38.94), "38.9");
    // A small negative value rounds to zero and must not show up as "-0.0".
    EXPECT_EQ(temperature::oneDecimal(-0.01), "0.0");
    // This format writes no needless decimals and does not round to one: 36 stays "36" and 38.25
    // keeps both places.
    EXPECT_EQ(temperature::plainDecimal(36), "36");
    EXPECT_EQ(temperature::plainDecimal(38.25), "38.25");
    EXPECT_EQ(temperature::rowText(38.96), "Temperatur: 39.0°C");
    EXPECT_EQ(temperature::offer(Origin::New, 36), "new:36");
    EXPECT_EQ(temperature::offer(Origin::Edit, 38.5), "edit:38.5");
    EXPECT_EQ(temperature::answer(41), "temperature:41.0");
}

// The blank before the unit is optional. Anything after the unit spoils the text, so "38.5°C!"
// gives the fallback of 36 and not 38.5.
TEST(TemperatureValues, StoredRowTextsGiveTheirReading) {
    const std::pair<const char*, double> cases[] = {
        {"Temperatur: 38.5°C", 38.5}, {"Temperatur: 39.0°C", 39}, {"Temperatur: 37 °C", 37},
        {"Temperatur:", 36},          {"", 36},                   {"Temperatur: hoch", 36},
        {"Temperatur: 38.5°C!", 36},
    };
    for (const auto& [text, reading] : cases) EXPECT_DOUBLE_EQ(temperature::readingOfRowText(text), reading) << text;
}

// A value's kind comes from its own prefix only, never from a word inside it.
TEST(TemperatureValues, HandOverValuesByPrefixOnly) {
    struct Case {
        const char* value;
        // Set as soon as the prefix is known, even if the number is missing or unreadable. "new"
        // alone has an origin, while "newer:36" has none because the whole piece before the colon
        // must match.
        std::optional<Origin> origin;
        std::optional<double> reading;
    } offers[] = {
        {"new:36", Origin::New, 36},
        {"edit:38.5", Origin::Edit, 38.5},
        {"new:38.5:more", Origin::New, 38.5},
        {"new", Origin::New, std::nullopt},
        {"new:", Origin::New, std::nullopt},
        {"edit:warm", Origin::Edit, std::nullopt},
        {"renew:36", std::nullopt, std::nullopt},
        {"credit:36", std::nullopt, std::nullopt},
        {"newer:36", std::nullopt, std::nullopt},
        {"temperature:36", std::nullopt, std::nullopt},
        {"39", std::nullopt, std::nullopt},
    };
    for (const auto& c : offers) {
        const auto o = temperature::parseOffer(c.value);
        EXPECT_EQ(o.origin, c.origin) << c.value;
        EXPECT_EQ(o.reading, c.reading) << c.value;
    }
    // An answer needs its own prefix with the colon: "temperature38" and an offer such as "new:36"
    // give nothing.
    const std::pair<const char*, std::optional<double>> answers[] = {
        {"temperature:38.5", 38.5}, {"temperature:39.0:x", 39.0}, {"temperature:", std::nullopt},
        {"new:36", std::nullopt},    {"my temperature:38", std::nullopt}, {"temperature38", std::nullopt},
    };
    for (const auto& [value, reading] : answers) EXPECT_EQ(temperature::parseAnswer(value), reading) << value;
}
