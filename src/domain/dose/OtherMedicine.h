#pragma once
#include <string>
#include <vector>

// Another medicine, one that is not among the app's products: logged only, in the
// units and amounts its pack is written in; the app shows no dose for it.
namespace dose {

// What another medicine is called on the screen and in the diary.
constexpr const char* OTHER_MEDICINE = "Anderes Medikament";
// What an ingredient row offers for another medicine; the last is no fever medicine of the app.
constexpr const char* OTHER_INGREDIENT = "anderer Wirkstoff";
const std::vector<std::string>& otherIngredients();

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

}  // namespace dose
