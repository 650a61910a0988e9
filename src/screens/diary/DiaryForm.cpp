/*
 * Turns a diary category into a column of rows and reads those rows back for saving and mailing.
 * buildColumn sets the category on which the later steps branch: a fever entry gets its row from
 * _temperature, a pain entry its rows from the shared vocabulary. A tap opens a choice sheet or
 * hands the kept reading to the fever screen, and setTemperature takes a chosen reading back into
 * the row.
 */
#include "screens/diary/DiaryForm.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "domain/diary/DiaryVocabulary.h"
#include "domain/Records.h"
#include "ui/ListItem.h"
#include "ui/TextItem.h"

namespace {
std::string stored(const DiaryForm::Record* r, const char* column) { return r ? records::field(*r, column) : std::string(); }

}  // namespace

DiaryForm::DiaryForm(std::string name, const std::string& headline, bool editing)
    : FormScreen(std::move(name), "Gesundheitstagebuch", headline), _editing(editing) {}

void DiaryForm::buildColumn(const std::string& categoryKey, const Record* record) {
    // A key the vocabulary does not know gives no category; the row then falls back to the stored
    // type text and the general icon.
    const auto category = diary::category(categoryKey);
    _category = categoryKey;
    clearRows();
    const std::string typeText = category ? category->caption : stored(record, "type");
    addListRow(typeText, "type", category ? category->icon : "ListIconGeneral", !_editing);
    if (_category == "fever") {
        // Without a record the reading kept so far is wrapped again, so it outlasts a change of
        // category and back.
        _temperature = record ? temperature::EntryReading::stored(stored(record, "temperature"))
                              : temperature::EntryReading(_temperature.reading());
        addListRow(_temperature.text(), "temperature", _temperature.icon());
    }
    addDateRow();
    if (record) setDateTime(stored(record, "date"));
    if (_category == "pain") {
        for (const auto& row : diary::headacheRows()) {
            const std::string text = stored(record, row.key);
            const bool strength = std::string(row.key) == "strength";
            addListRow(text.empty() ? row.caption : text, row.key,
                       strength ? diary::strengthIcon(records::afterFirstBlank(text)) : row.icon);
        }
        addTextRow(diary::MEDS_CAPTION, "meds", stored(record, "medicine").empty() ? "..." : stored(record, "medicine"),
                   "ListIconMedicine");
    }
    addStandardRows(stored(record, "description"));
    if (record) loadStoredPicture(stored(record, "picture"));
    reposition();
}

void DiaryForm::setTemperature(temperature::Reading reading) {
    _temperature = temperature::EntryReading::chosen(reading);
    setListRowText("temperature", _temperature.text());
    if (auto row = listRow("temperature")) {
        row->setLeftIcon(App::assets().bitmap(_temperature.icon()));
    }
}

std::string DiaryForm::temperatureColumn() const { return _category == "fever" ? _temperature.text() : std::string(); }

void DiaryForm::rowSelected(const std::string& key) {
    if (key == "type") return typeSelected();
    if (key == "temperature") {
        navigate("diary-fever", false,
                 _temperature.reading().offer(_editing ? temperature::Origin::Edit : temperature::Origin::New));
        return;
    }
    if (const auto* row = diary::headacheRow(key)) {
        const bool strength = key == "strength";
        // Only the strength row has an icon that depends on its value. The flag is captured by
        // value because key is a reference and the sheet answers after this method has returned.
        openChoiceRow(key, row->caption, row->entries, [this, strength](const std::string& value) {
            if (strength) listRow("strength")->setLeftIcon(App::assets().bitmap(diary::strengthIcon(value)));
        });
    }
}

std::string DiaryForm::mailSubject() const { return std::string(mail_report::DIARY) + getListItem("type"); }

// The fields follow the order of the column, and those of fever and pain are read only when
// buildColumn has made their rows.
std::vector<mail_report::Field> DiaryForm::mailFields() const {
    std::vector<mail_report::Field> fields{{"Typ:", getListItem("type")}};
    if (_category == "fever") fields.push_back(mail_report::splitChoice(_temperature.shownText()));
    fields.emplace_back("Datum:", getDateItem("date"));
    if (_category == "pain") {
        for (const auto& row : diary::headacheRows()) fields.push_back(choiceField(row.key));
        fields.emplace_back("Verabreichte Medikamente:", getTextItem("meds"));
    }
    fields.emplace_back("Beschreibung:", getTextItem("desc"));
    return fields;
}
