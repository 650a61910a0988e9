#pragma once
#include <string>
#include <vector>

#include "store/Database.h"

// What a dose entered on the dose screen says and stores, apart from the screen:
// the units another medicine is logged in and their amounts, the diary text of
// such a dose, the weights the weight sheet offers and the profile's weight
// statement. Plain functions (Qt Core only); nothing here works out a dose.
namespace dose_entry {

// One unit another medicine is logged in: the word stored with the dose and the sheet's caption.
struct Unit {
    const char* stored;   // "Tabletten"
    const char* caption;  // "Tablette(n)"
};
// ml, mg, Tablette(n), Zäpfchen, Kapsel(n), Tropfen.
const std::vector<Unit>& otherUnits();
// The amounts the amount sheet offers in a unit, as packs write them: ml in quarters,
// mg in steps of 5, tablets in halves, drops one by one.
std::vector<double> amountsIn(const std::string& unit);
// "2,5 ml", "120 mg", "1 Tablette", "1,5 Tabletten", "1 Zäpfchen", "1 Kapsel", "10 Tropfen".
std::string amountText(double amount, const std::string& unit);

// What an ingredient row offers for another medicine; the last is no fever medicine of the app.
constexpr const char* OTHER_INGREDIENT = "anderer Wirkstoff";
const std::vector<std::string>& ingredients();

// The diary entry of another medicine: "Fiebersaft (Paracetamol): 5 ml für Tom", without a name
// "Anderes Medikament (Paracetamol): …", for another ingredient the name alone; a last line when it
// was recorded despite a warning.
std::string otherDescription(const std::string& name, const std::string& ingredient, double amount,
                             const std::string& unit, const std::string& childName, bool warned);

// The warning column of a dose recorded under a warning: the state line and the notes shown, one a line.
std::string shownText(const std::string& line, const std::vector<std::string>& notes);

// The weight sheet after its first entry: the child forms' weights from the one of `kg` upwards, then
// the lighter ones, nearest first.
std::vector<std::string> weightsFrom(double kg);
// A child's weight as the child forms store it: 8.5 -> "Gewicht: 8500 g", 12.5 -> "Gewicht: 12.5 kg".
std::string profileWeight(double kg);
// Stores a child's weight in its profile.
constexpr const char* UPDATE_WEIGHT = "UPDATE baby SET weight = ? WHERE id = ?";
StatementPtr updateWeight(int childId, double kg);

}  // namespace dose_entry
