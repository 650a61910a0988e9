/*
 * Takes logs of doses through the rules up to the texts a parent reads. `factsFor` reduces a log
 * to the facts of one ingredient, `stateFor` turns these with product, weight and age into a kind,
 * a line and a marked row, and `notesFor` writes the notes below. The calls for one case must
 * share the same moment and log, or the facts and the texts would not fit together. Fixed cases
 * pin the wording, a sweep over ages, weights and logs checks the rules in general, and
 * `printedRow` is tested at the edges of its rows.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <limits>

#include "domain/dose/DoseLog.h"
#include "domain/dose/DoseState.h"

// The line that answers the parent first, the printed row marked and the notes under the
// line: the review's cases through the rules, on the compiled product tables.
namespace {

using namespace dose;

constexpr std::int64_t MIN = 60 * 1000;
const QTimeZone BERLIN("Europe/Berlin");

std::int64_t berlin(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), BERLIN).toMSecsSinceEpoch();
}

// Id 0 gives a null pointer, which is how `stateFor` is told that another medicine was chosen.
const Product* product(int id) { return id ? catalogue().product(id) : nullptr; }

// Rows keep the order of `minutesAgo`; the cases below list the oldest dose first.
std::vector<Given> dosesAgo(std::int64_t now, const std::vector<int>& minutesAgo, const std::string& ingredient = IBUPROFEN) {
    std::vector<Given> out;
    for (int m : minutesAgo) out.push_back({now - m * MIN, ingredient, 100});
    return out;
}

// These texts are compared in full, so a change of wording in the rules has to be made here too.
const char* URGENT = "Ein Baby unter 3 Monaten mit 38,0 °C oder mehr muss sofort ärztlich untersucht werden.";
const char* OTHER =
    "Für dieses Medikament zeigt die App keine Dosis: Es gelten die Packungsbeilage und der Rat Ihrer Ärztin oder "
    "Ihres Arztes.";
const char* WEIGHT = "Bitte das heutige Gewicht bestätigen: Die Tabelle richtet sich nach dem Gewicht.";

// Cases that meet several conditions at once fix the order of the rules: under 3 months beats
// everything, then another medicine, a missing birthday, the age floor, the log, a missing weight
// and last the table. So a child without a weight whose last dose was 3 hours ago is told when to
// come back, and is not asked for the weight. With the interval still running and the count
// reached, the kind is `TooEarly`.
TEST(DoseState, TheLineForEveryStateInTheOrderOfTheRules) {
    const std::int64_t noon = berlin(2026, 12, 24, 12, 0);
    // Shortly after midnight the oldest of three doses, 1280 minutes back, was at 3:10 the day
    // before. It leaves the 24 hours at 3:10 of the current day, so the line names the time
    // without "morgen".
    const std::int64_t night = berlin(2026, 12, 24, 0, 30);
    // From 22:00, 1130 minutes back is 3:10 of the same day. That dose leaves the window at 3:10
    // the next day, so here the line must say "morgen".
    const std::int64_t late = berlin(2026, 12, 24, 22, 0);
    const struct {
        const char* name;
        int product;  // 0: another medicine (Paracetamol)
        std::optional<double> kg;
        std::optional<int> age;
        std::int64_t now;
        std::vector<int> ago;
        StateKind kind;
        std::string line;
        // A row stays marked while the parent has to wait, as long as the age is enough and the
        // weight is in the table; only the floors, a missing weight or a weight outside the table
        // remove it.
        int row;  // index of the marked row, -1: none
    } cases[] = {
        {"2 months, Pimo", 1, 5.5, 2, noon, {}, StateKind::UnderThreeMonths, URGENT, -1},
        {"2 months, a dose an hour ago", 1, 6.0, 2, noon, {60}, StateKind::UnderThreeMonths, URGENT, -1},
        {"newborn, another medicine", 0, 3.4, 0, noon, {}, StateKind::UnderThreeMonths, URGENT, -1},
        {"another medicine at 80 kg", 0, 80.0, 200, noon, {60}, StateKind::OtherMedicine, OTHER, -1},
        {"another medicine, no birthday", 0, std::nullopt, std::nullopt, noon, {}, StateKind::OtherMedicine, OTHER, -1},
        {"no birthday, Pimo", 1, 8.0, std::nullopt, noon, {}, StateKind::NeedBirthday,
         "Bitte das Geburtsdatum eintragen. Calmora Pimo Zäpfchen: für Kinder ab 3 Monaten.", -1},
        {"no birthday, Lumo, too early", 2, 10.0, std::nullopt, noon, {60}, StateKind::NeedBirthday,
         "Bitte das Geburtsdatum eintragen. Calmora Lumo Saft: für Kinder ab 6 Monaten.", -1},
        {"no birthday, Rilo", 4, 15.0, std::nullopt, noon, {}, StateKind::NeedBirthday,
         "Bitte das Geburtsdatum eintragen. Calmora Rilo Zäpfchen: für Kinder ab 2 Jahren.", -1},
        {"no birthday, Orin", 7, 60.0, std::nullopt, noon, {}, StateKind::NeedBirthday,
         "Bitte das Geburtsdatum eintragen. Calmora Orin Weichkapseln: für Kinder ab 12 Jahren.", -1},
        {"4 months, Lumo", 2, 7.0, 4, noon, {}, StateKind::BelowAgeFloor,
         "Calmora Lumo Saft: erst für Kinder ab 6 Monaten. Bitte fragen Sie Ihre Kinderarztpraxis.", -1},
        {"23 months, Rilo, too early", 4, 13.0, 23, noon, {60}, StateKind::BelowAgeFloor,
         "Calmora Rilo Zäpfchen: erst für Kinder ab 2 Jahren. Bitte fragen Sie Ihre Kinderarztpraxis.", -1},
        {"11 years, Nubo", 6, 45.0, 143, noon, {}, StateKind::BelowAgeFloor,
         "Calmora Nubo Schmelztabletten: erst für Kinder ab 12 Jahren. Bitte fragen Sie Ihre Kinderarztpraxis.", -1},
        {"1 year, no weight", 2, std::nullopt, 12, noon, {}, StateKind::NeedWeight, WEIGHT, -1},
        {"no weight, too early: the log decides", 2, std::nullopt, 12, noon, {180}, StateKind::TooEarly,
         "Jetzt kein Ibuprofen. Frühestens wieder um 15:00 Uhr.", -1},
        {"below the first row", 2, 4.9, 12, noon, {}, StateKind::OutsideTable,
         "Für 4,9 kg nennt die Tabelle von Calmora Lumo Saft keine Dosis. Bitte fragen Sie Ihre Kinderarztpraxis.",
         -1},
        {"2.5 kg at 7 months", 2, 2.5, 7, noon, {}, StateKind::OutsideTable,
         "Für 2,5 kg nennt die Tabelle von Calmora Lumo Saft keine Dosis. Bitte fragen Sie Ihre Kinderarztpraxis.",
         -1},
        {"above the last row", 3, 25.0, 60, noon, {}, StateKind::OutsideTable,
         "Für 25 kg nennt die Tabelle von Calmora Tavi Saft keine Dosis. Bitte fragen Sie Ihre Kinderarztpraxis.", -1},
        {"outside the table, too early", 5, 43.5, 130, noon, {120}, StateKind::TooEarly,
         "Jetzt kein Ibuprofen. Frühestens wieder um 16:00 Uhr.", -1},
        {"too early", 2, 10.0, 12, noon, {180}, StateKind::TooEarly,
         "Jetzt kein Ibuprofen. Frühestens wieder um 15:00 Uhr.", 1},
        {"too early, tomorrow", 2, 10.5, 14, berlin(2026, 12, 24, 23, 0), {110}, StateKind::TooEarly,
         "Jetzt kein Ibuprofen. Frühestens wieder morgen um 3:10 Uhr.", 2},
        {"too early and the count reached", 2, 10.5, 14, noon, {1380, 900, 120}, StateKind::TooEarly,
         "Jetzt kein Ibuprofen. Frühestens wieder um 16:00 Uhr.", 2},
        // Doses at 3:10, 9:10 and 15:10 the day before.
        {"count reached", 2, 10.0, 12, night, {1280, 920, 560}, StateKind::DayLimitReached,
         "Die Tageshöchstmenge ist erreicht. Frühestens wieder um 3:10 Uhr.", 1},
        // Doses at 3:10, 9:10 and 15:10 today.
        {"count reached, tomorrow", 1, 8.5, 12, late, {1130, 770, 410}, StateKind::DayLimitReached,
         "Die Tageshöchstmenge ist erreicht. Frühestens wieder morgen um 3:10 Uhr.", 1},
        {"count reached without a weight", 1, std::nullopt, 12, late, {1130, 770, 410}, StateKind::DayLimitReached,
         "Die Tageshöchstmenge ist erreicht. Frühestens wieder morgen um 3:10 Uhr.", -1},
        {"possible", 2, 10.0, 12, noon, {380}, StateKind::Possible,
         "Ibuprofen ist möglich: letzte Gabe vor 6 Stunden 20 Minuten.", 1},
        {"possible, nothing given", 7, 60.0, 200, noon, {}, StateKind::Possible,
         "Ibuprofen ist möglich: in den letzten 24 Stunden keine Gabe eingetragen.", 0},
        {"possible, the last dose longer ago than 24 hours", 3, 9.0, 10, noon, {1500}, StateKind::Possible,
         "Ibuprofen ist möglich: in den letzten 24 Stunden keine Gabe eingetragen.", 0},
        {"possible, paracetamol given", 2, 10.0, 12, noon, {}, StateKind::Possible,
         "Ibuprofen ist möglich: in den letzten 24 Stunden keine Gabe eingetragen.", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Product* p = product(k.product);
        const std::string ingredient = p ? p->ingredient : PARACETAMOL;
        auto log = dosesAgo(k.now, k.ago, ingredient);
        const auto paracetamol = dosesAgo(k.now, {30}, PARACETAMOL);
        // For a product, paracetamol given 30 minutes ago is added to the log. It must neither
        // count nor delay ibuprofen; if it did, the cases expecting `Possible` would turn into
        // `TooEarly`. For another medicine it is left out, because there paracetamol is the
        // ingredient under test.
        if (p) log.insert(log.end(), paracetamol.begin(), paracetamol.end());
        const auto facts = factsFor(ingredient, log, k.now, k.kg, BERLIN);
        const auto s = stateFor(p, k.kg, k.age, facts, k.now, BERLIN);
        EXPECT_EQ(s.kind, k.kind);
        EXPECT_EQ(s.line, k.line);
        // Addresses are compared, so the state has to point at the row inside the catalogue, not
        // at a copy. For another medicine `p` is null, but its cases all have -1, and the
        // condition then never reaches `p`.
        EXPECT_EQ(s.row, k.row < 0 ? nullptr : &p->bands[k.row]);
        // A weight outside the table also sends the parent to the practice, but only in its text:
        // call buttons belong to the two age rules alone.
        EXPECT_EQ(s.callButtons, k.kind == StateKind::UnderThreeMonths || k.kind == StateKind::BelowAgeFloor);
        EXPECT_EQ(s.warning(), k.kind != StateKind::Possible);
    }
}

// No row is marked, and no next time given, under any floor: under 3 months, without a
// birthday, under the product's age floor, without a confirmed weight, outside the table;
// and a dose is "possible" only with every floor passed and a row marked.
TEST(DoseState, NoRowUnderAnyFloor) {
    const std::int64_t now = berlin(2026, 12, 24, 12, 0);
    // Ages in months on both sides of each floor: 2 and 3, 5 and 6, 23 and 24, 143 and 144. No age
    // at all must be treated as unknown, not as zero.
    const std::vector<std::optional<int>> ages = {std::nullopt, 0, 1, 2, 3, 4, 5, 6, 11, 12, 23, 24, 72, 143, 144, 216};
    const std::vector<std::optional<double>> weights = {std::nullopt, 2.5, 4.9, 5.0, 6.0,  8.0,  8.01, 10.0, 12.5,
                                                        17.0,         20.0, 25.0, 30.0, 43.0, 43.5, 60.0, 80.0};
    // No dose; one inside the 6 hours; three within 24 hours with the last 6 hours 40 minutes ago,
    // so that only the count blocks; and one 25 hours ago that no longer matters.
    const std::vector<std::vector<int>> logs = {{}, {120}, {1200, 800, 400}, {1500}};
    // Counts how often a dose was possible among the 8704 combinations. Without the check at the
    // end, rules that never allow a dose would pass the conditions inside the `if` unnoticed.
    int possible = 0;
    for (int id = 0; id <= 7; ++id)
        for (const auto& age : ages)
            for (const auto& kg : weights)
                for (const auto& ago : logs) {
                    const Product* p = product(id);
                    SCOPED_TRACE((p ? p->name : std::string("other")) + " age " + std::to_string(age.value_or(-1)) +
                                 " kg " + std::to_string(kg.value_or(-1)) + " doses " + std::to_string(ago.size()));
                    const std::string ingredient = p ? p->ingredient : "Paracetamol";
                    const auto facts = factsFor(ingredient, dosesAgo(now, ago, ingredient), now, kg, BERLIN);
                    const auto s = stateFor(p, kg, age, facts, now, BERLIN);
                    // The expected answer is worked out here from product and age alone, apart
                    // from `stateFor`. The order of the terms matters: `p` and `age` are tested
                    // before they are dereferenced.
                    const bool floors = p && age && *age >= 3 && *age >= p->minAgeMonths;
                    const Band* inTable = (p && kg) ? printedRow(*p, *kg) : nullptr;
                    EXPECT_EQ(s.kind == StateKind::UnderThreeMonths, age && *age < 3);
                    // Another medicine gives way only to the rule for babies under 3 months.
                    // Without a birthday it is still `OtherMedicine`, since no table with an age
                    // floor is involved.
                    EXPECT_EQ(s.kind == StateKind::OtherMedicine, !p && !(age && *age < 3));
                    // Once the age floors are passed, the marked row depends on the weight alone,
                    // whatever the log says; it is null without a weight or outside the table.
                    EXPECT_EQ(s.row, floors ? inTable : nullptr);
                    if (s.kind == StateKind::Possible) {
                        ++possible;
                        EXPECT_TRUE(floors && kg && inTable);
                    }
                    const bool waiting =
                        s.kind == StateKind::TooEarly || s.kind == StateKind::DayLimitReached;
                    // The word for the earliest next time must appear in both waiting states and
                    // nowhere else, so a parent below a floor never reads a time that sounds like
                    // permission.
                    EXPECT_EQ(s.line.find("Frühestens") != std::string::npos, waiting);
                    if (waiting) {
                        EXPECT_TRUE(floors);
                    }
                    EXPECT_EQ(s.callButtons,
                              s.kind == StateKind::UnderThreeMonths || s.kind == StateKind::BelowAgeFloor);
                }
    EXPECT_GT(possible, 50);
}

// Rows do not share an edge: 8 kg is the first row of Pimo, 8,01 kg the second; 10 kg is the
// 2,5-ml row of Lumo, 10,01 kg the 5-ml row.
TEST(DoseState, RowsWithoutASharedEdge) {
    // Weights lie just below, on and just above the edges. An edge belongs to the lighter row:
    // 12.5 kg is still the second row of Pimo, and 12.51 kg has none. The row of product 7 starts
    // at 40 kg and still holds at 200 kg.
    const struct {
        int product;
        double kg;
        int row;
    } cases[] = {{1, 5.99, -1}, {1, 6, 0},     {1, 8, 0},     {1, 8.01, 1},  {1, 12.5, 1},  {1, 12.51, -1},
                 {2, 4.99, -1}, {2, 5, 0},     {2, 7, 0},     {2, 7.01, 1},  {2, 10, 1},    {2, 10.01, 2},
                 {2, 15, 2},    {2, 15.01, 3}, {2, 20, 3},    {2, 20.01, -1}, {4, 17, 0},   {4, 17.01, 1},
                 {5, 30, 0},    {5, 30.01, 1}, {5, 43.01, -1}, {7, 39.99, -1}, {7, 40, 0},  {7, 200, 0}};
    for (const auto& k : cases) {
        const Product* p = product(k.product);
        EXPECT_EQ(printedRow(*p, k.kg), k.row < 0 ? nullptr : &p->bands[k.row]) << p->name << " " << k.kg;
    }
    // A table printed with "über": every weight in exactly one row, the edge in the lighter one.
    Product p;
    // The first two figures are the lower and upper weight. The closing `true` sets
    // `minExclusive`, so 8 kg itself stays out of the second row; in the first row 6 kg is
    // included.
    p.bands = {{6, 8, 1, 1, 60, 60, 3, 3, 180, "", "", ""}, {8, 12.5, 1, 1, 60, 60, 4, 4, 240, "", "", "", true}};
    // Counting in whole grams makes 8000 / 1000.0 exactly 8, which repeated adding of 0.01 would
    // not guarantee. The range starts below the table and ends above it, so weights without a row
    // are covered too.
    for (int g = 5000; g <= 14000; g += 10) {
        const double kg = g / 1000.0;
        int holding = 0;
        // The edge rule is written out again here, independent of `printedRow`. At 8 kg the first
        // row holds and the second does not, giving 1; a sum of 2 would mean overlapping rows and
        // fail the next check.
        for (const auto& b : p.bands) holding += (b.minExclusive ? kg > b.minKg : kg >= b.minKg) && kg <= b.maxKg;
        const Band* row = printedRow(p, kg);
        EXPECT_EQ(row != nullptr, holding == 1) << kg;
        if (row) {
            EXPECT_EQ(row, kg <= 8 ? &p.bands[0] : &p.bands[1]) << kg;
        }
    }
    // 8.001 kg lies between two of the 10 g steps above and must already be in the heavier row.
    EXPECT_EQ(printedRow(p, 8.001), &p.bands[1]);
    // "über" excludes its figure also where no lighter row takes it.
    Product above;
    // An infinite upper weight leaves the row open at the top, since every finite weight is below
    // it.
    above.bands = {{40, std::numeric_limits<double>::infinity(), 1, 1, 400, 400, 3, 3, 1200, "", "", "", true}};
    EXPECT_EQ(printedRow(above, 40), nullptr);
    EXPECT_EQ(printedRow(above, 40.01), &above.bands[0]);
}

TEST(DoseState, NotesCountThirdDayAndAlternation) {
    const std::int64_t now = berlin(2026, 12, 24, 12, 0);
    // Days are taken as 24 hours, which keeps the clock time at noon because no clock change falls
    // in this week. `day(1, 0)` is therefore exactly 24 hours ago: too old for the count, but
    // still yesterday for the days in a row.
    auto day = [&](int daysAgo, int minutes) { return Given{now - daysAgo * 24 * 60 * MIN - minutes * MIN, IBUPROFEN, 100}; };
    auto para = [&](int minutesAgo) { return Given{now - minutesAgo * MIN, "Paracetamol", 250}; };
    auto ibu = [&](int minutesAgo) { return Given{now - minutesAgo * MIN, IBUPROFEN, 100}; };
    const std::string alternate = " Ibuprofen und Paracetamol nur auf ärztlichen Rat abwechseln.";
    // Notes come in a fixed order: count, days in a row, the other fever medicine. The days are
    // mentioned from the third on, and a row of days ending yesterday still counts. The other
    // medicine is mentioned up to 5 hours 59 minutes after its newest dose, so 359 minutes give a
    // note and 360 do not; a dose later than `now` gives none.
    const struct {
        const char* name;
        std::string ingredient;
        std::vector<Given> log;
        std::vector<std::string> notes;
    } cases[] = {
        {"nothing given", IBUPROFEN, {}, {"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden."}},
        {"two given", IBUPROFEN, {ibu(400), ibu(800)},
         {"Ibuprofen: 2 von höchstens 3 Gaben in 24 Stunden, zuletzt vor 6 Stunden 40 Minuten."}},
        {"second day", IBUPROFEN, {day(1, 0), day(0, 60)},
         {"Ibuprofen: 1 von höchstens 3 Gaben in 24 Stunden, zuletzt vor 1 Stunde."}},
        {"third day", IBUPROFEN, {day(2, 0), day(1, 0), day(0, 60)},
         {"Ibuprofen: 1 von höchstens 3 Gaben in 24 Stunden, zuletzt vor 1 Stunde.", "Ibuprofen seit 3 Tagen – bitte ärztlich abklären lassen."}},
        // The last dose exactly 24 hours ago: out of the count, still yesterday.
        {"fourth day, none today yet", IBUPROFEN, {day(4, 0), day(3, 0), day(2, 0), day(1, 0)},
         {"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden.", "Ibuprofen seit 4 Tagen – bitte ärztlich abklären lassen."}},
        {"paracetamol 2 hours ago", IBUPROFEN, {para(120)},
         {"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden.", "Vor 2 Stunden wurde Paracetamol gegeben." + alternate}},
        {"paracetamol 5 hours 59 minutes ago", IBUPROFEN, {para(359), para(600)},
         {"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden.",
          "Vor 5 Stunden 59 Minuten wurde Paracetamol gegeben." + alternate}},
        {"paracetamol 6 hours ago", IBUPROFEN, {para(360)}, {"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden."}},
        {"paracetamol in a later row", IBUPROFEN, {para(-30)}, {"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden."}},
        {"paracetamol written in lower case", IBUPROFEN, {{now - 45 * MIN, "paracetamol", 250}},
         {"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden.", "Vor 45 Minuten wurde Paracetamol gegeben." + alternate}},
        {"ibuprofen seen from paracetamol", PARACETAMOL, {ibu(30), para(400)},
         {"Paracetamol: zuletzt vor 6 Stunden 40 Minuten.", "Vor 30 Minuten wurde Ibuprofen gegeben." + alternate}},
        {"all three", IBUPROFEN, {day(2, 0), day(1, 0), ibu(400), ibu(800), para(60)},
         {"Ibuprofen: 2 von höchstens 3 Gaben in 24 Stunden, zuletzt vor 6 Stunden 40 Minuten.",
          "Ibuprofen seit 3 Tagen – bitte ärztlich abklären lassen.",
          "Vor 1 Stunde wurde Paracetamol gegeben." + alternate}},
        {"another ingredient: no alternation", "Cetirizin", {{now - 30 * MIN, "Cetirizin", 5}, para(30), ibu(30)},
         {"Cetirizin: zuletzt vor 30 Minuten."}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The weight of 10 kg is what yields the maximum of 3 in the texts. No product contains
        // paracetamol or Cetirizin, so their notes name no maximum.
        const auto facts = factsFor(k.ingredient, k.log, now, 10.0, BERLIN);
        // The log is passed again because the facts cover one ingredient only; the last dose of
        // the other fever medicine has to be found in the log itself.
        EXPECT_EQ(notesFor(facts, k.log, now), k.notes);
    }
}

}  // namespace
