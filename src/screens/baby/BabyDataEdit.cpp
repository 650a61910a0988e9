#include "screens/baby/BabyDataEdit.h"

#include <QString>

#include "app/App.h"
#include "store/Database.h"
#include "domain/baby/BabyVocabulary.h"

BabyDataEdit::BabyDataEdit() : BabyForm(NAME) {
    addDeleteButton([this] { deleteEntry(); });
}

void BabyDataEdit::setValue(const std::optional<std::string>& value) {
    if (!value) return;  // a step back keeps the form as it stands
    editRecord(baby::leadingInteger(*value).value_or(0), SELECT, [this](const Record& row) { buildRows(&row); });
}

std::shared_ptr<SqlStatement> BabyDataEdit::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(UPDATE);
    bindChild(*st, picture);
    st->setParameter(5, recordId());
    return st;
}

std::string BabyDataEdit::deleteQuestion() const {
    const std::string name = getTextItem("name");
    return (name.empty() ? std::string("Dieses Kind") : name) +
           " mit allen Meilensteinen löschen? Das Löschen lässt sich nicht rückgängig machen.";
}

void BabyDataEdit::deleteEntry() {
    // The child and its milestones go together or not at all.
    auto milestones = std::make_shared<SqlStatement>("DELETE FROM milestones WHERE baby = ?");
    milestones->setParameter(0, recordId());
    auto child = std::make_shared<SqlStatement>("DELETE FROM baby WHERE id = ?");
    child->setParameter(0, recordId());
    deleteRecord({milestones, child});
}
