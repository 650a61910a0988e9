/*
 * Fills the shared diary form for a new entry and turns it into one INSERT. The value handed over
 * on navigation is either a category, which builds the column, or a reading from the fever screen,
 * which only updates the temperature.
 */
#include "screens/diary/DiaryNew.h"

#include <QString>

#include "store/Database.h"
#include "domain/diary/DiaryVocabulary.h"
#include "domain/diary/Reading.h"

DiaryNew::DiaryNew() : DiaryForm(NAME, "Ereignis hinzufügen", false) {}

void DiaryNew::setValue(const std::optional<std::string>& value) {
    if (!value || value->empty()) return;
    bool number = false;
    // A plain number leaves the form as it is; the test comes first, so neither branch below sees
    // one.
    QString::fromStdString(*value).toDouble(&number);
    if (number) return;
    if (temperature::Reading::isAnswer(*value)) {
        if (auto reading = temperature::Reading::ofAnswer(*value)) setTemperature(*reading);
        return;
    }
    setType(*value == "all" ? "sickness" : *value);
}

void DiaryNew::setType(const std::string& category) {
    if (!diary::category(category)) return;  // an unknown key would give a row without caption or icon
    buildColumn(category);
}

void DiaryNew::typeSelected() {
    std::vector<Choice> choices;
    for (const auto& c : diary::categories()) choices.emplace_back(c.caption, c.key);
    makeScrollSelector(choices, [this](const std::string& key) { setType(key); }, category(), diary::CATEGORY_SHEET_TITLE);
}

std::shared_ptr<SqlStatement> DiaryNew::saveStatement(const std::string& picture) {
    auto st = std::make_shared<SqlStatement>(INSERT);
    // The order must match the columns of INSERT, since index i fills question mark i: 0 is the
    // category, 12 the picture.
    const std::string values[] = {
        _category,          getListItem("type"),     temperatureColumn(),     getDateItem("date"),
        getListItem("strength"), getListItem("duration"), getListItem("pain"),  getListItem("location"),
        getListItem("symptoms"), getListItem("cause"),    getTextItem("meds"),  getTextItem("desc"),
        picture,
    };
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) st->setParameter(i, values[i]);
    return st;
}
