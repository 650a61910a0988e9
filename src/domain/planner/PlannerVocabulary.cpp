/*
 * Holds the planner's fixed word lists and answers questions about a category key. The lists are
 * built on first use and handed out by reference; the menu's list is a copy of the general one
 * with two captions replaced, so keys, icons and order agree.
 */
#include "domain/planner/PlannerVocabulary.h"

namespace planner {

const std::vector<Category>& categories() {
    static const std::vector<Category> list{
        {"bottle", "Stillen / Fläschchen", "ListIconBottle"},
        {"glas", "Gläschen geben", "ListIconBottle"},
        {"sleep", "Schlaf", "ListIconSleep"},
        {"diaper", "Windeln wechseln", "ListIconDiaper"},
        {"reminder", "Erinnerung", "ListIconDate"},
        {"note", "Notiz", "ListIconDescription"},
    };
    return list;
}

std::optional<Category> category(const std::string& key) {
    for (const auto& c : categories())
        if (key == c.key) return c;
    return std::nullopt;
}

const std::vector<Category>& menuChoices() {
    static const std::vector<Category> list = [] {
        auto out = categories();
        for (auto& c : out) {
            if (std::string(c.key) == "sleep") c.caption = "Schlafen";
            if (std::string(c.key) == "reminder") c.caption = "Erinnerung erstellen";
        }
        return out;
    }();
    return list;
}

bool hasAmount(const std::string& key) { return key == "bottle" || key == "glas" || key == "breastfeed"; }

// Defined by exclusion, so an unknown key counts as having a duration, whereas hasAmount refuses
// it.
bool hasDuration(const std::string& key) { return key != "diaper" && key != "reminder" && key != "note"; }

std::string listIcon(const std::string& key) {
    // Handled first because category() finds no entry for this key.
    if (key == "breastfeed") return "ListIconBottle";
    const auto c = category(key);
    return c ? c->icon : std::string();
}

const std::vector<std::string>& amounts() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (int ml = 0; ml <= 500; ml += 10) out.push_back(std::to_string(ml) + " ml");
        return out;
    }();
    return list;
}

const std::vector<std::string>& durations() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        // n counts half hours: 1 gives "0 h 30 min", 3 gives "1 h 30 min", 24 gives "12 h 00 min".
        for (int n = 1; n <= 24; ++n)
            out.push_back(std::to_string(n / 2) + " h " + (n % 2 ? "30" : "00") + " min");
        return out;
    }();
    return list;
}

}  // namespace planner
