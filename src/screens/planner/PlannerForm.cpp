/*
 * Turns a category key, with or without a stored event, into the form's rows. The category is kept
 * because the mail report later repeats the same tests for amount and duration, so that it lists
 * the rows that were built.
 */
#include "screens/planner/PlannerForm.h"

#include "domain/planner/PlannerVocabulary.h"

namespace {
// No record and a missing column both read as empty text, so one path serves new and stored
// events.
std::string stored(const PlannerForm::Record* r, const char* column) {
    if (!r) return {};
    auto it = r->find(column);
    return it == r->end() ? std::string() : it->second;
}
}  // namespace

PlannerForm::PlannerForm(std::string name, const std::string& headline, bool editing)
    : FormScreen(std::move(name), "Tagesplaner", headline), _editing(editing) {}

void PlannerForm::buildColumn(const std::string& categoryKey, const Record* record) {
    const auto known = planner::category(categoryKey);
    _category = categoryKey;
    // The column is rebuilt from nothing; otherwise a change of category would leave the old rows
    // in place.
    clearRows();
    // An unknown key has no icon; the editing form shows its stored type text, the new form the key.
    std::string typeText = known ? known->caption : (record ? stored(record, "type") : categoryKey);
    addListRow(typeText, "type", known ? known->icon : "", !_editing);
    if (planner::hasAmount(_category)) {
        const std::string text = stored(record, "amount");
        // With nothing stored the row shows its caption as a prompt, with a stored amount that
        // text instead.
        addListRow(text.empty() ? planner::AMOUNT_CAPTION : text, "amount", "ListIconBottle");
    }
    addDateRow();
    // Needs the date row just added; a new event keeps what addDateRow put there.
    if (record) setDateTime(stored(record, "date"));
    if (planner::hasDuration(_category)) {
        const std::string text = stored(record, "duration");
        addListRow(text.empty() ? planner::DURATION_CAPTION : text, "duration", "ListIconDuration");
    }
    addStandardRows(stored(record, "description"));
    if (record) loadStoredPicture(stored(record, "picture"));
    reposition();
}

void PlannerForm::rowSelected(const std::string& key) {
    if (key == "type") {
        // A stored event keeps its category: when editing, the tap ends here without effect.
        if (!_editing) typeSelected();
        return;
    }
    if (key == "amount") return openChoiceRow(key, planner::AMOUNT_CAPTION, planner::amounts());
    if (key == "duration") return openChoiceRow(key, planner::DURATION_CAPTION, planner::durations());
}

std::string PlannerForm::mailSubject() const { return std::string(mail_report::PLANNER) + getListItem("type"); }

std::vector<mail_report::Field> PlannerForm::mailFields() const {
    std::vector<mail_report::Field> fields{{"Typ:", getListItem("type")}};
    // choiceField is used here, not getListItem, because an unset row holds its caption rather
    // than a value.
    if (planner::hasAmount(_category)) fields.push_back(choiceField("amount"));
    fields.emplace_back("Datum:", getDateItem("date"));
    if (planner::hasDuration(_category)) fields.push_back(choiceField("duration"));
    fields.emplace_back("Beschreibung:", getTextItem("desc"));
    return fields;
}
