#include <gtest/gtest.h>

#include <QDate>
#include <string>
#include <vector>

#include "domain/baby/BabyVocabulary.h"

// The child's weight and age as the profile texts hold them, read and written back.
namespace {

TEST(BabyWeight, WeightAgeAndTexts) {
    EXPECT_EQ(baby::weightKg("Gewicht: 12.5 kg"), 12.5);
    EXPECT_EQ(baby::weightKg("Gewicht: 8500 g"), 8.5);
    EXPECT_EQ(baby::weightKg("12,5 kg"), 12.5);
    EXPECT_EQ(baby::weightKg("Gewicht:"), std::nullopt);
    EXPECT_EQ(baby::weightKg(""), std::nullopt);
    // Every entry of the weight choice reads back as itself.
    for (const auto& entry : baby::weightChoices()) EXPECT_EQ(baby::weightChoice(*baby::weightKg(entry)), entry);
    EXPECT_EQ(baby::weightChoice(8.55), "8500 g");
    EXPECT_EQ(baby::weightChoice(12.7), "12.5 kg");
    EXPECT_EQ(baby::ageMonths("5.3.2026 9:05", QDate(2026, 9, 4)), 5);
    EXPECT_EQ(baby::ageMonths("5.3.2026 9:05", QDate(2026, 9, 5)), 6);
    EXPECT_EQ(baby::ageMonths("...", QDate(2026, 9, 5)), std::nullopt);
    EXPECT_EQ(baby::ageMonths("5.3.2027 9:05", QDate(2026, 9, 5)), std::nullopt);
}

TEST(BabyWeight, TextsOfAWeightAndTheChoicesFromIt) {
    const struct {
        double kg;
        const char* text;
        const char* profile;
    } cases[] = {
        {12.5, "12,5 kg", "Gewicht: 12.5 kg"}, {8.5, "8,5 kg", "Gewicht: 8500 g"},  {8, "8 kg", "Gewicht: 8000 g"},
        {3.35, "3,35 kg", "Gewicht: 3350 g"},  {0.5, "0,5 kg", "Gewicht: 2000 g"},  {250, "250 kg", "Gewicht: 200 kg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(baby::weightText(c.kg), c.text);
        EXPECT_EQ(baby::profileWeight(c.kg), c.profile);
        // What the profile stores reads back as its choice.
        EXPECT_EQ(baby::weightChoice(*baby::weightKg(baby::profileWeight(c.kg))), std::string(c.profile).substr(9));
    }
    // From the child's weight upwards, then the lighter ones nearest first: every choice once.
    const auto& all = baby::weightChoices();
    const auto from = baby::weightsFrom(12.7);
    ASSERT_EQ(from.size(), all.size());
    EXPECT_EQ(from.front(), "12.5 kg");
    EXPECT_EQ(from[1], "13 kg");
    const auto lighter = from.begin() + (all.end() - std::find(all.begin(), all.end(), std::string("12.5 kg")));
    EXPECT_EQ(*(lighter - 1), "200 kg");
    EXPECT_EQ(*lighter, "12 kg");
    EXPECT_EQ(from.back(), "2000 g");
    EXPECT_EQ(baby::weightsFrom(1).front(), "2000 g");
    EXPECT_EQ(baby::weightsFrom(1).back(), "200 kg");
}

}  // namespace
