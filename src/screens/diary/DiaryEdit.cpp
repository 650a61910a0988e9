/*
 * Fills the diary form from a stored entry and writes it back or deletes it. setValue() receives
 * either an entry's id, which loads the record and builds the form, or a reading coming back from
 * the thermometer screen. Saving and deleting both address the row through recordId().
 */
#include "screens/diary/DiaryEdit.h"

#include <QString>

#include "app/App.h"
#include "store/Database.h"
#include "domain/diary/DiaryVocabulary.h"
#include "domain/diary/Reading.h"

DiaryEdit::DiaryEdit() : DiaryForm(NAME, "Ereignis bearbeiten", true) {
    addDeleteButton([this] { deleteEntry(); });
}

void DiaryEdit::setValue(const std::optional<std::string>& value) {
    if (!value) return;
    // The number test comes first: "17" loads entry 17, while "temperature:38.5" fails it and only
    // sets the temperature, without reloading the record. Other text is ignored.
    bool number = false;
    QString::fromStdString(*value).toLongLong(&number);
    if (number) return loadEntry(*value);
    if (auto reading = temperature::Reading::ofAnswer(*value)) setTemperature(*reading);
}

void DiaryEdit::loadEntry(const std::string& id) {
    bool ok = false;
    const qlonglong parsed = QString::fromStdString(id).toLongLong(&ok);
    if (!ok) return;
    editRecord(parsed, SELECT, [this](const Record& record) { buildColumn(record.at("category"), &record); });
}

std::shared_ptr<SqlStatement> DiaryEdit::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(UPDATE);
    // Must stay in the order of the placeholders in UPDATE, since they are bound by position.
    const std::string values[] = {
        temperatureColumn(),        getDateItem("date"),     getListItem("strength"), getListItem("duration"),
        getListItem("pain"),        getListItem("location"), getListItem("symptoms"), getListItem("cause"),
        getTextItem("meds"),        getTextItem("desc"),     picture,
    };
    int i = 0;
    for (const auto& v : values) st->setParameter(i++, v);
    // The loop leaves i at 11, after the values at 0 to 10, which is the placeholder of the WHERE
    // clause.
    st->setParameter(i, recordId());
    return st;
}

void DiaryEdit::deleteEntry() {
    auto st = std::make_shared<SqlStatement>("DELETE FROM diary WHERE id = ?");
    st->setParameter(0, recordId());
    deleteRecord({st});
}
