#include "screens/dose/Dose.h"

#include <QDateTime>
#include <QString>
#include <algorithm>

#include "app/App.h"
#include "store/Database.h"
#include "screens/base/ScreenManager.h"
#include "platform/Assets.h"
#include "platform/services/Services.h"
#include "domain/baby/BabyVocabulary.h"
#include "domain/Records.h"
#include "ui/DateItem.h"
#include "ui/DatePicker.h"
#include "ui/DoctorCard.h"
#include "ui/DoseTimeline.h"
#include "domain/diary/FeverReadings.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/Style.h"
#include "domain/RecordDate.h"

namespace {

const char* const INGREDIENTS[] = {"Ibuprofen", "Paracetamol", "anderer Wirkstoff"};
constexpr const char* OTHER_INGREDIENT = "anderer Wirkstoff";

}  // namespace

Dose::Dose() : FormScreen(NAME, "Dosierhilfe", "Wie viel, wann\nund wie oft?") {
    _info = std::make_shared<ui::Label>(style::body(24).color(style::TEXT_BLUE).multiline());
    _info->setName("doseInfo");
    _info->setWidth(580);
    _info->setMouseEnabled(false);
    _warningLabel = std::make_shared<ui::Label>(style::body(24).color(style::BRAND_RED).multiline().bold());
    _warningLabel->setName("doseWarnings");
    _warningLabel->setWidth(580);
    _warningLabel->setMouseEnabled(false);
    _timeline = std::make_shared<ui::DoseTimeline>();
    _card = std::make_shared<ui::DoctorCard>();
    // After the form's own handling of the date row: follow the picker's outcome.
    _controls->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        if (dynamic_cast<ui::DateItem*>(e.target())) watchDatePicker();
    });
}

void Dose::watchDatePicker() {
    if (!screenManager) return;
    auto picker = screenManager->datePicker();
    if (!picker) return;
    for (const char* type :
         {ui::DatePickerEvent::DATE_SELECTED, ui::DatePickerEvent::MORNING_SELECTED, ui::DatePickerEvent::NOON_SELECTED,
          ui::DatePickerEvent::EVENING_SELECTED, ui::DatePickerEvent::NIGHT_SELECTED})
        picker->addEventListener(type, [this](platform::Event&) { refresh(); });
}

void Dose::setValue(const std::optional<std::string>& value) {
    if (value && value->rfind("product:", 0) == 0) {
        const int id = QString::fromStdString(value->substr(8)).toInt();
        if (dose::catalogue().product(id)) _productId = id;
    }
    _storing = false;
    buildRows();
    setDateTime(RecordDate::format(QDateTime::fromMSecsSinceEpoch(App::services().clock->nowMs())));
    refresh();
    load();
}

// ---- data ---------------------------------------------------------------------

void Dose::load() {
    App::DB->query(dose::SELECT_CHILDREN,
                   scope().bind([this](const SqlStatement& r) { childrenLoaded(dose::childrenOf(r.rows())); }));
}

void Dose::childrenLoaded(std::vector<Child> children) {
    _children = std::move(children);
    if (!child()) {
        _childId = _children.empty() ? 0 : _children.front().id;
        _kg = child() ? child()->kg : std::nullopt;
    }
    loadDoses();
}

void Dose::loadDoses() {
    App::DB->executeStatement(dose::selectDoses(_childId), scope().bind([this](const SqlStatement& r) {
        _doses = dose::storedDoses(r.rows());
        // Fever readings of today and yesterday: the days the time line can show.
        const QDate today = QDateTime::fromMSecsSinceEpoch(App::services().clock->nowMs()).date();
        auto fever = dose::selectFever(today);
        App::DB->executeStatement(fever, scope().bind([this](const SqlStatement& f) {
                           _fever.clear();
                           for (const auto& row : f.rows()) {
                               const auto at = RecordDate::moment(records::field(row, "date"));
                               if (at) _fever.emplace_back(at->toMSecsSinceEpoch(),
                                                           temperature::readingOf(row).celsius());
                           }
                           if (_amount <= 0) resetAmount();
                           buildRows();
                           refresh();
                       }));
    }));
}

