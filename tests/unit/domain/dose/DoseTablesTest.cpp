#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "domain/dose/DoseRules.h"
#include "domain/dose/DoseTables.h"

// The dose helper's figures come from the documents compiled into the app, and
// every suggestion stays within the per-ingredient limits.
namespace {

QString sourceFile(const char* relative) {
    QFile f(QString(MIMBELO_SOURCE_DIR) + "/" + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(DoseTables, TheCompiledDocumentsAreTheSourceFiles) {
    const auto& c = dose::catalogue();
    const auto fromFiles = dose::parseProducts(sourceFile("docs/products.md"));
    ASSERT_EQ(c.products.size(), 7u);
    ASSERT_EQ(fromFiles.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.products[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(c.products[i].name, fromFiles[i].name);
        ASSERT_EQ(c.products[i].bands.size(), fromFiles[i].bands.size());
        EXPECT_EQ(c.products[i].ingredient, "Ibuprofen");
        EXPECT_GT(c.products[i].intervalHours, 0);
        EXPECT_GT(c.products[i].mgPerUnit, 0);
    }
    ASSERT_NE(c.limitsFor("Ibuprofen"), nullptr);
    ASSERT_NE(c.limitsFor("paracetamol"), nullptr);
    EXPECT_EQ(c.limitsFor("Ibuprofen")->singleMgPerKg, 10);
    EXPECT_EQ(c.limitsFor("Ibuprofen")->dayMgPerKg, 30);
    EXPECT_EQ(c.limitsFor("Paracetamol")->singleMgPerKg, 15);
    EXPECT_EQ(c.limitsFor("Paracetamol")->dayMgPerKg, 60);
    EXPECT_EQ(c.limitsFor("Ibuprofen")->minAgeMonths, 3);
    EXPECT_EQ(c.limitsFor("Ibuprofen")->minKg, 5);
    EXPECT_EQ(c.limitsFor("Paracetamol")->minKg, 0);  // "–": none named
    EXPECT_EQ(c.limitsFor("Diclofenac"), nullptr);
}

TEST(DoseTables, CellsAreReadWithTheirUnitsRangesAndWords) {
    // A small document in the same format, with the spacing the pages use.
    const QString doc = QString::fromUtf8(
        "- Active substance: ibuprofen.\n\n## Overview\n\n| Id | Name | Form | Strength | Audience | Pack |\n|---|---|---|---|---|---|\n"
        "| 6 | CALMORA Nubo Schmelztabletten | t | 200 mg | teenagers from 12 years, from 40 kg | 12 |\n"
        "| 2 | CALMORA Lumo Saft | s | 20 mg/ml | from 6 months, 5–20 kg | 100 ml |\n\n"
        "## Dosage tables\n\n### Product 2: CALMORA Lumo Saft — `Table2`\n\n"
        "| Gewicht (Alter) | Einzeldosis | Wie oft am Tag? | Höchstens pro Tag |\n|---|---|---|---|\n"
        "| 5\u2013\u20607\u00a0kg (ab 6 Monate) | 2,5\u00a0ml (50\u00a0mg) | bis zu dreimal | 7,5 ml (150 mg) |\n"
        "| 7–10 kg | 2,5 ml (50 mg) | bis zu viermal | 10 ml (200 mg) |\n"
        "| unreadable | x | y | z |\n\n"
        "Abstand zwischen zwei Gaben: mindestens 6 Stunden.\n\n"
        "### Product 6: CALMORA Nubo Schmelztabletten (200 mg) — `Table6`\n\n"
        "| Gewicht (Alter) | Einzeldosis | Wie oft am Tag? | Höchstens pro Tag |\n|---|---|---|---|\n"
        "| ab 40 kg (ab 12 Jahre) | 1–2 Tabletten (200–400 mg) | bis zu dreimal | 6 Tabletten (1200 mg) |\n\n"
        "## How to take them\n");
    const auto products = dose::parseProducts(doc);
    ASSERT_EQ(products.size(), 2u);
    const auto& juice = products[0];
    EXPECT_EQ(juice.id, 2);
    EXPECT_EQ(juice.name, "CALMORA Lumo Saft");
    EXPECT_EQ(juice.unit, "ml");
    EXPECT_EQ(juice.minAgeMonths, 6);
    EXPECT_EQ(juice.intervalHours, 6);
    EXPECT_DOUBLE_EQ(juice.mgPerUnit, 20);
    ASSERT_EQ(juice.bands.size(), 2u);
    EXPECT_EQ(juice.bands[0].minKg, 5);
    EXPECT_EQ(juice.bands[0].maxKg, 7);
    EXPECT_EQ(juice.bands[0].timesPerDay, 3);
    EXPECT_EQ(juice.bands[1].timesPerDay, 4);
    EXPECT_EQ(juice.bands[1].dayMg, 200);
    const auto& tablets = products[1];
    EXPECT_EQ(tablets.unit, "Tabletten");
    EXPECT_EQ(tablets.minAgeMonths, 144);
    EXPECT_TRUE(std::isinf(tablets.bands[0].maxKg));
    EXPECT_EQ(tablets.bands[0].unitsMin, 1);
    EXPECT_EQ(tablets.bands[0].unitsMax, 2);
    EXPECT_EQ(tablets.bands[0].mgMax, 400);
    EXPECT_EQ(dose::timesPerDay("bis zu viermal"), 4);
    EXPECT_EQ(dose::timesPerDay("irgendwann"), std::nullopt);
}

// Every product and weight from 2 kg to 80 kg in 0.1 kg steps, band edges
// included: a suggestion is the product's own table row, and never more than the
// ingredient's limits per dose and per day.
TEST(DoseTables, SuggestionsFollowTheTableAndStayWithinTheLimits) {
    const auto& c = dose::catalogue();
    const auto* limits = c.limitsFor("Ibuprofen");
    ASSERT_NE(limits, nullptr);
    for (const auto& p : c.products) {
        for (int tenth = 20; tenth <= 800; ++tenth) {
            const double kg = tenth / 10.0;
            SCOPED_TRACE(p.name + " " + std::to_string(kg));
            const auto s = dose::suggest(p, limits, kg);
            if (!s) continue;
            ASSERT_NE(s->band, nullptr);
            EXPECT_GE(kg + 1e-9, p.minKg());
            EXPECT_LE(s->mgMax, limits->singleMgPerKg * kg + 1e-6);
            EXPECT_LE(s->dayMg, limits->dayMgPerKg * kg + 1e-6);
            EXPECT_LE(s->dayMg, limits->dayMgMax + 1e-6);
            EXPECT_LE(s->mgMax * s->band->timesPerDay, s->band->dayMg + 1e-6);
            EXPECT_EQ(s->mgMin, s->band->mgMin);
            EXPECT_GE(s->intervalHours, limits->intervalHours);
        }
        // Below the first row nothing is suggested.
        EXPECT_FALSE(dose::suggest(p, limits, p.minKg() - 0.1));
        EXPECT_FALSE(dose::suggest(p, limits, std::nullopt));
    }
}

struct DoseCase {
    int product;
    double kg;
    std::optional<double> units;  // none: nothing suggested
    double mg;
    double dayMg;
};

TEST(DoseTables, DoseCasesOverAllProductsAndBandEdges) {
    const std::vector<DoseCase> cases = {
        {1, 5.9, std::nullopt, 0, 0},  {1, 6, 1, 60, 180},    {1, 8, 1, 60, 180},     {1, 8.1, 1, 60, 240},
        {1, 12.5, 1, 60, 240},         {1, 13, std::nullopt, 0, 0},
        {2, 4.9, std::nullopt, 0, 0},  {2, 5, 2.5, 50, 150},  {2, 7, 2.5, 50, 150},   {2, 7.5, 2.5, 50, 200},
        {2, 10, 2.5, 50, 200},         {2, 10.5, 5, 100, 300}, {2, 15, 5, 100, 300},  {2, 20, 7.5, 150, 450},
        {3, 7.9, std::nullopt, 0, 0},  {3, 8, 2, 80, 240},    {3, 12, 2.5, 100, 300}, {3, 20, 3.75, 150, 450},
        {4, 12.4, std::nullopt, 0, 0}, {4, 12.5, 1, 125, 375}, {4, 17, 1, 125, 375},  {4, 18, 1, 125, 500},
        {5, 19.9, std::nullopt, 0, 0}, {5, 20, 5, 200, 600},  {5, 29, 5, 200, 600},   {5, 30, 5, 200, 600},  {5, 30.1, 7.5, 300, 900},
        {5, 43, 7.5, 300, 900},        {5, 44, std::nullopt, 0, 0},
        {6, 39.9, std::nullopt, 0, 0}, {6, 40, 1, 200, 1200}, {6, 70, 1, 200, 1200},
        {7, 39.9, std::nullopt, 0, 0}, {7, 40, 1, 400, 1200}, {7, 60, 1, 400, 1200},
    };
    const auto& c = dose::catalogue();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.product) + " at " + std::to_string(k.kg) + " kg");
        const auto* p = c.product(k.product);
        ASSERT_NE(p, nullptr);
        const auto s = dose::suggest(*p, c.limitsFor(p->ingredient), k.kg);
        ASSERT_EQ(s.has_value(), k.units.has_value());
        if (!s) continue;
        EXPECT_DOUBLE_EQ(s->unitsMin, *k.units);
        EXPECT_DOUBLE_EQ(s->mgMin, k.mg);
        EXPECT_DOUBLE_EQ(s->dayMg, k.dayMg);
    }
}

// A weight in a gap between two rows (as product 5 prints 20–29 and 30–43 kg)
// takes the lighter row, whose dose is smaller.
TEST(DoseTables, AGapBetweenRowsTakesTheLighterRow) {
    dose::Product p;
    p.mgPerUnit = 40;
    p.bands = {{20, 29, 5, 5, 200, 200, 3, 15, 600, "", "", ""}, {30, 43, 7.5, 7.5, 300, 300, 3, 22.5, 900, "", "", ""}};
    ASSERT_NE(dose::bandFor(p, 29.5), nullptr);
    EXPECT_EQ(dose::bandFor(p, 29.5)->mgMin, 200);
    EXPECT_EQ(dose::bandFor(p, 30)->mgMin, 300);
    EXPECT_EQ(dose::bandFor(p, 43.5), nullptr);
}

TEST(DoseTables, AnotherMedicineIsCappedByItsIngredientsLimits) {
    const auto& c = dose::catalogue();
    const struct {
        const char* ingredient;
        double kg;
        double single, day;
    } cases[] = {
        {"Ibuprofen", 12.5, 125, 375},  {"Ibuprofen", 50, 500, 1200}, {"Paracetamol", 10, 150, 600},
        {"Paracetamol", 80, 1200, 4000}, {"Ibuprofen", 7.3, 73, 219},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.ingredient) + " " + std::to_string(k.kg));
        const auto s = dose::suggestOther(c.limitsFor(k.ingredient), k.kg);
        ASSERT_TRUE(s);
        EXPECT_DOUBLE_EQ(s->mgMax, k.single);
        EXPECT_DOUBLE_EQ(s->dayMg, k.day);
    }
    EXPECT_FALSE(dose::suggestOther(c.limitsFor("Ibuprofen"), std::nullopt));
    EXPECT_FALSE(dose::suggestOther(nullptr, 20.0));
}

