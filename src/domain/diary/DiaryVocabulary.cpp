/*
 * Holds the fixed word lists of the health diary and looks up entries and icons in them. The lists
 * are built on first use and never change afterwards, so references and pointers into them stay
 * valid. The lookups compare keys exactly and go through the lists from the front, so a key
 * spelled differently from its table entry is not found.
 */
#include "domain/diary/DiaryVocabulary.h"

#include <QString>

namespace diary {

const std::vector<Category>& categories() {
    static const std::vector<Category> list{
        {"allergy", "Allergie", "ListIconAllergy"},
        {"doctor", "Arzttermin", "ListIconDoctor"},
        {"sickness", "Erkrankung", "ListIconSickness"},
        {"fever", "Fieber", "ListIconFever"},
        {"waxination", "Impfung", "ListIconWaxination"},
        {"pain", "Kopfschmerzen", "ListIconPain"},
        {"medicine", "Medikament", "ListIconMedicine"},
    };
    return list;
}

// Returns a copy, whose texts still point to string literals and so outlive it.
std::optional<Category> category(const std::string& key) {
    for (const auto& c : categories())
        if (key == c.key) return c;
    return std::nullopt;
}

namespace {
// Entries from "1 Stunde" to "24 Stunden"; only the first is singular.
std::vector<std::string> durations() {
    std::vector<std::string> out;
    for (int h = 1; h <= 24; ++h) out.push_back(std::to_string(h) + (h == 1 ? " Stunde" : " Stunden"));
    return out;
}
}  // namespace

const std::vector<ChoiceRow>& headacheRows() {
    static const std::vector<ChoiceRow> rows{
        {"strength", "Stärke:", "ListIconPainLight", {"leicht", "mittel", "stark"}},
        {"duration", "Dauer:", "ListIconDuration", durations()},
        {"pain", "Schmerzart:", "ListIconPain", {"pulsierend/pochend", "dumpf/drückend"}},
        {"location", "Schmerzort:", "ListIconPain", {"einseitig", "beidseitig"}},
        {"symptoms", "Begleitsymptome:", "ListIconPain", {"Erbrechen", "Übelkeit", "lärmscheu", "lichtscheu", "Sehstörung"}},
        {"cause",
         "Auslöser:",
         "ListIconPain",
         {"Sport", "zu wenig Schlaf", "Erkältung", "Schule", "Fernsehen", "Computerspielen", "Wetterwechsel",
          "Traurigkeit/Ärger", "Klassenarbeiten", "Prüfungen", "Käse", "Schokolade", "Cola", "Andere"}},
    };
    return rows;
}

// The pointer leads into the static list, so the caller must not delete it; an unknown key gives
// nullptr.
const ChoiceRow* headacheRow(const std::string& key) {
    for (const auto& r : headacheRows())
        if (key == r.key) return &r;
    return nullptr;
}

// Any other text, an empty one included, gets the light icon, the same one the strength row
// carries in its list.
const char* strengthIcon(const std::string& strength) {
    if (strength == "mittel") return "ListIconPainMedium";
    if (strength == "stark") return "ListIconPainHeavy";
    return "ListIconPainLight";
}

const char* feverIcon(double reading) {
    // The higher threshold has to be tested first, as 39 also passes the test for 37: 38.9 gives
    // the high icon, 39 the alert.
    if (reading >= 39) return "ListIconFeverAlert";
    if (reading >= 37) return "ListIconFeverHigh";
    return "ListIconFever";
}

}  // namespace diary
