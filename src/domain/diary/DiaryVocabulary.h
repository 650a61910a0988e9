#pragma once
#include <optional>
#include <string>
#include <vector>

// The health diary's words: categories, their captions and icons, the rows
// each category shows, the headache lists and the fever thresholds. Shared by
// the diary menu, the new-entry and editing forms and the diary list.
namespace diary {

// What the category sheet asks for.
constexpr const char* CATEGORY_SHEET_TITLE = "Art des Eintrags";

struct Category {
    const char* key;
    const char* caption;  // the type row's text, stored in `type`
    const char* icon;
};

// In the order of the type list of the new-entry form.
const std::vector<Category>& categories();
std::optional<Category> category(const std::string& key);

// A choice row of the headache form: key, caption with its colon, left icon, entries.
struct ChoiceRow {
    const char* key;
    const char* caption;
    const char* icon;
    std::vector<std::string> entries;
};
const std::vector<ChoiceRow>& headacheRows();
const ChoiceRow* headacheRow(const std::string& key);

// The strength row's icon for a chosen strength ("leicht", "mittel", "stark").
const char* strengthIcon(const std::string& strength);

// Fever thresholds: 39 or more alert, 37 or more high, below that normal.
const char* feverIcon(double reading);


constexpr const char* TEMPERATURE_CAPTION = "Temperatur:";
constexpr const char* MEDS_CAPTION = "Verabreichte Medikamente";

}  // namespace diary
