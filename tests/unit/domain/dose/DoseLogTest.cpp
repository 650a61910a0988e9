#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "domain/dose/DoseLog.h"
#include "domain/dose/DoseState.h"

// Facts from the log of doses given: last dose, the count of the last 24 hours against the
// printed count, the earliest next dose and the days in a row, in Europe/Berlin.
namespace {

using namespace dose;

constexpr std::int64_t MIN = 60 * 1000;
const QTimeZone BERLIN("Europe/Berlin");

std::int64_t berlin(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), BERLIN).toMSecsSinceEpoch();
}

// Doses of one ingredient, `minutesAgo` before `now`.
std::vector<Given> dosesAgo(std::int64_t now, const std::vector<int>& minutesAgo, const std::string& ingredient = IBUPROFEN) {
    std::vector<Given> out;
    for (int m : minutesAgo) out.push_back({now - m * MIN, ingredient, 100});
    return out;
}

// Two products of one ingredient whose rows for 9 kg print different counts.
Catalogue twoProducts() {
    Catalogue c;
    Product a;
    a.id = 1;
    a.ingredient = "Testofen";
    a.intervalHours = 8;
    a.bands = {{5, 8, 1, 1, 50, 50, 2, 2, 100, "", "", ""}, {8, 10, 1, 1, 50, 50, 4, 4, 200, "", "", "", true}};
    Product b = a;
    b.id = 2;
    b.intervalHours = 6;
    b.bands = {{7, 12, 1, 1, 50, 50, 3, 3, 150, "", "", ""}};
    c.products = {a, b};
    return c;
}

