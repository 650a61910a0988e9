#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <set>

#include "domain/baby/BabyVocabulary.h"
#include "domain/dose/DoseRules.h"

// Intervals, rolling totals and warnings, on absolute moments with clock texts
// in Europe/Berlin.
namespace {

using namespace dose;

const QTimeZone BERLIN("Europe/Berlin");

std::int64_t berlin(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), BERLIN).toMSecsSinceEpoch();
}

const Product& product(int id) { return *catalogue().product(id); }
const Limits* ibuprofen() { return catalogue().limitsFor("Ibuprofen"); }

std::set<WarningKind> kinds(const std::vector<Warning>& ws) {
    std::set<WarningKind> out;
    for (const auto& w : ws) out.insert(w.kind);
    return out;
}

TEST(DoseRules, WeightAgeAndTexts) {
    EXPECT_EQ(weightKg("Gewicht: 12.5 kg"), 12.5);
    EXPECT_EQ(weightKg("Gewicht: 8500 g"), 8.5);
    EXPECT_EQ(weightKg("12,5 kg"), 12.5);
    EXPECT_EQ(weightKg("Gewicht:"), std::nullopt);
    EXPECT_EQ(weightKg(""), std::nullopt);
    // Every entry of the weight choice reads back as itself.
    for (const auto& entry : baby::weightChoices()) EXPECT_EQ(weightChoice(*weightKg(entry)), entry);
    EXPECT_EQ(weightChoice(8.55), "8500 g");
    EXPECT_EQ(weightChoice(12.7), "12.5 kg");
    EXPECT_EQ(ageMonths("5.3.2026 9:05", QDate(2026, 9, 4)), 5);
    EXPECT_EQ(ageMonths("5.3.2026 9:05", QDate(2026, 9, 5)), 6);
    EXPECT_EQ(ageMonths("...", QDate(2026, 9, 5)), std::nullopt);
    EXPECT_EQ(ageMonths("5.3.2027 9:05", QDate(2026, 9, 5)), std::nullopt);
    EXPECT_EQ(amountText(2.5, "ml"), "2,5 ml");
    EXPECT_EQ(amountText(3.75, "ml"), "3,75 ml");
    EXPECT_EQ(amountText(1, "Zäpfchen"), "1 Zäpfchen");
    EXPECT_EQ(amountText(1, "Tabletten"), "1 Tablette");
    EXPECT_EQ(amountText(2, "Tabletten"), "2 Tabletten");
    EXPECT_EQ(amountText(1, "Weichkapseln"), "1 Weichkapsel");
    EXPECT_EQ(durationText(2 * HOUR_MS), "2 Stunden");
    EXPECT_EQ(durationText(HOUR_MS + 5 * 60000), "1 Stunde und 5 Minuten");
    EXPECT_EQ(durationText(45 * 60000), "45 Minuten");
}

TEST(DoseRules, IsoTextKeepsTheOffsetAndTheMoment) {
    const std::int64_t winter = berlin(2026, 3, 29, 1, 30);
    const std::int64_t summer = berlin(2026, 3, 29, 3, 30);
    EXPECT_EQ(isoText(winter, BERLIN), "2026-03-29T01:30:00+01:00");
    EXPECT_EQ(isoText(summer, BERLIN), "2026-03-29T03:30:00+02:00");
    EXPECT_EQ(fromIso(isoText(winter, BERLIN)), winter);
    EXPECT_EQ(fromIso(isoText(summer, BERLIN)), summer);
    EXPECT_EQ(summer - winter, HOUR_MS);  // one hour of the clock went missing
    EXPECT_EQ(fromIso("kein Datum"), std::nullopt);
    EXPECT_EQ(isoText(winter, QTimeZone::utc()), "2026-03-29T00:30:00+00:00");
    EXPECT_EQ(isoText(winter, QTimeZone("America/New_York")), "2026-03-28T20:30:00-04:00");
}

// The night the clocks go forward: 1:30 CET to 7:30 CEST is six hours on the
// clock but five in time, so it is too early; the next dose is possible at 8:30.
TEST(DoseRules, IntervalsAcrossTheSummerTimeChange) {
    const std::vector<Given> given{{berlin(2026, 3, 29, 1, 30), "Ibuprofen", 100}};
    Proposal p;
    p.product = &product(2);
    p.ingredient = "Ibuprofen";
    p.mg = 100;
    p.kg = 12;
    p.atMs = berlin(2026, 3, 29, 7, 30);
    const auto ws = warnings(p, ibuprofen(), given, BERLIN);
    ASSERT_EQ(kinds(ws), std::set<WarningKind>{WarningKind::TooEarly});
    EXPECT_EQ(ws[0].text,
              "Zu früh: Die letzte Gabe Ibuprofen war vor 5 Stunden (um 01:30). Die nächste Gabe ist frühestens um "
              "08:30 möglich.");
    p.atMs = berlin(2026, 3, 29, 8, 30);
    EXPECT_TRUE(warnings(p, ibuprofen(), given, BERLIN).empty());

    // In autumn the clock goes back: 1:30 CEST to 6:30 CET is five hours on the clock but six in time.
    const std::vector<Given> autumn{{berlin(2026, 10, 25, 1, 30), "Ibuprofen", 100}};
    p.atMs = berlin(2026, 10, 25, 6, 30);
    EXPECT_TRUE(warnings(p, ibuprofen(), autumn, BERLIN).empty());
    EXPECT_EQ(earliestNext(autumn, "Ibuprofen", p.atMs, 6, 100, 300), berlin(2026, 10, 25, 6, 30));
    p.atMs = berlin(2026, 10, 25, 6, 29);
    EXPECT_EQ(kinds(warnings(p, ibuprofen(), autumn, BERLIN)), std::set<WarningKind>{WarningKind::TooEarly});
}

