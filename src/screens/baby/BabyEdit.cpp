#include "screens/baby/BabyEdit.h"

#include <QString>

#include "app/App.h"
#include "store/Database.h"
#include "domain/baby/BabyVocabulary.h"

BabyEdit::BabyEdit() : BabyMilestoneForm(NAME, "Die Entwicklung\nmeines Babys") {
    addDeleteButton([this] { deleteEntry(); });
}

void BabyEdit::setValue(const std::optional<std::string>& value) {
    if (!value) return;  // a step back keeps the form as it stands
    editRecord(baby::leadingInteger(*value).value_or(0), SELECT, [this](const Record& row) { recordLoaded(row); });
}

void BabyEdit::recordLoaded(const Record& row) {
    auto column = [&row](const char* name) {
        auto it = row.find(name);
        return it == row.end() ? std::string() : it->second;
    };
    _category = column("category");
    _babyId = QString::fromStdString(column("baby")).toLongLong();
    buildRows(baby::milestoneCaption(_category).value_or(column("type")), false, column("description"));
    setDateTime(column("date"));
    loadStoredPicture(column("picture"));
    reposition();
    loadChildName();
}

std::shared_ptr<SqlStatement> BabyEdit::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(UPDATE);
    st->setParameter(0, getDateItem("date"));
    st->setParameter(1, getTextItem("desc"));
    st->setParameter(2, picture);
    st->setParameter(3, recordId());
    return st;
}

void BabyEdit::deleteEntry() {
    auto st = std::make_shared<SqlStatement>("DELETE FROM milestones WHERE id = ?");
    st->setParameter(0, recordId());
    deleteRecord({st});
}
