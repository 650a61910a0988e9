#pragma once
#include <QDate>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/dose/OtherMedicine.h"
#include "domain/dose/DoseLog.h"
#include "domain/dose/DoseRecords.h"
#include "domain/dose/DoseRules.h"
#include "domain/dose/DoseState.h"
#include "screens/base/FormScreen.h"

namespace ui {
class DoseTimeline;
class DoctorCard;
class DoseTable;
}  // namespace ui
class StatePanel;

// The dose table and log: first the one line that answers the parent (from the
// log of doses given, the child's age and today's confirmed weight), then the
// child, its weight and the medicine, the product's printed table with the
// child's row marked, and the dose to record: when it was given and how much.
// Saving writes the dose and its diary entry together.
// Values: "product:N" preselects product N; any other value or none keeps the choice.
class Dose : public FormScreen {
public:
    static constexpr const char* NAME = "dose";
    static constexpr const char* CAPTION = "Dosiertabelle und Gaben";
    static constexpr const char* OTHER = dose::OTHER_MEDICINE;
    static constexpr const char* STORE = "Gabe eintragen";
    static constexpr const char* STORE_ANYWAY = "Bereits gegebene Gabe trotzdem eintragen";
    static constexpr const char* SAVE_WEIGHT = "Gewicht im Profil speichern";
    static constexpr const char* WEIGHT_SAVED = "Das Gewicht ist jetzt im Profil gespeichert.";
    static constexpr const char* NO_DOSE =
        "Für dieses Medikament zeigt die App keine Dosis. Es gelten die Packungsbeilage und der Rat Ihrer Ärztin "
        "oder Ihres Arztes.";
    static constexpr const char* NOTICE =
        "Es gilt die Packungsbeilage. Die App ersetzt weder sie noch ärztlichen Rat und kennt nur "
        "Calmora-Produkte.\nNur mit ärztlichem Rat: unter 3 Monaten, über 3 Tage.\n"
        "Warnzeichen: 112 · Praxis geschlossen: 116 117";
    static constexpr const char* EMERGENCY = "tel:112";
    static constexpr const char* ON_CALL = "tel:116117";

    Dose();
    void setValue(const std::optional<std::string>& value) override;

    // What the screen works with, for tests.
    int productId() const { return _productId; }
    // The profile's weight, and the weight confirmed today (the one the state uses).
    std::optional<double> profileWeight() const;
    std::optional<double> confirmedWeight() const;
    const dose::State& state() const { return _state; }
    const std::vector<std::string>& notes() const { return _notes; }
    // The amount chosen or preselected, in the product's (or the chosen) unit; 0 for none.
    double amount() const { return _amount; }
    double amountMg() const;
    // The moment a save now stores: the chosen one, or now for "jetzt", in whole minutes.
    std::int64_t doseMs() const;
    std::string description() const;
    std::string storedWarning() const;
    const std::shared_ptr<StatePanel>& statePanel() const { return _panel; }
    const std::shared_ptr<ui::DoseTable>& table() const { return _table; }
    const std::shared_ptr<ui::DoseTimeline>& timeline() const { return _timeline; }

protected:
    double columnTop() const override;
    void rowSelected(const std::string& key) override;
    std::shared_ptr<SqlStatement> saveStatement(const std::string&) override { return nullptr; }
    std::string mailSubject() const override { return {}; }
    std::vector<mail_report::Field> mailFields() const override { return {}; }

private:
    using Child = dose::Child;

    void load();
    void childrenLoaded(std::vector<Child> children);
    void loadDoses();
    void update();
    void computeState();
    void buildRows();
    std::string weightRowText() const;
    const dose::Product* product() const;
    std::string ingredient() const;
    const Child* child() const;
    std::vector<dose::Given> given() const;
    std::int64_t now() const;
    QDate today() const;

    void chooseChild();
    void chooseWeight();
    void confirmWeight(double kg);
    void saveWeight();
    void chooseProduct();
    void chooseIngredient();
    void chooseUnit();
    void chooseTime();
    void chooseAmount();
    void store();
    void tellNotSaved(int sqliteCode) const;

    std::vector<Child> _children;
    bool _loaded = false;  // children and doses read for this visit
    int _childId = 0;
    // Weights confirmed per child, with the day they hold for.
    std::map<int, std::pair<QDate, double>> _confirmed;
    bool _weightSaved = false;    // the confirmed weight went to the profile on this visit
    bool _savingWeight = false;
    int _productId = 1;  // 0: another medicine
    std::string _otherIngredient = "Ibuprofen";
    std::string _otherUnit = "ml";
    std::optional<std::int64_t> _givenMs;  // none: "jetzt"
    double _amount = 0;
    bool _amountChosen = false;  // by the parent, not preselected from the marked row
    std::vector<dose::StoredDose> _doses;
    std::vector<std::pair<std::int64_t, double>> _fever;  // moment, °C
    dose::State _state;
    std::vector<std::string> _notes;

    std::shared_ptr<StatePanel> _panel;
    std::shared_ptr<ui::Label> _notice, _notesLabel, _noDose, _savedLabel, _section;
    std::shared_ptr<ui::DoseTable> _table;
    std::shared_ptr<ui::DoseTimeline> _timeline;
    std::shared_ptr<ui::DoctorCard> _card;
    bool _storing = false;
};