// ---- what is chosen --------------------------------------------------------------

const Dose::Child* Dose::child() const {
    for (const auto& c : _children)
        if (c.id == _childId) return &c;
    return nullptr;
}

const dose::Product* Dose::product() const { return dose::catalogue().product(_productId); }

std::string Dose::ingredient() const {
    if (const auto* p = product()) return p->ingredient;
    if (_otherIngredient == OTHER_INGREDIENT) {
        const std::string name = getTextItem("name");
        return name.empty() ? OTHER_INGREDIENT : name;
    }
    return _otherIngredient;
}

const dose::Limits* Dose::limits() const { return dose::catalogue().limitsFor(ingredient()); }

double Dose::amountMg() const {
    const auto* p = product();
    return p ? _amount * p->mgPerUnit : _amount;
}

std::int64_t Dose::doseMs() const {
    const auto at = RecordDate::moment(getDateItem("date"));
    return at ? at->toMSecsSinceEpoch() : App::services().clock->nowMs();
}

void Dose::resetAmount() {
    const auto* p = product();
    const auto s = p ? dose::suggest(*p, limits(), _kg) : dose::suggestOther(limits(), _kg);
    _amount = s ? s->unitsMin : 0;
}

dose::Proposal Dose::proposal() const {
    dose::Proposal proposal;
    proposal.product = product();
    proposal.ingredient = ingredient();
    proposal.mg = amountMg();
    proposal.atMs = doseMs();
    proposal.kg = _kg;
    if (const Child* c = child())
        proposal.ageMonths = dose::ageMonths(c->birthday, QDateTime::fromMSecsSinceEpoch(proposal.atMs).date());
    return proposal;
}

std::vector<dose::Given> Dose::given() const {
    std::vector<dose::Given> given;
    for (const auto& d : _doses) given.push_back(d.given);
    return given;
}

// ---- rows -------------------------------------------------------------------------

void Dose::buildRows() {
    const std::string date = getDateItem("date");
    const std::string name = getTextItem("name");
    clearRows();
    const Child* c = child();
    std::string childText = "Kind: ";
    if (c) childText += c->name.empty() ? "ohne Namen" : c->name;
    else childText += _children.empty() ? "bitte anlegen" : "bitte wählen";
    addListRow(childText, "child", "ListIconGeneral");
    addListRow(std::string("Gewicht: ") + (_kg ? dose::weightText(*_kg) : "bitte wählen"), "weight",
               "ListIconGeneral");
    const auto* p = product();
    addListRow(std::string("Medikament: ") + (p ? p->name : OTHER), "product", "ListIconMedicine");
    if (!p) {
        addListRow("Wirkstoff: " + _otherIngredient, "ingredient", "ListIconMedicine");
        if (_otherIngredient == OTHER_INGREDIENT)
            addTextRow("Name des Wirkstoffs:", "name", name.empty() ? "..." : name, "ListIconDescription");
    }
    addListRow(dose::amountRowText(_amount, p), "amount", "ListIconMedicine");
    addDateRow();
    if (!date.empty()) setDateTime(date);
    _controls->addChild(_info);
    _controls->addChild(_warningLabel);
    addListRow(STORE, "store", "ListIconSave");
    _controls->addChild(_timeline);
    _controls->addChild(_card);
    reposition();
}

void Dose::refresh() {
    const dose::Proposal proposal = this->proposal();
    const std::int64_t at = proposal.atMs;
    _warnings = dose::warnings(proposal, limits(), given(), QTimeZone::systemTimeZone());

    const std::string warningText = dose::warningText(_warnings);
    _warningLabel->setText(warningText);
    _warningLabel->setVisible(!warningText.empty());
    _info->setText(infoText());
    if (auto row = listRow("store")) row->setText(_warnings.empty() ? STORE : STORE_ANYWAY);
    if (auto row = listRow("amount"))
        row->setText(dose::amountRowText(_amount, product()));

    std::vector<ui::DoseTimeline::Mark> marks;
    for (const auto& d : _doses) marks.push_back({d.given.ms, d.given.ingredient, d.label});
    std::vector<ui::DoseTimeline::Reading> readings;
    for (const auto& [ms, c] : _fever) readings.push_back({ms, c});
    _timeline->show(std::max(at, App::services().clock->nowMs()), marks, readings, QTimeZone::systemTimeZone());
    reposition();
}

