/*
 * Common part of the milestone forms: it puts a red label between the headline and the rows,
 * builds those rows, and reads them back for the mail report. Subject and fields find their values
 * by the row keys "type", "date" and "desc", so both sides must keep the same keys.
 */
#include "screens/baby/BabyMilestoneForm.h"

#include "app/App.h"
#include "store/Database.h"
#include "domain/baby/BabyVocabulary.h"
#include "ui/Label.h"
#include "ui/Style.h"

BabyMilestoneForm::BabyMilestoneForm(std::string name, const std::string& headline)
    : FormScreen(std::move(name), "Mimbelo", headline) {
    _headline->setColor(style::BRAND_RED);
    _label = std::make_shared<ui::Label>(style::headline(24).color(style::BRAND_RED));
    _label->setText("Meilenstein");
    _label->setMouseEnabled(false);
    addChild(_label);
}

void BabyMilestoneForm::draw() {
    // The base call comes first because it places the headline, from which the label's position
    // follows.
    FormScreen::draw();
    _label->setPosition(40, _headline->y() + _headline->height());
}

// The column stands below the label under the headline.
double BabyMilestoneForm::columnTop() const { return _headline->y() + _headline->height() + _label->height() + 20; }

// Starts from an empty column, so whatever was entered before is dropped; the closing reposition()
// stacks the new rows.
void BabyMilestoneForm::buildRows(const std::string& caption, bool typeArrow, const std::string& description) {
    clearRows();
    addListRow(caption, "type", "", typeArrow);
    addDateRow();
    addStandardRows(description, true);
    reposition();
}

void BabyMilestoneForm::loadChildName() {
    // Emptied before the query, so that no other child's name stays while the answer is pending or
    // when no row is found.
    _childName.clear();
    App::DB->query("SELECT name FROM baby WHERE id = " + std::to_string(_babyId),
                   scope().bind([this](const SqlStatement& result) {
                       if (result.rows().empty()) return;
                       auto it = result.rows().front().find("name");
                       if (it != result.rows().front().end()) _childName = it->second;
                   }));
}

std::string BabyMilestoneForm::mailSubject() const { return std::string(mail_report::MILESTONES) + getListItem("type"); }

std::vector<mail_report::Field> BabyMilestoneForm::mailFields() const {
    return {
        {baby::milestoneMailLabel(_childName), getListItem("type")},
        {"Datum:", getDateItem("date")},
        {"Beschreibung:", getTextItem("desc")},
    };
}
