/*
 * Edits one stored planner entry. The navigation value is parsed to an id, the row found for it
 * builds the form's column, and saving or deleting uses the same id. Both queries answer through
 * callbacks.
 */
#include "screens/PlannerEdit.h"

#include <QString>

#include "App.h"
#include "Database.h"

PlannerEdit::PlannerEdit() : PlannerForm(NAME, "Ereignis bearbeiten", true) {
    addDeleteButton([this] { deleteEntry(); });
}

void PlannerEdit::setValue(const std::optional<std::string>& value) {
    if (!value) return;
    bool ok = false;
    const qlonglong parsed = QString::fromStdString(*value).trimmed().toLongLong(&ok);
    // Text that is not wholly an integer, such as "12a", leaves the form and the id untouched.
    if (!ok) return;
    _id = parsed;
    // The id is joined into the text only as the integer it was parsed to.
    App::DB->query(std::string(SELECT) + std::to_string(_id),
                   [this](const SqlStatement& result) { dataLoaded(result); });
}

void PlannerEdit::dataLoaded(const SqlStatement& result) {
    // With no such row, no column is built.
    if (result.rows().empty()) return reposition();
    const Record& record = result.rows().front();
    _id = QString::fromStdString(record.at("id")).toLongLong();
    buildColumn(record.at("category"), &record);
}

std::shared_ptr<SqlStatement> PlannerEdit::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(UPDATE);
    const std::string values[] = {
        getListItem("amount"), getDateItem("date"), getListItem("duration"), getTextItem("desc"), picture,
    };
    // The five values take parameters 0 to 4 in this order, which leaves 5 for the id.
    int i = 0;
    for (const auto& v : values) st->setParameter(i++, v);
    st->setParameter(i, static_cast<std::int64_t>(_id));
    return st;
}

void PlannerEdit::deleteEntry() {
    App::DB->query("DELETE FROM planner WHERE id = " + std::to_string(_id),
                   [this](const SqlStatement&) { goBackInHistory(); });
}