TEST(DoseLog, CountsLastDoseAndNextTime) {
    const std::int64_t now = berlin(2026, 12, 24, 12, 0);
    const struct {
        const char* name;
        std::vector<int> ago;  // minutes before now; negative: a row later than now
        std::optional<int> lastAgo;
        int count;
        std::optional<int> nextIn;  // minutes after now
        bool limit;
    } cases[] = {
        {"no dose", {}, std::nullopt, 0, std::nullopt, false},
        {"one dose 3 hours ago", {180}, 180, 1, 180, false},
        {"the interval just passed", {360}, 360, 1, std::nullopt, false},
        {"one minute short of it", {359}, 359, 1, 1, false},
        {"exactly 24 hours ago is outside the window", {1440, 1000, 700}, 700, 2, std::nullopt, false},
        {"a minute less is inside", {1439, 1000, 700}, 700, 3, 1, true},
        // Three in the window, interval passed: the next when the oldest leaves the window.
        {"count reached", {1200, 800, 400}, 400, 3, 240, true},
        // Count reached and interval not passed: the later of the two.
        {"both", {1380, 900, 120}, 120, 3, 240, true},
        // An old log may hold more than the count: the third newest decides.
        {"four in the window", {1400, 1000, 700, 380}, 380, 4, 440, true},
        {"a row later than now is ignored", {-30, 400}, 400, 1, std::nullopt, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto f = factsFor(IBUPROFEN, dosesAgo(now, k.ago), now, 10.0, BERLIN);
        EXPECT_EQ(f.ingredient, IBUPROFEN);
        EXPECT_EQ(f.maxCount24h, 3);
        EXPECT_EQ(f.intervalHours, 6);
        EXPECT_EQ(f.lastMs, k.lastAgo ? std::optional<std::int64_t>(now - *k.lastAgo * MIN) : std::nullopt);
        EXPECT_EQ(f.count24h, k.count);
        EXPECT_EQ(f.nextMs, k.nextIn ? std::optional<std::int64_t>(now + *k.nextIn * MIN) : std::nullopt);
        EXPECT_EQ(f.dayLimitReached, k.limit);
    }
}

// "Tageshöchstmenge erreicht" never beside a next time at which the window still holds the
// maximum: at nextMs the log says a dose is possible, a minute earlier it does not; and the
// next time always keeps the interval. Schedules of 1 to 6 doses with gaps of 1 to 9 hours.
TEST(DoseLog, TheNextTimeNeverContradictsTheCount) {
    const std::int64_t start = berlin(2026, 10, 24, 18, 0);  // across the autumn change
    int checked = 0;
    for (int n = 1; n <= 6; ++n)
        for (int seed = 0; seed < 40; ++seed) {
            std::vector<Given> log;
            std::int64_t t = start;
            for (int i = 0; i < n; ++i) {
                log.push_back({t, IBUPROFEN, 100});
                t += (1 + (seed * 7 + i * 3) % 9) * 60 * MIN + (seed % 4) * 13 * MIN;
            }
            for (std::int64_t now = log.back().ms; now < log.back().ms + 26 * 60 * MIN; now += 47 * MIN) {
                const auto f = factsFor(IBUPROFEN, log, now, 9.0, BERLIN);
                SCOPED_TRACE(std::to_string(n) + " doses, seed " + std::to_string(seed) + ", now +" +
                             std::to_string((now - log.back().ms) / MIN));
                if (f.dayLimitReached) {
                    ASSERT_TRUE(f.nextMs);
                }
                const auto state = stateFor(catalogue().product(2), 9.0, 12, f, now, BERLIN);
                EXPECT_EQ(state.kind == StateKind::DayLimitReached || state.kind == StateKind::TooEarly,
                          f.nextMs.has_value());
                if (!f.nextMs) continue;
                ++checked;
                EXPECT_GT(*f.nextMs, now);
                EXPECT_GE(*f.nextMs, *f.lastMs + 6 * 60 * MIN);
                const auto then = factsFor(IBUPROFEN, log, *f.nextMs, 9.0, BERLIN);
                EXPECT_FALSE(then.nextMs);
                EXPECT_FALSE(then.dayLimitReached);
                EXPECT_LT(then.count24h, then.maxCount24h);
                const auto before = factsFor(IBUPROFEN, log, *f.nextMs - MIN, 9.0, BERLIN);
                EXPECT_TRUE(before.nextMs);
            }
        }
    EXPECT_GT(checked, 500);
}

// The count limit is the ingredient's, not the product's: the same for every product at
// one weight, never above the printed count of any product's row for that weight.
TEST(DoseLog, TheCountLimitIsTheSameForEveryProductOfAnIngredient) {
    const std::int64_t now = berlin(2026, 12, 24, 12, 0);
    const auto& c = catalogue();
    for (int tenth = 20; tenth <= 800; tenth += 5) {
        const double kg = tenth / 10.0;
        SCOPED_TRACE(kg);
        const auto f = factsFor(IBUPROFEN, dosesAgo(now, {400, 800}), now, kg, BERLIN);
        ASSERT_GT(f.maxCount24h, 0);
        for (const auto& p : c.products)
            if (const Band* row = printedRow(p, kg)) {
                EXPECT_LE(f.maxCount24h, row->timesPerDay) << p.name;
            }
        // The note is the same whatever product is chosen: it depends on the facts only.
        EXPECT_EQ(notesFor(f, {}, now)[0], "Ibuprofen: 2 von höchstens " + std::to_string(f.maxCount24h) +
                                               " Gaben in 24 Stunden, zuletzt vor 6 Stunden 40 Minuten.");
    }
    // The lowest applicable row, across products; every row without a weight or outside them.
    const Catalogue two = twoProducts();
    const struct {
        std::optional<double> kg;
        int count;
        double interval;
    } cases[] = {{9.0, 3, 8}, {11.0, 3, 8}, {6.0, 2, 8}, {8.0, 2, 8}, {std::nullopt, 2, 8}, {30.0, 2, 8}};
    for (const auto& k : cases) {
        const auto f = factsFor("testofen", {}, now, k.kg, BERLIN, two);
        EXPECT_EQ(f.maxCount24h, k.count) << k.kg.value_or(-1);
        EXPECT_EQ(f.intervalHours, k.interval);
    }
    // No product of it: no count limit, no interval, no next time.
    const auto para = factsFor(PARACETAMOL, dosesAgo(now, {30, 60, 90, 120}, PARACETAMOL), now, 10.0, BERLIN);
    EXPECT_EQ(para.maxCount24h, 0);
    EXPECT_EQ(para.intervalHours, 0);
    EXPECT_EQ(para.count24h, 4);
    EXPECT_FALSE(para.dayLimitReached);
    EXPECT_EQ(para.lastMs, now - 30 * MIN);
}

TEST(DoseLog, DaysInUseEndTodayOrYesterday) {
    const std::int64_t now = berlin(2026, 12, 24, 9, 0);
    auto at = [](int day, int h) { return Given{berlin(2026, 12, day, h, 0), IBUPROFEN, 100}; };
    const struct {
        const char* name;
        std::vector<Given> log;
        int days;
    } cases[] = {
        {"none", {}, 0},
        {"today", {at(24, 7)}, 1},
        {"three days ending today", {at(22, 20), at(23, 8), at(23, 20), at(24, 7)}, 3},
        {"three days ending yesterday", {at(21, 10), at(22, 10), at(23, 23)}, 3},
        {"a day without a dose breaks it", {at(20, 10), at(21, 10), at(23, 10), at(24, 8)}, 2},
        {"ending the day before yesterday", {at(20, 10), at(21, 10), at(22, 10)}, 0},
        {"four days", {at(21, 1), at(22, 23), at(23, 0), at(24, 0)}, 4},
        {"a later row does not count", {at(22, 10), at(23, 10), at(24, 12)}, 2},
        {"another ingredient does not count", {at(22, 10), at(23, 10), {berlin(2026, 12, 24, 8, 0), PARACETAMOL, 250}}, 2},
    };
    for (const auto& k : cases) EXPECT_EQ(factsFor(IBUPROFEN, k.log, now, 20.0, BERLIN).daysInUse, k.days) << k.name;
    // Calendar days of the zone: 0:30 summer time on 25 October is 24 October in UTC.
    const std::vector<Given> log = {{berlin(2026, 10, 24, 20, 0), IBUPROFEN, 100},
                                    {berlin(2026, 10, 25, 0, 30), IBUPROFEN, 100},
                                    {berlin(2026, 10, 26, 9, 0), IBUPROFEN, 100}};
    const std::int64_t later = berlin(2026, 10, 26, 10, 0);
    EXPECT_EQ(factsFor(IBUPROFEN, log, later, 20.0, BERLIN).daysInUse, 3);
    EXPECT_EQ(factsFor(IBUPROFEN, log, later, 20.0, QTimeZone::utc()).daysInUse, 1);
}

TEST(DoseLog, IngredientsAndTheOtherFeverMedicine) {
    EXPECT_EQ(otherFeverMedicine("Ibuprofen"), std::optional<std::string>(PARACETAMOL));
    EXPECT_EQ(otherFeverMedicine("paracetamol"), std::optional<std::string>(IBUPROFEN));
    EXPECT_EQ(otherFeverMedicine("Cetirizin"), std::nullopt);
    const std::vector<Given> log = {{100, "Ibuprofen", 100}, {300, "Paracetamol", 250}, {200, "ibuprofen", 100},
                                    {50, "Cetirizin", 5}, {400, "", 0}};
    EXPECT_EQ(ingredientsGiven(log), (std::vector<std::string>{"Paracetamol", "ibuprofen", "Cetirizin"}));
    EXPECT_TRUE(ingredientsGiven({}).empty());
    // Ingredients compare without regard to case.
    EXPECT_EQ(factsFor("IBUPROFEN", log, 1000, std::nullopt, BERLIN).count24h, 2);
}

}  // namespace
