/*
 * Supplies fixed choice lists for logging a medicine outside the product tables: ingredients,
 * units and the amounts offered for a unit, which is looked up by its stored word, not its
 * caption.
 */
#include "domain/dose/OtherMedicine.h"

namespace dose {

const std::vector<std::string>& otherIngredients() {
    static const std::vector<std::string> all{"Ibuprofen", "Paracetamol", OTHER_INGREDIENT};
    return all;
}

const std::vector<Unit>& otherUnits() {
    static const std::vector<Unit> units{{"ml", "ml"},           {"mg", "mg"},          {"Tabletten", "Tablette(n)"},
                                         {"Zäpfchen", "Zäpfchen"}, {"Kapseln", "Kapsel(n)"}, {"Tropfen", "Tropfen"}};
    return units;
}

std::vector<double> amountsIn(const std::string& unit) {
    std::vector<double> out;
    if (unit == "ml") {
        // Counting whole quarters avoids rounding drift; the list runs from 0.25 to 20 ml.
        for (int quarter = 1; quarter <= 80; ++quarter) out.push_back(quarter * 0.25);
    } else if (unit == "mg") {
        for (int mg = 5; mg <= 1000; mg += 5) out.push_back(mg);
    } else if (unit == "Tabletten") {
        for (int half = 1; half <= 8; ++half) out.push_back(half * 0.5);
    } else if (unit == "Tropfen") {
        for (int n = 1; n <= 60; ++n) out.push_back(n);
    } else {
        // Suppositories, capsules and any unknown unit get whole pieces, 1 to 4.
        for (int n = 1; n <= 4; ++n) out.push_back(n);
    }
    return out;
}

}  // namespace dose
