#pragma once
#include <QDate>
#include <QTimeZone>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/dose/DoseTables.h"

// What the dose helper computes from a product's table, the per-ingredient
// limits and the doses already given: the single dose for a weight, the
// rolling 24-hour totals, the earliest next dose and the warnings. Times are
// milliseconds since 1970 UTC; clock texts are in the zone given. Pure
// functions, no state.
namespace dose {

constexpr std::int64_t HOUR_MS = 3600 * 1000;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

// One dose already given, as the totals need it.
struct Given {
    std::int64_t ms = 0;
    std::string ingredient;
    double mg = 0;
};

// The weight of a profile's weight text: "Gewicht: 12.5 kg", "Gewicht: 8500 g",
// "12,5 kg"; none for "Gewicht:" or anything unreadable.
std::optional<double> weightKg(const std::string& weightText);
// "12,5 kg", "8 kg".
std::string weightText(double kg);
// The entry of the child forms' weight choice nearest below a weight: 8.55 -> "8500 g", 12.5 -> "12.5 kg".
std::string weightChoice(double kg);
// Whole months of age on `today` of a child born on the day of the record date
// text `birthday`; none when it cannot be read or lies in the future.
std::optional<int> ageMonths(const std::string& birthday, const QDate& today);

// The table row for a weight: the first row that holds it (neighbouring rows
// share their boundary, the lighter one counts); in a gap between two rows the
// lighter row. None below the first row or above the last.
const Band* bandFor(const Product& product, double kg);

// The dose the helper suggests.
struct Suggestion {
    double unitsMin = 0, unitsMax = 0;  // in the product's unit (for another medicine: mg)
    double mgMin = 0, mgMax = 0;
    double dayMg = 0;        // at most per 24 hours for this weight
    double intervalHours = 0;
    const Band* band = nullptr;
};
// From the product's table, within the ingredient's limits; none without a
// weight, outside the table, or where the table would break a limit.
std::optional<Suggestion> suggest(const Product& product, const Limits* limits, std::optional<double> kg);
// Another medicine: at most the mg/kg limit of its ingredient, in whole mg;
// none without a weight or without known limits.
std::optional<Suggestion> suggestOther(const Limits* limits, std::optional<double> kg);

// The most of an ingredient allowed in 24 hours for this weight: the lower of
// the mg/kg and the absolute limit (the absolute one alone without a weight).
std::optional<double> dayMaximum(const Limits* limits, std::optional<double> kg);

// The sum of an ingredient's doses in the 24 hours up to `atMs` (later than
// atMs - 24 h, not later than atMs).
double total24h(const std::vector<Given>& doses, const std::string& ingredient, std::int64_t atMs);
// The largest sum of any 24-hour window that holds `atMs`, with a new dose of
// `mg` at `atMs` included.
double peak24hWith(const std::vector<Given>& doses, const std::string& ingredient, std::int64_t atMs, double mg);

// The earliest moment from which a dose of `mg` keeps the interval after the
// last dose of the ingredient up to `atMs` and the 24-hour maximum; none when
// nothing limits it (no earlier dose within reach).
std::optional<std::int64_t> earliestNext(const std::vector<Given>& doses, const std::string& ingredient,
                                         std::int64_t atMs, double intervalHours, double mg,
                                         std::optional<double> dayMax);

// "14:05" in the zone; with the day ("25.12. um 02:05") when it is not the day of `reference`.
std::string clockText(std::int64_t ms, const QTimeZone& zone);
std::string momentText(std::int64_t ms, std::int64_t referenceMs, const QTimeZone& zone);
// "2 Stunden und 5 Minuten", "45 Minuten", "1 Stunde".
std::string durationText(std::int64_t ms);
// "2,5 ml", "1 Zäpfchen", "2 Tabletten", "1 Weichkapsel"; for mg: "200 mg".
std::string amountText(double amount, const std::string& unit);
// A number with a decimal comma and at most two decimals: 2.5 -> "2,5", 3.75 -> "3,75".
std::string decimal(double v);

// The moment as ISO 8601 text with its UTC offset in the zone: "2026-03-29T03:30:00+02:00".
std::string isoText(std::int64_t ms, const QTimeZone& zone);
std::optional<std::int64_t> fromIso(const std::string& text);

// A proposed dose and what it is checked against.
struct Proposal {
    const Product* product = nullptr;  // none: another medicine
    std::string ingredient;
    double mg = 0;
    std::int64_t atMs = 0;
    std::optional<double> kg;
    std::optional<int> ageMonths;
};

enum class WarningKind { NoWeight, BelowWeight, AboveWeight, BelowAge, AboveSingle, TooEarly, DayMaximum };
struct Warning {
    WarningKind kind;
    std::string text;
};
std::vector<Warning> warnings(const Proposal& proposal, const Limits* limits, const std::vector<Given>& doses,
                              const QTimeZone& zone);

}  // namespace dose
