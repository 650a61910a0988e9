/*
 * Checks how the dosing Markdown is turned into products, weight rows and per-ingredient limits.
 * Some tests query the compiled catalogue, one of them against the source file parsed at run time;
 * the others feed small inline documents to parseProducts and parseLimits, so each cell format is
 * tested apart from the real figures. Row lookup by weight is then tested on the catalogue through
 * printedRow. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "domain/dose/DoseState.h"
#include "domain/dose/DoseTables.h"

// The dose helper's figures come from the documents compiled into the app, and
// every weight finds the row its product prints for it.
namespace {

// Returns an empty text when the file cannot be opened, so a wrong path shows up in the caller's
// product count rather than here.
QString sourceFile(const char* relative) {
    QFile f(QString(MIMBELO_SOURCE_DIR) + "/" + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(DoseTables, TheCompiledDocumentsAreTheSourceFiles) {
    const auto& c = dose::catalogue();
    const auto fromFiles = dose::parseProducts(sourceFile("docs/products.md"));
    // Both sizes are asserted before the loop because it indexes both lists up to 7; a shorter
    // list would be read past its end.
    ASSERT_EQ(c.products.size(), 7u);
    ASSERT_EQ(fromFiles.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Ids run 1 to 7 in list order, so index 0 must hold product 1.
        EXPECT_EQ(c.products[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(c.products[i].name, fromFiles[i].name);
        // Compares the number of rows, not their contents; the figures themselves are checked by
        // the printed-row test below.
        ASSERT_EQ(c.products[i].bands.size(), fromFiles[i].bands.size());
        EXPECT_EQ(c.products[i].ingredient, "Ibuprofen");
        EXPECT_GT(c.products[i].intervalHours, 0);
        EXPECT_GT(c.products[i].mgPerUnit, 0);
    }
    // Stops here on a missing ingredient, since the pointers are dereferenced below. The
    // lower-case "paracetamol" must find the same kind of entry as the capitalised name used
    // later.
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
    // The overview table lists product 6 before product 2, yet product 2 is expected first: the
    // result does not follow the order of the overview rows.
    ASSERT_EQ(products.size(), 2u);
    const auto& juice = products[0];
    EXPECT_EQ(juice.id, 2);
    EXPECT_EQ(juice.name, "CALMORA Lumo Saft");
    EXPECT_EQ(juice.unit, "ml");
    EXPECT_EQ(juice.minAgeMonths, 6);
    EXPECT_EQ(juice.intervalHours, 6);
    // Strength and row agree here: 20 mg/ml is printed in the overview, and 50 mg in 2.5 ml gives
    // 20 as well.
    EXPECT_DOUBLE_EQ(juice.mgPerUnit, 20);
    // Three rows are printed, but the one whose weight cell reads "unreadable" is dropped without
    // losing its neighbours.
    ASSERT_EQ(juice.bands.size(), 2u);
    EXPECT_EQ(juice.bands[0].minKg, 5);
    EXPECT_EQ(juice.bands[0].maxKg, 7);
    EXPECT_EQ(juice.bands[0].timesPerDay, 3);
    EXPECT_EQ(juice.bands[1].timesPerDay, 4);
    EXPECT_EQ(juice.bands[1].dayMg, 200);
    const auto& tablets = products[1];
    EXPECT_EQ(tablets.unit, "Tabletten");
    // Ages are kept in months: 12 years become 12 * 12 = 144.
    EXPECT_EQ(tablets.minAgeMonths, 144);
    // "ab 40 kg" names no upper weight, so the row is open-ended and its maximum is infinity.
    EXPECT_TRUE(std::isinf(tablets.bands[0].maxKg));
    // A range such as "1–2 Tabletten (200–400 mg)" fills a lower and an upper figure, for the
    // units and for the milligrams.
    EXPECT_EQ(tablets.bands[0].unitsMin, 1);
    EXPECT_EQ(tablets.bands[0].unitsMax, 2);
    EXPECT_EQ(tablets.bands[0].mgMax, 400);
    EXPECT_EQ(dose::timesPerDay("bis zu viermal"), 4);
    // An unknown frequency word gives no value instead of a default count.
    EXPECT_EQ(dose::timesPerDay("irgendwann"), std::nullopt);
}

// One weight looked up for one product. When units is empty, mg and dayMg are not compared and are
// just filled with 0.
struct DoseCase {
    int product;
    double kg;
    std::optional<double> units;  // none: no printed row
    double mg;
    double dayMg;
};

// The printed row for a weight across every product and its row edges: the figures as printed.
TEST(DoseTables, PrintedRowsOverAllProductsAndRowEdges) {
    // Weights sit on and just beside the row edges. An upper edge belongs to the lighter row:
    // product 1 has 180 mg a day at 8 kg and 240 at 8.1, product 5 gives 5 units at 30 kg and 7.5
    // at 30.1.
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
        const dose::Band* s = dose::printedRow(*p, k.kg);
        // Checks both directions: a row where none is expected fails as much as a missing one.
        // Past this line a non-null row means units holds a value, so it may be dereferenced.
        ASSERT_EQ(s != nullptr, k.units.has_value());
        if (!s) continue;
        // For rows that print a range, the lower figure is the one compared.
        EXPECT_DOUBLE_EQ(s->unitsMin, *k.units);
        EXPECT_DOUBLE_EQ(s->mgMin, k.mg);
        EXPECT_DOUBLE_EQ(s->dayMg, k.dayMg);
    }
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
    // Without "über" the lower figure belongs to the row, so 6 kg is inside "6–8 kg", while
    // exactly 8 kg is outside the next row.
    EXPECT_FALSE(bands[0].minExclusive);
    EXPECT_TRUE(bands[1].minExclusive);
    EXPECT_EQ(bands[1].minKg, 8);
    EXPECT_EQ(bands[1].maxKg, 12.5);
    // The cell text is kept for display with ordinary spaces and without the word joiner, and the
    // decimal comma stays although maxKg is read as 12.5.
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
    // Holds prose before the table, an ingredient without limits, and a table with the same header
    // under the next heading, which must not be read as part of this section.
    const QString notToUse = QString::fromUtf8(
        "## Nicht anwenden bei\n\nText before the table.\n\n| Wirkstoff | Nicht anwenden bei |\n|---|---|\n"
        "| Ibuprofen | Windpocken, starkem Flüssigkeitsmangel (Erbrechen, Durchfall, zu wenig getrunken), Asthma. |\n"
        "| Diclofenac | Magengeschwüren |\n\n"
        "## When to see a doctor\n\n| Wirkstoff | Nicht anwenden bei |\n|---|---|\n| Paracetamol | not this one |\n");
    // Either order of the sections.
    for (const QString& doc : {limits + notToUse, notToUse + limits}) {
        const auto parsed = dose::parseLimits(doc);
        // Diclofenac has no row in the limits table, so its entry here must not add a third
        // result.
        ASSERT_EQ(parsed.size(), 2u);
        EXPECT_EQ(parsed[0].ingredient, "Ibuprofen");
        // Commas inside the brackets do not cut the text short; the closing full stop is removed.
        EXPECT_EQ(parsed[0].notToUse,
                  "Windpocken, starkem Flüssigkeitsmangel (Erbrechen, Durchfall, zu wenig getrunken), Asthma");
        EXPECT_EQ(parsed[0].dayMgMax, 1200);
        EXPECT_EQ(parsed[1].notToUse, "");  // no row in the section
    }
    // Without the section the limits are read as before.
    const auto without = dose::parseLimits(limits);
    ASSERT_EQ(without.size(), 2u);
    // A missing section leaves the text empty and does not discard the ingredient's limits.
    EXPECT_EQ(without[0].notToUse, "");
    EXPECT_EQ(without[1].singleMgPerKg, 15);
}

}  // namespace
