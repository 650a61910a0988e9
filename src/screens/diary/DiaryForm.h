#pragma once
#include <map>
#include <string>

#include "store/Record.h"
#include "screens/base/FormScreen.h"

// The rows of a diary entry and what new and editing forms do with them: the
// category's column, the temperature row and its hand-over to the fever
// reading screen, the six headache lists, the save parameters and the report.
class DiaryForm : public FormScreen {
public:
    using Record = ::Record;

    DiaryForm(std::string name, const std::string& headline, bool editing);

    const std::string& category() const { return _category; }
    double temperature() const { return _temp; }
    void setTemperature(double reading);

protected:
    // Builds the column of a category, from a stored record when given.
    void buildColumn(const std::string& category, const Record* stored = nullptr);
    void rowSelected(const std::string& key) override;
    virtual void typeSelected() {}
    std::string mailSubject() const override;
    std::vector<mail_report::Field> mailFields() const override;

    std::string _category;
    double _temp = 36;

private:
    bool _editing;
};