// Rows as real leaflets print them: the heavier of two neighbouring rows begins with
// "über" and so excludes its lower figure.
TEST(DoseTables, AboveRowsExcludeTheirLowerFigure) {
    const QString doc = QString::fromUtf8(
        "## Overview\n\n| Id | Name | Form | Strength | Audience | Pack |\n|---|---|---|---|---|---|\n"
        "| 1 | Pimo | s | 60 mg | from 3 months, 6–12.5 kg | 10 |\n\n"
        "### Product 1: Pimo — `Table1`\n\n"
        "| Gewicht (Alter) | Einzeldosis | Wie oft am Tag? | Höchstens pro Tag |\n|---|---|---|---|\n"
        "| 6–8 kg (3–9 Monate) | 1 Zäpfchen (60 mg) | bis zu dreimal | 3 Zäpfchen (180 mg) |\n"
        "| über\u00a08\u2013\u206012,5\u00a0kg (9–24 Monate) | 1 Zäpfchen (60 mg) | bis zu viermal | 4 Zäpfchen (240 mg) |\n"
        "| über 40 kg | 1 Zäpfchen (60 mg) | bis zu viermal | 4 Zäpfchen (240 mg) |\n\n"
        "Abstand zwischen zwei Gaben: mindestens 6 Stunden.\n");
    const auto products = dose::parseProducts(doc);
    ASSERT_EQ(products.size(), 1u);
    const auto& bands = products[0].bands;
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_FALSE(bands[0].minExclusive);
    EXPECT_TRUE(bands[1].minExclusive);
    EXPECT_EQ(bands[1].minKg, 8);
    EXPECT_EQ(bands[1].maxKg, 12.5);
    EXPECT_EQ(bands[1].weightCell, "über 8–12,5 kg (9–24 Monate)");
    EXPECT_TRUE(bands[2].minExclusive);
    EXPECT_EQ(bands[2].minKg, 40);
    EXPECT_TRUE(std::isinf(bands[2].maxKg));
}

