/*
 * Loads a stored event by its id into the inherited form, then updates or deletes that same row
 * through recordId.
 */
#include "screens/planner/PlannerEdit.h"

#include <QString>

#include "app/App.h"
#include "store/Database.h"

PlannerEdit::PlannerEdit() : PlannerForm(NAME, "Ereignis bearbeiten", true) {
    addDeleteButton([this] { deleteEntry(); });
}

void PlannerEdit::setValue(const std::optional<std::string>& value) {
    if (!value) return;
    bool ok = false;
    // Blanks around the number are accepted: " 42 " gives 42, while "abc" or an empty text loads
    // nothing.
    const qlonglong parsed = QString::fromStdString(*value).trimmed().toLongLong(&ok);
    if (!ok) return;
    editRecord(parsed, SELECT, [this](const Record& record) { buildColumn(record.at("category"), &record); });
}

std::shared_ptr<SqlStatement> PlannerEdit::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(UPDATE);
    // The order must match the placeholders in UPDATE, as they are bound by position.
    const std::string values[] = {
        getListItem("amount"), getDateItem("date"), getListItem("duration"), getTextItem("desc"), picture,
    };
    int i = 0;
    for (const auto& v : values) st->setParameter(i++, v);
    // After five values i is 5, the placeholder of the WHERE clause.
    st->setParameter(i, recordId());
    return st;
}

void PlannerEdit::deleteEntry() {
    auto st = std::make_shared<SqlStatement>("DELETE FROM planner WHERE id = ?");
    st->setParameter(0, recordId());
    deleteRecord({st});
}