std::string Dose::infoText() const {
    return dose::adviceText(proposal(), given(), _warnings, QTimeZone::systemTimeZone());
}

std::string Dose::description() const {
    const Child* c = child();
    return dose::diaryDescription(product(), ingredient(), _amount, c ? c->name : std::string(), !_warnings.empty());
}

// ---- taps -------------------------------------------------------------------------

void Dose::rowSelected(const std::string& key) {
    if (key == "child") {
        if (_children.empty()) {
            navigate("baby-create", true);
            return;
        }
        std::vector<Choice> choices;
        for (const auto& c : _children) choices.emplace_back(c.name.empty() ? "ohne Namen" : c.name, std::to_string(c.id));
        makeScrollSelector(choices, [this](const std::string& value) {
            _childId = QString::fromStdString(value).toInt();
            _kg = child() ? child()->kg : std::nullopt;
            resetAmount();
            buildRows();
            refresh();
            loadDoses();
        }, std::to_string(_childId));
        return;
    }
    if (key == "weight") {
        makeScrollSelector(plainChoices(baby::weightChoices()), [this](const std::string& value) {
            _kg = dose::weightKg(value);
            resetAmount();
            buildRows();
            refresh();
        }, _kg ? dose::weightChoice(*_kg) : std::string());
        return;
    }
    if (key == "product") {
        std::vector<Choice> choices;
        for (const auto& p : dose::catalogue().products) choices.emplace_back(p.name, std::to_string(p.id));
        choices.emplace_back(OTHER, "0");
        makeScrollSelector(choices, [this](const std::string& value) {
            _productId = QString::fromStdString(value).toInt();
            resetAmount();
            buildRows();
            refresh();
        }, std::to_string(_productId));
        return;
    }
    if (key == "ingredient") {
        std::vector<std::string> entries(std::begin(INGREDIENTS), std::end(INGREDIENTS));
        makeScrollSelector(plainChoices(entries), [this](const std::string& value) {
            _otherIngredient = value;
            resetAmount();
            buildRows();
            refresh();
        }, _otherIngredient);
        return;
    }
    if (key == "amount") return chooseAmount();
    if (key == "store") return store();
}

void Dose::chooseAmount() {
    std::vector<Choice> choices;
    const auto* p = product();
    auto add = [&](double v) { choices.emplace_back(dose::amountCaption(v, p), QString::number(v, 'g', 10).toStdString()); };
    if (!p) {
        for (int mg = 10; mg <= 1000; mg += 10) add(mg);
    } else if (p->counted()) {
        for (int n = 1; n <= 4; ++n) add(n);
    } else {
        for (int quarter = 1; quarter <= 80; ++quarter) add(quarter * 0.25);
    }
    makeScrollSelector(choices, [this](const std::string& value) {
        _amount = QString::fromStdString(value).toDouble();
        refresh();
    }, QString::number(_amount, 'g', 10).toStdString());
}

// ---- saving -------------------------------------------------------------------------

void Dose::store() {
    if (_storing || _amount <= 0) return;
    refresh();  // the warnings stored are the ones on the screen now
    const auto* p = product();
    dose::NewDose entry;
    entry.child = _childId;
    entry.product = p ? p->id : 0;
    entry.ingredient = ingredient();
    entry.mg = amountMg();
    entry.amount = _amount;
    entry.unit = p ? p->unit : std::string("mg");
    entry.ms = doseMs();
    entry.warning = dose::warningText(_warnings);
    entry.date = getDateItem("date");
    entry.description = description();
    // Left while saving (back key, a tab): the scope drops the completion, the step back is no longer this screen's.
    _storing = dose::storeDose(*App::DB, entry, QTimeZone::systemTimeZone(),
                               scope().bind([this](const std::vector<StatementPtr>&) {
                                   _storing = false;
                                   _amount = 0;
                                   goBackInHistory();
                               }));
}