TEST(DoseRules, TotalsAcrossMidnightAndTwoProductsOfOneIngredient) {
    // Juice in the evening, a suppository after midnight, a paracetamol dose between.
    const std::vector<Given> given{
        {berlin(2026, 12, 23, 20, 0), "Ibuprofen", 100},
        {berlin(2026, 12, 24, 1, 0), "Paracetamol", 150},
        {berlin(2026, 12, 24, 2, 0), "Ibuprofen", 125},
    };
    const std::int64_t at = berlin(2026, 12, 24, 8, 0);
    EXPECT_EQ(total24h(given, "Ibuprofen", at), 225);
    EXPECT_EQ(total24h(given, "ibuprofen", at), 225);
    EXPECT_EQ(total24h(given, "Paracetamol", at), 150);
    // 24 hours after the first dose it no longer counts.
    EXPECT_EQ(total24h(given, "Ibuprofen", berlin(2026, 12, 24, 20, 0)), 125);
    EXPECT_EQ(total24h(given, "Ibuprofen", berlin(2026, 12, 24, 19, 59)), 225);

    // 12.5 kg with Rilo suppositories: at most 375 mg a day.
    Proposal p;
    p.product = &product(4);
    p.ingredient = "Ibuprofen";
    p.kg = 12.5;
    p.mg = 125;
    p.atMs = at;
    EXPECT_TRUE(warnings(p, ibuprofen(), given, BERLIN).empty());  // 350 mg, 6 h after the last
    p.mg = 250;
    const auto ws = warnings(p, ibuprofen(), given, BERLIN);
    EXPECT_EQ(kinds(ws), (std::set<WarningKind>{WarningKind::AboveSingle, WarningKind::DayMaximum}));
    // The next dose after 8:00 waits until the juice of 20:00 leaves the window.
    auto withIt = given;
    withIt.push_back({at, "Ibuprofen", 125});
    EXPECT_EQ(earliestNext(withIt, "Ibuprofen", at, 6, 125, 375), berlin(2026, 12, 24, 20, 0));
    EXPECT_EQ(momentText(berlin(2026, 12, 25, 2, 5), at, BERLIN), "am 25.12. um 02:05");
}

TEST(DoseRules, APastDoseIsCheckedAgainstLaterOnes) {
    const std::vector<Given> given{{berlin(2026, 12, 24, 14, 0), "Ibuprofen", 100},
                                   {berlin(2026, 12, 24, 20, 0), "Ibuprofen", 100}};
    // 12 kg, Lumo: 300 mg a day. A forgotten dose at 10:00 makes 300 within 24 h: allowed, but too close to 14:00.
    Proposal p;
    p.product = &product(2);
    p.ingredient = "Ibuprofen";
    p.kg = 12;
    p.mg = 100;
    p.atMs = berlin(2026, 12, 24, 10, 0);
    const auto ws = warnings(p, ibuprofen(), given, BERLIN);
    ASSERT_EQ(kinds(ws), std::set<WarningKind>{WarningKind::TooEarly});
    EXPECT_EQ(ws[0].text,
              "Zu früh: um 14:00 ist schon eine Gabe Ibuprofen eingetragen. Zwischen zwei Gaben liegen mindestens 6 "
              "Stunden.");
    EXPECT_EQ(peak24hWith(given, "Ibuprofen", p.atMs, 100), 300);
    EXPECT_EQ(peak24hWith(given, "Ibuprofen", p.atMs, 150), 350);
}

