#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "screens/base/FormScreen.h"

// What the new and editing milestone forms share: the label "Meilenstein"
// under the headline, the milestone's column, the child's name for the mail
// and the e-mail report.
class BabyMilestoneForm : public FormScreen {
public:
    BabyMilestoneForm(std::string name, const std::string& headline);

    std::int64_t babyId() const { return _babyId; }
    const std::string& category() const { return _category; }
    const std::string& childName() const { return _childName; }

protected:
    void draw() override;
    // Stacks the column below the label.
    double columnTop() const override;
    // Type row, date row, description, photo, mail and save rows.
    void buildRows(const std::string& caption, bool typeArrow, const std::string& description = "...");
    // Looks the child's name up for the report's first label.
    void loadChildName();
    std::string mailSubject() const override;
    std::vector<mail_report::Field> mailFields() const override;

    std::int64_t _babyId = 1;
    std::string _category;
    std::string _childName;
    std::shared_ptr<ui::Label> _label;

private:
};
