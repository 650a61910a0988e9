#include "screens/baby/BabyForm.h"

#include "store/Database.h"
#include "domain/baby/BabyVocabulary.h"
#include "ui/Label.h"
#include "ui/TextItem.h"
#include "ui/Style.h"

namespace {

std::string stored(const Record* row, const char* column) {
    if (!row) return {};
    auto it = row->find(column);
    return it == row->end() ? std::string() : it->second;
}

std::string orElse(const std::string& text, const std::string& fallback) { return text.empty() ? fallback : text; }

}  // namespace

BabyForm::BabyForm(std::string name) : FormScreen(std::move(name), "Mimbelo", HEADLINE) {
    _headline->setColor(style::BRAND_RED);
}

std::string BabyForm::getTextItem(const std::string& key) const {
    auto row = textRow(key);
    return row ? row->text() : std::string();
}

void BabyForm::buildRows(const Record* row) {
    clearRows();
    addTextRow("Name:", "name", orElse(stored(row, "name"), ui::TextItem::PLACEHOLDER), "ListIconDescription");
    addDateRow();
    if (row) setDateTime(stored(row, "birthday"));
    addListRow(orElse(stored(row, "weight"), WEIGHT), "weight", "ListIconGeneral");
    addListRow(orElse(stored(row, "size"), SIZE), "size", "ListIconGeneral");
    addPhotoRow();
    loadStoredPicture(stored(row, "picture"));
    addListRow("Speichern", "save", "ListIconSave");
    reposition();
}

void BabyForm::rowSelected(const std::string& key) {
    if (key == "weight") openChoiceRow("weight", WEIGHT, baby::weightChoices());
    else if (key == "size") openChoiceRow("size", SIZE, baby::sizeChoices());
}

void BabyForm::bindChild(SqlStatement& statement, const std::string& picture) const {
    statement.setParameter(0, getTextItem("name"));
    statement.setParameter(1, getDateItem("date"));
    statement.setParameter(2, getListItem("weight"));
    statement.setParameter(3, getListItem("size"));
    statement.setParameter(4, picture);
}
