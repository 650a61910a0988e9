#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/LocalZone.h"
#include "domain/dose/DoseTables.h"

// The dose helper's plain units and texts: a dose as the log counts it, amounts
// in a unit, and moments as stored. Times are milliseconds since 1970 UTC.
// Pure functions, no state; nothing here works out a dose.
namespace dose {

constexpr std::int64_t HOUR_MS = 3600 * 1000;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

// One dose already given, as the totals need it.
struct Given {
    std::int64_t ms = 0;
    std::string ingredient;
    double mg = 0;
};

// "2,5 ml", "1 Zäpfchen", "2 Tabletten", "1 Weichkapsel"; for mg: "200 mg".
std::string amountText(double amount, const std::string& unit);

// The moment as ISO 8601 text with its UTC offset in the zone: "2026-03-29T03:30:00+02:00".
std::string isoText(std::int64_t ms, const LocalZone& zone);
std::optional<std::int64_t> fromIso(const std::string& text);

// An amount in the product's unit with its mg, "2,5 ml (100 mg)"; in mg
// alone for another medicine (no product), "200 mg".
std::string amountCaption(double amount, const Product* product);
// The amount row: "Menge: bitte wählen" for none; the mg on a line of their
// own, so the row never breaks inside them: "Menge: 2,5 ml\n(100 mg)".
std::string amountRowText(double amount, const Product* product);

}  // namespace dose
