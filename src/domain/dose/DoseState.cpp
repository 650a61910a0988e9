/*
 * Decides which single state applies to a child, a product and the dose log, and words the German
 * line and notes shown for it. stateFor is a chain of early returns, so the order of its checks is
 * the priority of the states. It relies on facts computed beforehand for the same ingredient and
 * moment, and finds the table row through printedRow, which the log code also uses to choose a
 * daily count. notesFor works on the same facts independently of the state, and reads the dose
 * list only for the other fever medicine.
 */
#include "domain/dose/DoseState.h"

#include <QString>
#include <cmath>

#include "domain/baby/BabyVocabulary.h"
#include "domain/dose/DoseTime.h"

namespace dose {

namespace {

// Weights are read from texts with at most three decimals (grams): this only absorbs
// the rounding of their conversion.
constexpr double EPS = 1e-9;

bool same(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The upper edge always belongs to the row, the lower one only without minExclusive. For a row
// from 10 to 15 kg, exactly 10 kg fits only when minExclusive is false, while 15 kg fits either
// way.
bool holds(const Band& band, double kg) {
    const bool aboveMin = band.minExclusive ? kg > band.minKg + EPS : kg >= band.minKg - EPS;
    return aboveMin && kg <= band.maxKg + EPS;
}

// "um 3:10 Uhr", "morgen um 3:10 Uhr", "am 26.12. um 3:10 Uhr".
std::string atText(std::int64_t atMs, std::int64_t nowMs, const LocalZone& zone) {
    const std::string t = laterText(atMs, nowMs, zone);
    // A text that starts with a digit is a bare clock time and needs the "um"; one that starts
    // with a word already reads as a phrase.
    return (!t.empty() && t[0] >= '0' && t[0] <= '9') ? "um " + t : t;
}

}  // namespace

// The first match wins, so the lighter row takes a shared edge only while the bands are listed
// from light to heavy. The pointer refers into product.bands and must not outlive the product or a
// change to that list.
const Band* printedRow(const Product& product, double kg) {
    for (const auto& band : product.bands)
        if (holds(band, kg)) return &band;
    return nullptr;
}

std::string ageFromText(int months) {
    // Only whole years from two upwards become years: 24 gives "2 Jahren", but 12 and 30 stay "12
    // Monaten" and "30 Monaten".
    if (months >= 24 && months % 12 == 0) return std::to_string(months / 12) + " Jahren";
    return std::to_string(months) + (months == 1 ? " Monat" : " Monaten");
}

State stateFor(const Product* product, std::optional<double> weightKg, std::optional<int> ageMonths,
               const IngredientFacts& facts, std::int64_t nowMs, const LocalZone& zone) {
    State s;
    // Comes before the product check, so the urgent line also appears for another medicine. An
    // unknown age passes on to the checks below.
    if (ageMonths && *ageMonths < 3) {
        s.kind = StateKind::UnderThreeMonths;
        s.line = "Ein Baby unter 3 Monaten mit 38,0 °C oder mehr muss sofort ärztlich untersucht werden.";
        s.callButtons = true;
        return s;
    }
    if (!product) {
        s.kind = StateKind::OtherMedicine;
        s.line =
            "Für dieses Medikament zeigt die App keine Dosis: Es gelten die Packungsbeilage und der Rat Ihrer "
            "Ärztin oder Ihres Arztes.";
        return s;
    }
    if (!ageMonths) {
        s.kind = StateKind::NeedBirthday;
        // Names at least 3 months even if the product's floor is lower, since younger babies get
        // the urgent line anyway.
        s.line = "Bitte das Geburtsdatum eintragen. " + product->name + ": für Kinder ab " +
                 ageFromText(std::max(3, product->minAgeMonths)) + ".";
        return s;
    }
    // Reading the age here depends on the return above for a missing birthday.
    if (*ageMonths < product->minAgeMonths) {
        s.kind = StateKind::BelowAgeFloor;
        s.line = product->name + ": erst für Kinder ab " + ageFromText(product->minAgeMonths) +
                 ". Bitte fragen Sie Ihre Kinderarztpraxis.";
        s.callButtons = true;
        return s;
    }
    // Looked up before the log checks so that the two waiting states can mark the row too; it
    // stays null without a weight or outside the table.
    const Band* row = weightKg ? printedRow(*product, *weightKg) : nullptr;
    const std::string& ingredient = product->ingredient;
    const bool waiting = facts.nextMs && *facts.nextMs > nowMs;
    const std::int64_t intervalMs = static_cast<std::int64_t>(std::llround(facts.intervalHours * HOUR_MS));
    const bool intervalPassed = !facts.lastMs || nowMs >= *facts.lastMs + intervalMs;
    // When both limits apply, the interval decides the wording. With a 6-hour interval, at most 3
    // doses and doses at 0:00, 6:00 and 12:00, 13:00 gives TooEarly, and 19:00 gives
    // DayLimitReached because the interval ended at 18:00. Both lines name midnight, when the
    // first dose leaves the 24-hour window.
    if (waiting && !(intervalPassed && facts.dayLimitReached)) {
        s.kind = StateKind::TooEarly;
        s.line = "Jetzt kein " + ingredient + ". Frühestens wieder " + atText(*facts.nextMs, nowMs, zone) + ".";
        s.row = row;
        return s;
    }
    if (facts.dayLimitReached) {
        s.kind = StateKind::DayLimitReached;
        s.line = "Die Tageshöchstmenge ist erreicht.";
        if (waiting) s.line += " Frühestens wieder " + atText(*facts.nextMs, nowMs, zone) + ".";
        s.row = row;
        return s;
    }
    if (!weightKg) {
        s.kind = StateKind::NeedWeight;
        s.line = "Bitte das heutige Gewicht bestätigen: Die Tabelle richtet sich nach dem Gewicht.";
        return s;
    }
    if (!row) {
        s.kind = StateKind::OutsideTable;
        s.line = "Für " + baby::weightText(*weightKg) + " nennt die Tabelle von " + product->name +
                 " keine Dosis. Bitte fragen Sie Ihre Kinderarztpraxis.";
        return s;
    }
    s.kind = StateKind::Possible;
    s.row = row;
    // A dose exactly 24 hours old no longer counts as recent, matching the strict window behind
    // count24h.
    if (facts.lastMs && nowMs - *facts.lastMs < DAY_MS)
        s.line = ingredient + " ist möglich: letzte Gabe vor " + spanText(nowMs - *facts.lastMs) + ".";
    else
        s.line = ingredient + " ist möglich: in den letzten 24 Stunden keine Gabe eingetragen.";
    return s;
}

std::vector<std::string> notesFor(const IngredientFacts& facts, const std::vector<Given>& given, std::int64_t nowMs) {
    std::vector<std::string> out;
    // The last dose, also where the state line speaks of something else (a floor, the weight).
    const bool recent = facts.lastMs && *facts.lastMs <= nowMs && nowMs - *facts.lastMs < DAY_MS;
    // Empty when there is no recent dose; both uses below check recent first.
    const std::string last = recent ? "zuletzt vor " + spanText(nowMs - *facts.lastMs) : std::string();
    // With a known maximum the note appears even at a count of 0; without one, only a recent dose
    // produces a note.
    if (facts.maxCount24h > 0)
        out.push_back(facts.ingredient + ": " + std::to_string(facts.count24h) + " von höchstens " +
                      std::to_string(facts.maxCount24h) + " Gaben in 24 Stunden" + (recent ? ", " + last : "") + ".");
    else if (recent)
        out.push_back(facts.ingredient + ": " + last + ".");
    if (facts.daysInUse >= 3)
        out.push_back(facts.ingredient + " seit " + std::to_string(facts.daysInUse) +
                      " Tagen – bitte ärztlich abklären lassen.");
    if (const auto other = otherFeverMedicine(facts.ingredient)) {
        std::optional<std::int64_t> last;
        // The list need not be sorted: the scan keeps the latest matching dose and skips future
        // ones. The window is strict, so at 12:00 a dose from 6:00 is left out, and of doses at
        // 7:00 and 9:30 the later one is reported.
        for (const auto& d : given)
            if (same(d.ingredient, *other) && d.ms <= nowMs && d.ms > nowMs - 6 * HOUR_MS && (!last || d.ms > *last))
                last = d.ms;
        if (last)
            out.push_back("Vor " + spanText(nowMs - *last) + " wurde " + *other +
                          " gegeben. Ibuprofen und Paracetamol nur auf ärztlichen Rat abwechseln.");
    }
    return out;
}

}  // namespace dose
