/*
 * Form for a new milestone: the value handed in gives child and type, the rows are built for that
 * type, and saving leads to the child's list.
 */
#include "screens/baby/BabyNew.h"

#include <algorithm>

#include "app/App.h"
#include "store/Database.h"
#include "domain/baby/BabyVocabulary.h"

BabyNew::BabyNew() : BabyMilestoneForm(NAME, "Die Entwicklung\nmeines Kindes") {}

void BabyNew::setValue(const std::optional<std::string>& value) {
    if (!value) return;  // a step back keeps the form as it stands
    const auto comma = value->find(',');
    // "3,tooth" gives child 3 and type "tooth"; "3" alone gives child 3 and an empty type. Ids
    // below 1 become 1.
    _babyId = std::max<std::int64_t>(1, baby::leadingInteger(value->substr(0, comma)).value_or(0));
    loadChildName();
    setType(comma == std::string::npos ? std::string() : value->substr(comma + 1));
}

void BabyNew::setType(const std::string& key) {
    _category = key;
    // A key without a known caption is shown as it is.
    buildRows(baby::milestoneCaption(key).value_or(key), true);
}

void BabyNew::rowSelected(const std::string& key) {
    if (key != "type") return;
    std::vector<Choice> entries;
    for (const auto& t : baby::milestoneTypes()) entries.emplace_back(t.caption, t.key);
    // The current type is preselected; choosing one rebuilds all rows.
    makeScrollSelector(entries, [this](const std::string& chosen) { setType(chosen); }, category(), baby::MILESTONE_SHEET_TITLE);
}

std::shared_ptr<SqlStatement> BabyNew::saveStatement(const std::string& picture) {
    App::log("save milestone for baby " + std::to_string(_babyId));
    auto st = std::make_shared<SqlStatement>(INSERT);
    // Parameters count from 0 in the column order of INSERT. The category is the type's key, the
    // type its caption.
    st->setParameter(0, static_cast<std::int64_t>(_babyId));
    st->setParameter(1, _category);
    st->setParameter(2, getListItem("type"));
    st->setParameter(3, getDateItem("date"));
    st->setParameter(4, getTextItem("desc"));
    st->setParameter(5, picture);
    return st;
}

void BabyNew::dataSaved() { navigate("baby-milestones", false, std::to_string(_babyId)); }
