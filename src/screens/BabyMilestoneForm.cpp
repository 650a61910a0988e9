/*
 * Common form for milestones: a red label between headline and rows, the rows themselves, the
 * child's name and the parts of the report mail. Changed text or a new photo can alter the layout,
 * so both lead back to place(). The name arrives by query, and until then the mail label is built
 * from an empty one.
 */
#include "screens/BabyMilestoneForm.h"

#include "App.h"
#include "Database.h"
#include "screens/BabyVocabulary.h"
#include "ui/Label.h"
#include "ui/PhotoItem.h"
#include "ui/TextItem.h"

BabyMilestoneForm::BabyMilestoneForm(std::string name, const std::string& headline)
    : FormScreen(std::move(name), "Mimbelo", headline) {
    _headline->setColor(0xED1C24);
    _label = std::make_shared<ui::Label>(24, 0xED1C24, false, "Khaki Std One");
    _label->setText("Meilenstein");
    _label->setMouseEnabled(false);
    addChild(_label);
    // The form pattern stacks the column under the headline; these listeners come after its own and move the
    // column below the label.
    _controls->addEventListener(TextItemEvent::TEXT_CHANGED, [this](platform::Event&) { place(); });
    _controls->addEventListener(PhotoItemEvent::PHOTO_TAKEN, [this](platform::Event&) { place(); });
}

void BabyMilestoneForm::draw() {
    FormScreen::draw();
    place();
}

// Runs reposition() first, since it would undo the shift made here. With the headline at y 100 and
// 60 high, the label goes to 160; if that is 30 high, the column starts at 210.
void BabyMilestoneForm::place() {
    reposition();
    _label->setPosition(40, _headline->y() + _headline->height());
    _controls->setY(_label->y() + _label->height() + 20);
}

// Replaces all rows, so values set on the old ones are lost; callers fill in date and picture
// afterwards.
void BabyMilestoneForm::buildRows(const std::string& caption, bool typeArrow, const std::string& description) {
    clearRows();
    addListRow(caption, "type", "", typeArrow);
    addDateRow();
    addStandardRows(description, true);
    place();
}

void BabyMilestoneForm::loadChildName() {
    // Cleared first, so the former child's name can't reach a mail while the query runs or when it
    // finds no row.
    _childName.clear();
    const std::uint64_t request = ++_nameRequest;
    App::DB->query("SELECT name FROM baby WHERE id = " + std::to_string(_babyId),
                   [this, request](const SqlStatement& result) {
                       // An answer for an earlier child is ignored.
                       if (request != _nameRequest || result.rows().empty()) return;
                       auto it = result.rows().front().find("name");
                       if (it != result.rows().front().end()) _childName = it->second;
                   });
}

std::string BabyMilestoneForm::mailSubject() const { return std::string(mail_report::MILESTONES) + getListItem("type"); }

std::vector<mail_report::Field> BabyMilestoneForm::mailFields() const {
    return {
        {baby::milestoneMailLabel(_childName), getListItem("type")},
        {"Datum:", getDateItem("date")},
        {"Beschreibung:", getTextItem("desc")},
    };
}
