#pragma once
#include <map>
#include <string>

#include "store/Record.h"
#include "screens/base/FormScreen.h"

// The rows of a planner event and what the new and editing forms do with
// them: the category's column (amount and duration rows where they apply),
// their choice lists and the e-mail report.
class PlannerForm : public FormScreen {
public:
    using Record = ::Record;

    PlannerForm(std::string name, const std::string& headline, bool editing);

    const std::string& category() const { return _category; }

protected:
    // Builds the column of a category afresh, from a stored event when given.
    void buildColumn(const std::string& category, const Record* stored = nullptr);
    void rowSelected(const std::string& key) override;
    virtual void typeSelected() {}
    std::string mailSubject() const override;
    std::vector<mail_report::Field> mailFields() const override;

    std::string _category;

private:
    bool _editing;
};
