#pragma once
#include <optional>
#include <string>
#include <vector>

// The day planner's words: categories with their captions and icons, which
// rows each category shows, the amount and duration lists and the captions of
// the menu's choice. Shared by the planner menu, the forms and the list.
namespace planner {

// What the category sheet asks for.
constexpr const char* CATEGORY_SHEET_TITLE = "Art des Ereignisses";

struct Category {
    const char* key;
    const char* caption;  // the type row's text, stored in `type`
    const char* icon;
};

// The six categories offered, in the order of every choice list of the forms
// and the list; "breastfeed" is recognised but not among them.
const std::vector<Category>& categories();
std::optional<Category> category(const std::string& key);

// The menu's choice: the same keys, two captions worded as actions.
const std::vector<Category>& menuChoices();

// The feeding categories, "breastfeed" included, show an amount row.
bool hasAmount(const std::string& key);
// Every category but nappies, reminders and notes shows a duration row.
bool hasDuration(const std::string& key);

// The report row's icon on the planner list; the empty text for an unknown key.
std::string listIcon(const std::string& key);

// "0 ml" to "500 ml" in steps of 10.
const std::vector<std::string>& amounts();
// "0 h 30 min" to "12 h 00 min" in half hours.
const std::vector<std::string>& durations();

constexpr const char* AMOUNT_CAPTION = "Menge:";
constexpr const char* DURATION_CAPTION = "Dauer:";

}  // namespace planner
