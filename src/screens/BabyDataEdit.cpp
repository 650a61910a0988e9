#include "screens/BabyDataEdit.h"

#include <QString>

#include "App.h"
#include "Database.h"
#include "screens/BabyVocabulary.h"

BabyDataEdit::BabyDataEdit() : BabyForm(NAME) {
    addDeleteButton([this] { deleteEntry(); });
}

void BabyDataEdit::setValue(const std::optional<std::string>& value) {
    if (!value) return;  // a step back keeps the form as it stands
    _id = baby::leadingInteger(*value).value_or(0);
    // The id is joined into the text only as the integer it was parsed to.
    App::DB->query(SELECT + std::to_string(_id), [this](const SqlStatement& result) { dataLoaded(result); });
}

void BabyDataEdit::dataLoaded(const SqlStatement& result) {
    if (result.rows().empty()) return reposition();
    const Record& row = result.rows().front();
    _id = QString::fromStdString(row.at("id")).toLongLong();
    buildRows(&row);
}

std::shared_ptr<SqlStatement> BabyDataEdit::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(UPDATE);
    bindChild(*st, picture);
    st->setParameter(5, static_cast<std::int64_t>(_id));
    return st;
}

void BabyDataEdit::deleteEntry() {
    const std::string id = std::to_string(_id);
    App::DB->query("DELETE FROM milestones WHERE baby = " + id, [this, id](const SqlStatement&) {
        App::DB->query("DELETE FROM baby WHERE id = " + id, [this](const SqlStatement&) { goBackInHistory(); });
    });
}
