#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/dose/DoseAdvice.h"
#include "domain/dose/DoseRecords.h"
#include "domain/dose/DoseRules.h"
#include "screens/base/FormScreen.h"

namespace ui {
class DoseTimeline;
class DoctorCard;
}  // namespace ui

// The dose helper: a child and its weight, a medicine and the time of a dose;
// the single dose from the product's table, the interval, the 24-hour totals
// and the warnings; saving writes the dose and its diary entry together.
// Values: "product:N" preselects product N; any other value or none keeps the choice.
class Dose : public FormScreen {
public:
    static constexpr const char* NAME = "dose";
    static constexpr const char* OTHER = dose::OTHER_MEDICINE;
    static constexpr const char* STORE = "Gabe eintragen";
    static constexpr const char* STORE_ANYWAY = "Bereits gegebene Gabe trotzdem eintragen";

    Dose();
    void setValue(const std::optional<std::string>& value) override;

    // What the screen works with, for tests.
    int productId() const { return _productId; }
    std::optional<double> weight() const { return _kg; }
    double amountMg() const;
    const std::vector<dose::Warning>& shownWarnings() const { return _warnings; }
    std::string infoText() const;
    std::string description() const;
    const std::shared_ptr<ui::DoseTimeline>& timeline() const { return _timeline; }
    std::int64_t doseMs() const;

protected:
    void rowSelected(const std::string& key) override;
    std::shared_ptr<SqlStatement> saveStatement(const std::string&) override { return nullptr; }
    std::string mailSubject() const override { return {}; }
    std::vector<mail_report::Field> mailFields() const override { return {}; }

private:
    using Child = dose::Child;

    void load();
    void childrenLoaded(std::vector<Child> children);
    void loadDoses();
    void buildRows();
    void resetAmount();
    void refresh();
    void store();
    const dose::Product* product() const;
    std::string ingredient() const;
    const dose::Limits* limits() const;
    const Child* child() const;
    dose::Proposal proposal() const;
    std::vector<dose::Given> given() const;
    void chooseAmount();
    void watchDatePicker();

    std::vector<Child> _children;
    int _childId = 0;
    std::optional<double> _kg;
    int _productId = 1;  // 0: another medicine
    std::string _otherIngredient = "Ibuprofen";
    double _amount = 0;  // in the product's unit; mg for another medicine
    std::vector<dose::StoredDose> _doses;
    std::vector<std::pair<std::int64_t, double>> _fever;  // moment, °C
    std::vector<dose::Warning> _warnings;
    std::shared_ptr<ui::Label> _info, _warningLabel;
    std::shared_ptr<ui::DoseTimeline> _timeline;
    std::shared_ptr<ui::DoctorCard> _card;
    bool _storing = false;
};
