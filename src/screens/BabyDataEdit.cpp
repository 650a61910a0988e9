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

std::string BabyDataEdit::deleteQuestion() const {
    // The name comes from the form field, so the question shows an edit not yet saved; an empty
    // field gets a neutral wording.
    const std::string name = getTextItem("name");
    return (name.empty() ? std::string("Dieses Kind") : name) +
           " mit allen Meilensteinen löschen? Das Löschen lässt sich nicht rückgängig machen.";
}

void BabyDataEdit::deleteEntry() {
    // The child and its milestones go together or not at all.
    auto milestones = std::make_shared<SqlStatement>("DELETE FROM milestones WHERE baby = ?");
    milestones->setParameter(0, static_cast<std::int64_t>(_id));
    auto child = std::make_shared<SqlStatement>("DELETE FROM baby WHERE id = ?");
    child->setParameter(0, static_cast<std::int64_t>(_id));
    App::DB->executeTransaction({milestones, child},
                                [this](const std::vector<StatementPtr>&) { goBackInHistory(); });
}
