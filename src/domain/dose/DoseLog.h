#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/LocalZone.h"
#include "domain/dose/DoseRules.h"
#include "domain/dose/DoseTables.h"

// Facts from the log of doses given: the last dose of an ingredient, the doses of the
// last 24 hours against the printed count, when the next one is possible, how many days
// in a row it was given. Nothing here works out an amount.
namespace dose {

// The fever medicines whose alternation the app notes.
constexpr const char* IBUPROFEN = "Ibuprofen";
constexpr const char* PARACETAMOL = "Paracetamol";

// What the log says about one ingredient at `nowMs`, computed from the doses given only
// (never from a dose about to be entered).
struct IngredientFacts {
    std::string ingredient;
    std::optional<std::int64_t> lastMs;  // the latest dose at or before nowMs
    int count24h = 0;                    // doses in the 24 hours up to nowMs (later than now-24h)
    int maxCount24h = 0;  // the lowest "Wie oft am Tag?" among the table rows of this ingredient's
                          // products that apply to the weight (every row when the weight is none
                          // or no row holds it); 0 when the app has no product of it
    double intervalHours = 0;            // the products' printed interval (the longest); 0 when none
    std::optional<std::int64_t> nextMs;  // the earliest moment a next dose keeps both the interval
                                         // after lastMs and the count limit of every 24-hour
                                         // window; none when a dose is possible at nowMs
    bool dayLimitReached = false;        // count24h >= maxCount24h > 0
    int daysInUse = 0;  // consecutive calendar days with a dose of it, ending today or yesterday
};

// `weightKg`: the confirmed weight, if any. Doses later than nowMs are ignored (old rows may
// hold them). Ingredients compare without regard to case.
IngredientFacts factsFor(const std::string& ingredient, const std::vector<Given>& given, std::int64_t nowMs,
                         std::optional<double> weightKg, const LocalZone& zone,
                         const Catalogue& catalogue = dose::catalogue());
// The other fever medicine of a fever medicine (Ibuprofen <-> Paracetamol); none for any other.
std::optional<std::string> otherFeverMedicine(const std::string& ingredient);
// Every ingredient that has a dose in `given`, each once (spelled as in its latest dose), in the
// order of their latest dose (newest first).
std::vector<std::string> ingredientsGiven(const std::vector<Given>& given);

}  // namespace dose
