/*
 * Builds the entry form for a category, which arrives as the screen's value or from the selector
 * sheet; both ways end in buildColumn(). Saving turns the form's fields into the INSERT statement.
 */
#include "screens/planner/PlannerNew.h"

#include "store/Database.h"
#include "domain/planner/PlannerVocabulary.h"

PlannerNew::PlannerNew() : PlannerForm(NAME, "Ereignis hinzufügen", false) {}

void PlannerNew::setValue(const std::optional<std::string>& value) {
    // A step back or a tab brings no key: the form stays as it was.
    if (!value || value->empty()) return;
    buildColumn(*value);
}

void PlannerNew::typeSelected() {
    std::vector<Choice> choices;
    for (const auto& c : planner::categories()) choices.emplace_back(c.caption, c.key);
    makeScrollSelector(choices, [this](const std::string& key) { buildColumn(key); }, category(), planner::CATEGORY_SHEET_TITLE);
}

std::shared_ptr<SqlStatement> PlannerNew::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(INSERT);
    // The order must match the column list of INSERT: index 0 binds the category, index 6 the
    // picture.
    const std::string values[] = {
        _category,           getListItem("type"), getListItem("amount"), getDateItem("date"),
        getListItem("duration"), getTextItem("desc"), picture,
    };
    int i = 0;
    for (const auto& v : values) st->setParameter(i++, v);
    return st;
}
