#pragma once
#include <map>
#include <string>

#include "domain/diary/Reading.h"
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
    // The reading the fever screen is offered.
    double temperature() const { return _temperature.reading().celsius(); }
    // A reading chosen on the fever screen; without a temperature row only the kept reading changes.
    void setTemperature(temperature::Reading reading);
    void setTemperature(double celsius) { setTemperature(temperature::Reading(celsius)); }

protected:
    // Builds the column of a category, from a stored record when given.
    void buildColumn(const std::string& category, const Record* stored = nullptr);
    void rowSelected(const std::string& key) override;
    virtual void typeSelected() {}
    std::string mailSubject() const override;
    std::vector<mail_report::Field> mailFields() const override;
    // What the entry stores in `temperature`: the row's text for a fever entry, nothing for another.
    std::string temperatureColumn() const;

    std::string _category;
    // The reading offered to the fever screen, and what the temperature row
    // shows, the report mails and the entry stores.
    temperature::EntryReading _temperature;

private:
    bool _editing;
};