// Each warning where it belongs and nowhere else.
TEST(DoseRules, EveryWarningWhereItMustAndNowhereElse) {
    const std::int64_t at = berlin(2026, 12, 24, 12, 0);
    const std::vector<Given> none;
    const std::vector<Given> twoHoursAgo{{at - 2 * HOUR_MS, "Ibuprofen", 100}};
    const std::vector<Given> paracetamolAgo{{at - 2 * HOUR_MS, "Paracetamol", 150}};
    const std::vector<Given> fullDay{{at - 20 * HOUR_MS, "Ibuprofen", 100}, {at - 14 * HOUR_MS, "Ibuprofen", 100},
                                     {at - 8 * HOUR_MS, "Ibuprofen", 100}};
    struct Case {
        const char* label;
        int product;  // 0: another medicine
        std::string ingredient;
        std::optional<double> kg;
        std::optional<int> months;
        double mg;
        const std::vector<Given>* given;
        std::set<WarningKind> expected;
    };
    using K = WarningKind;
    const std::vector<Case> cases = {
        {"table dose, nothing before", 2, "Ibuprofen", 12, 24, 100, &none, {}},
        {"no weight", 2, "Ibuprofen", std::nullopt, 24, 100, &none, {K::NoWeight}},
        {"below the weight floor", 2, "Ibuprofen", 4.5, 6, 50, &none, {K::BelowWeight}},
        {"above the last row", 3, "Ibuprofen", 25, 84, 150, &none, {K::AboveWeight}},
        {"below the age floor", 2, "Ibuprofen", 6, 4, 50, &none, {K::BelowAge}},
        {"age unknown", 2, "Ibuprofen", 6, std::nullopt, 50, &none, {}},
        {"more than the single dose", 2, "Ibuprofen", 12, 24, 150, &none, {K::AboveSingle}},
        {"two hours after the last", 3, "Ibuprofen", 12, 24, 100, &twoHoursAgo, {K::TooEarly}},
        {"other ingredient two hours before", 2, "Ibuprofen", 12, 24, 100, &paracetamolAgo, {}},
        {"fourth dose in 24 hours", 2, "Ibuprofen", 12, 24, 100, &fullDay, {K::DayMaximum}},
        {"another medicine within limits", 0, "Paracetamol", 10, 24, 150, &none, {}},
        {"another medicine above its limit", 0, "Paracetamol", 10, 24, 200, &none, {K::AboveSingle}},
        {"another medicine too early", 0, "Paracetamol", 10, 24, 150, &paracetamolAgo, {K::TooEarly}},
        {"unknown ingredient", 0, "Cetirizin", 10, 24, 5, &none, {}},
        {"another ibuprofen below 5 kg", 0, "Ibuprofen", 4.5, 4, 40, &none, {K::BelowWeight}},
        {"another medicine under 3 months", 0, "Paracetamol", 4.5, 2, 60, &none, {K::BelowAge}},
        {"unknown ingredient under 3 months", 0, "Cetirizin", 4.5, 2, 1, &none, {K::BelowAge}},
        {"unknown ingredient without weight", 0, "Cetirizin", std::nullopt, 24, 5, &none, {K::NoWeight}},
        {"no weight, absolute maximum", 0, "Ibuprofen", std::nullopt, 200, 1300, &none, {K::NoWeight, K::DayMaximum}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Proposal p;
        p.product = c.product ? &product(c.product) : nullptr;
        p.ingredient = c.ingredient;
        p.kg = c.kg;
        p.ageMonths = c.months;
        p.mg = c.mg;
        p.atMs = at;
        const auto ws = warnings(p, catalogue().limitsFor(c.ingredient), *c.given, BERLIN);
        EXPECT_EQ(kinds(ws), c.expected);
        for (const auto& w : ws) EXPECT_FALSE(w.text.empty());
    }
}

TEST(DoseRules, WarningTextsSayWhatAndWhenInPlainGerman) {
    const std::int64_t at = berlin(2026, 12, 24, 14, 5);
    Proposal p;
    p.product = &product(5);
    p.ingredient = "Ibuprofen";
    p.kg = 22;
    p.ageMonths = 60;
    p.mg = 200;
    p.atMs = at;
    const std::vector<Given> given{{berlin(2026, 12, 24, 12, 5), "Ibuprofen", 200},
                                   {berlin(2026, 12, 24, 4, 0), "Ibuprofen", 200},
                                   {berlin(2026, 12, 23, 20, 0), "Ibuprofen", 200}};
    const auto ws = warnings(p, ibuprofen(), given, BERLIN);
    std::vector<std::string> texts;
    for (const auto& w : ws) texts.push_back(w.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Calmora Sunu Saft ist erst ab 6 Jahren geeignet. Ihr Kind ist 5 Jahre alt.",
                         "Zu früh: Die letzte Gabe Ibuprofen war vor 2 Stunden (um 12:05). Die nächste Gabe ist "
                         "frühestens um 20:00 möglich.",
                         "Zu viel: Mit dieser Gabe wären es 800 mg Ibuprofen in 24 Stunden, mehr als die Höchstmenge "
                         "von 600 mg für 22 kg. Bitte geben Sie kein weiteres Ibuprofen und fragen Sie Ihre Ärztin "
                         "oder Ihren Arzt.",
                     }));
}

}  // namespace
