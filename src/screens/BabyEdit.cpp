/*
 * Edits one stored milestone. The navigation value gives the id, the query's answer fills the form
 * rows, and saving or deleting then works on that same id. The child's name is fetched last, by a
 * second query.
 */
#include "screens/BabyEdit.h"

#include <QString>

#include "App.h"
#include "Database.h"
#include "screens/BabyVocabulary.h"

BabyEdit::BabyEdit() : BabyMilestoneForm(NAME, "Die Entwicklung\nmeines Babys") {
    addDeleteButton([this] { deleteEntry(); });
}

void BabyEdit::setValue(const std::optional<std::string>& value) {
    if (!value) return;  // a step back keeps the form as it stands
    // Text without a leading integer gives id 0.
    _id = baby::leadingInteger(*value).value_or(0);
    // The id is joined into the text only as the integer it was parsed to.
    App::DB->query(SELECT + std::to_string(_id), [this](const SqlStatement& result) { dataLoaded(result); });
}

void BabyEdit::dataLoaded(const SqlStatement& result) {
    if (result.rows().empty()) return reposition();
    const Record& row = result.rows().front();
    auto column = [&row](const char* name) {
        // A column the row lacks reads as empty text.
        auto it = row.find(name);
        return it == row.end() ? std::string() : it->second;
    };
    _id = QString::fromStdString(column("id")).toLongLong();
    _category = column("category");
    _babyId = QString::fromStdString(column("baby")).toLongLong();
    // The rows must exist before the date and picture are filled in, because buildRows clears the
    // form first. A category without a caption shows the stored type.
    buildRows(baby::milestoneCaption(_category).value_or(column("type")), false, column("description"));
    setDateTime(column("date"));
    loadStoredPicture(column("picture"));
    reposition();
    // Needs _babyId, set above.
    loadChildName();
}

std::shared_ptr<SqlStatement> BabyEdit::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(UPDATE);
    st->setParameter(0, getDateItem("date"));
    st->setParameter(1, getTextItem("desc"));
    st->setParameter(2, picture);
    st->setParameter(3, static_cast<std::int64_t>(_id));
    return st;
}

void BabyEdit::deleteEntry() {
    // The screen is left only once the delete has answered.
    App::DB->query("DELETE FROM milestones WHERE id = " + std::to_string(_id),
                   [this](const SqlStatement&) { goBackInHistory(); });
}
