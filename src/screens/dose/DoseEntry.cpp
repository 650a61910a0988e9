/*
 * Turns amounts, units, ingredients and weights into the lists, texts and SQL statement of a dose
 * entry. Each function works from its arguments and fixed tables alone, so the order of calls does
 * not matter. The stored unit words tie them together: amountsIn and amountText branch on the
 * strings otherUnits hands out, so a changed word must change in all three.
 */
#include "screens/dose/DoseEntry.h"

#include <algorithm>
#include <cmath>

#include "domain/baby/BabyVocabulary.h"
#include "domain/dose/DoseAdvice.h"
#include "domain/dose/DoseRules.h"

namespace dose_entry {

namespace {
constexpr double EPS = 1e-9;
}

const std::vector<Unit>& otherUnits() {
    static const std::vector<Unit> units{{"ml", "ml"},           {"mg", "mg"},          {"Tabletten", "Tablette(n)"},
                                         {"Zäpfchen", "Zäpfchen"}, {"Kapseln", "Kapsel(n)"}, {"Tropfen", "Tropfen"}};
    return units;
}

// Counts in whole steps and scales each one, so no rounding error adds up: ml run from 0.25 to 20,
// tablets from 0.5 to 4. Zäpfchen, Kapseln and any unknown word share the last branch, 1 to 4.
std::vector<double> amountsIn(const std::string& unit) {
    std::vector<double> out;
    if (unit == "ml") {
        for (int quarter = 1; quarter <= 80; ++quarter) out.push_back(quarter * 0.25);
    } else if (unit == "mg") {
        for (int mg = 5; mg <= 1000; mg += 5) out.push_back(mg);
    } else if (unit == "Tabletten") {
        for (int half = 1; half <= 8; ++half) out.push_back(half * 0.5);
    } else if (unit == "Tropfen") {
        for (int n = 1; n <= 60; ++n) out.push_back(n);
    } else {
        for (int n = 1; n <= 4; ++n) out.push_back(n);
    }
    return out;
}

std::string amountText(double amount, const std::string& unit) {
    // Compared within EPS because the amount is a double; 0.5 therefore takes the plural, like 2.
    const bool one = std::fabs(amount - 1) < EPS;
    if (unit == "Tabletten") return dose::decimal(amount) + (one ? " Tablette" : " Tabletten");
    if (unit == "Kapseln") return dose::decimal(amount) + (one ? " Kapsel" : " Kapseln");
    return dose::decimal(amount) + " " + unit;  // ml, mg, Zäpfchen, Tropfen
}

const std::vector<std::string>& ingredients() {
    static const std::vector<std::string> all{"Ibuprofen", "Paracetamol", OTHER_INGREDIENT};
    return all;
}

std::string otherDescription(const std::string& name, const std::string& ingredient, double amount,
                             const std::string& unit, const std::string& childName, bool warned) {
    std::string text = name.empty() ? std::string(dose::OTHER_MEDICINE) : name;
    if (ingredient != OTHER_INGREDIENT) text += " (" + ingredient + ")";
    text += ": " + amountText(amount, unit);
    if (!childName.empty()) text += " für " + childName;
    if (warned) text += "\nTrotz Warnhinweis eingetragen.";
    return text;
}

std::string shownText(const std::string& line, const std::vector<std::string>& notes) {
    std::string text = line;
    // The line break depends on the text so far, so an empty state line leaves no blank first
    // line.
    for (const auto& n : notes) text += (text.empty() ? "" : "\n") + n;
    return text;
}

std::vector<std::string> weightsFrom(double kg) {
    const auto& all = baby::weightChoices();
    // With choices a, b, c, d and a match on c the result is c, d, b, a. Without a match `at` is
    // the end, and the whole list comes out backwards.
    const auto at = std::find(all.begin(), all.end(), dose::weightChoice(kg));
    std::vector<std::string> out(at, all.end());
    for (auto it = std::make_reverse_iterator(at); it != all.rend(); ++it) out.push_back(*it);
    return out;
}

std::string profileWeight(double kg) { return "Gewicht: " + dose::weightChoice(kg); }

StatementPtr updateWeight(int childId, double kg) {
    auto st = std::make_shared<SqlStatement>(UPDATE_WEIGHT);
    // Parameters count from 0 in the order of the question marks: weight, then id.
    st->setParameter(0, profileWeight(kg));
    st->setParameter(1, static_cast<std::int64_t>(childId));
    return st;
}

}  // namespace dose_entry
