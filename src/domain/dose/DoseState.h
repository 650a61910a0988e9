#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/LocalZone.h"
#include "domain/dose/DoseLog.h"
#include "domain/dose/DoseRules.h"
#include "domain/dose/DoseTables.h"

// The one line that answers the parent first, the printed row to mark and the notes
// under the line. The row is the product's own; nothing here works out an amount.
namespace dose {

// What the first line of the screen says, and what the screen may offer under it.
enum class StateKind {
    UnderThreeMonths,  // age known and < 3 months: the urgent line, no row, no amount, no next time
    NeedBirthday,      // no readable birthday: ask for it, say from which age the product is for
    BelowAgeFloor,     // younger than the product's printed age floor
    NeedWeight,        // no weight, or the weight not confirmed today
    OutsideTable,      // weight below the first row or above the last row of the product's table
    TooEarly,          // the interval after the last dose has not passed
    DayLimitReached,   // the 24-hour count is reached
    Possible,          // a dose is possible now
    OtherMedicine,     // not one of the app's products: logged only, no dose shown
};
struct State {
    StateKind kind = StateKind::Possible;
    std::string line;           // the one line, e.g. "Jetzt kein Ibuprofen. Frühestens wieder um 15:00 Uhr."
    const Band* row = nullptr;  // the printed row to mark
    bool callButtons = false;   // show 112 / 116 117 right under the line (UnderThreeMonths, BelowAgeFloor)
    bool warning() const { return kind != StateKind::Possible; }  // then no ready amount is shown
};

// The child and the choice: `product` none for another medicine; `weightKg` only when confirmed;
// `ageMonths` none without a readable birthday; `facts` of the product's (or other medicine's)
// ingredient. Order: UnderThreeMonths (for every choice); another medicine then always
// OtherMedicine; a product: NeedBirthday, BelowAgeFloor, TooEarly, DayLimitReached (both from the
// log, whatever the weight), NeedWeight, OutsideTable, Possible. `row` is set only with a weight
// inside the table and only for TooEarly, DayLimitReached and Possible.
State stateFor(const Product* product, std::optional<double> weightKg, std::optional<int> ageMonths,
               const IngredientFacts& facts, std::int64_t nowMs, const LocalZone& zone);

// The printed row of `product` for a weight: rows do not share an edge (a row whose weight cell
// begins with "über" excludes its lower figure; where two rows still share one, the lighter row);
// none below the first row, above the last or in a gap between rows.
const Band* printedRow(const Product& product, double kg);

// "3 Monaten", "6 Monaten", "2 Jahren", "12 Jahren": an age floor after "ab".
std::string ageFromText(int months);

// The notes under the state line, each one line, in this order, only when they apply:
//  "<Ibuprofen>: <2> von höchstens <3> Gaben in 24 Stunden."          (maxCount24h > 0), ending
//      ", zuletzt vor <6 Stunden 40 Minuten>." when the last dose lies within 24 hours
//  "<Cetirizin>: zuletzt vor <30 Minuten>."                            (no count, last dose within 24 hours)
//  "<Ibuprofen> seit <3> Tagen – bitte ärztlich abklären lassen."       (daysInUse >= 3)
//  "Vor <2 Stunden> wurde <Paracetamol> gegeben. Ibuprofen und Paracetamol nur auf ärztlichen Rat abwechseln."
//                                                                      (the other fever medicine within 6 hours)
std::vector<std::string> notesFor(const IngredientFacts& facts, const std::vector<Given>& given, std::int64_t nowMs);

}  // namespace dose