TEST(DoseTables, WhenNotToUseIsReadPerIngredientAndMayBeAbsent) {
    const QString limits = QString::fromUtf8(
        "## Limits per active ingredient\n\n"
        "| Wirkstoff | Einzeldosis | Tag mg/kg | Tag mg | Abstand | Alter | Gewicht |\n|---|---|---|---|---|---|---|\n"
        "| Ibuprofen | 10 | 30 | 1200 | 6 | 3 | 5 |\n"
        "| Paracetamol | 15 | 60 | 4000 | 6 | – | – |\n\n");
    const QString notToUse = QString::fromUtf8(
        "## Nicht anwenden bei\n\nText before the table.\n\n| Wirkstoff | Nicht anwenden bei |\n|---|---|\n"
        "| Ibuprofen | Windpocken, starkem Flüssigkeitsmangel (Erbrechen, Durchfall, zu wenig getrunken), Asthma. |\n"
        "| Diclofenac | Magengeschwüren |\n\n"
        "## When to see a doctor\n\n| Wirkstoff | Nicht anwenden bei |\n|---|---|\n| Paracetamol | not this one |\n");
    // Either order of the sections.
    for (const QString& doc : {limits + notToUse, notToUse + limits}) {
        const auto parsed = dose::parseLimits(doc);
        ASSERT_EQ(parsed.size(), 2u);
        EXPECT_EQ(parsed[0].ingredient, "Ibuprofen");
        EXPECT_EQ(parsed[0].notToUse,
                  "Windpocken, starkem Flüssigkeitsmangel (Erbrechen, Durchfall, zu wenig getrunken), Asthma");
        EXPECT_EQ(parsed[0].dayMgMax, 1200);
        EXPECT_EQ(parsed[1].notToUse, "");  // no row in the section
    }
    // Without the section the limits are read as before.
    const auto without = dose::parseLimits(limits);
    ASSERT_EQ(without.size(), 2u);
    EXPECT_EQ(without[0].notToUse, "");
    EXPECT_EQ(without[1].singleMgPerKg, 15);
}

}  // namespace
