#include "screens/dose/Dose.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cmath>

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
#include "domain/RecordDate.h"

namespace {

constexpr std::uint32_t NAVY = 0x002072;
constexpr std::uint32_t BRAND_RED = 0xED1C24;
const char* const INGREDIENTS[] = {"Ibuprofen", "Paracetamol", "anderer Wirkstoff"};
constexpr const char* OTHER_INGREDIENT = "anderer Wirkstoff";

std::string percent(double part, double whole) {
    return std::to_string(static_cast<int>(std::lround(100 * part / whole))) + " %";
}

}  // namespace

Dose::Dose() : FormScreen(NAME, "Dosierhilfe", "Wie viel, wann\nund wie oft?") {
    _info = std::make_shared<ui::Label>(24, NAVY, true);
    _info->setName("doseInfo");
    _info->setWidth(580);
    _info->setMouseEnabled(false);
    _warningLabel = std::make_shared<ui::Label>(24, BRAND_RED, true, "Myriad Pro", true);
    _warningLabel->setName("doseWarnings");
    _warningLabel->setWidth(580);
    _warningLabel->setMouseEnabled(false);
    _timeline = std::make_shared<DoseTimeline>();
    _card = std::make_shared<DoctorCard>();
    // After the form's own handling of the date row: follow the picker's outcome.
    _controls->addEventListener(ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        if (dynamic_cast<DateItem*>(e.target())) watchDatePicker();
    });
}

void Dose::watchDatePicker() {
    if (!screenManager) return;
    const auto& c = screenManager->container();
    if (c->numChildren() == 0) return;
    auto picker = std::dynamic_pointer_cast<DatePicker>(c->childAt(c->numChildren() - 1));
    if (!picker) return;
    for (const char* type : {DatePickerEvent::DATE_SELECTED, DatePickerEvent::MORNING_SELECTED,
                             DatePickerEvent::NOON_SELECTED, DatePickerEvent::EVENING_SELECTED,
                             DatePickerEvent::NIGHT_SELECTED})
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
    App::DB->query("SELECT id, name, birthday, weight FROM baby ORDER BY id",
                   scope().bind([this](const SqlStatement& r) { childrenLoaded(r.rows()); }));
}

void Dose::childrenLoaded(const std::vector<Record>& rows) {
    _children.clear();
    for (const auto& row : rows) {
        Child c;
        c.id = QString::fromStdString(records::field(row, "id")).toInt();
        c.name = records::field(row, "name");
        if (c.name == "...") c.name.clear();
        c.birthday = records::field(row, "birthday");
        c.kg = dose::weightKg(records::field(row, "weight"));
        _children.push_back(c);
    }
    if (!child()) {
        _childId = _children.empty() ? 0 : _children.front().id;
        _kg = child() ? child()->kg : std::nullopt;
    }
    loadDoses();
}

void Dose::loadDoses() {
    auto st = std::make_shared<SqlStatement>(SELECT_DOSES);
    st->setParameter(0, static_cast<std::int64_t>(_childId));
    App::DB->executeStatement(st, scope().bind([this](const SqlStatement& r) {
        _doses.clear();
        for (const auto& row : r.rows()) {
            Stored s;
            s.given.ms = QString::fromStdString(records::field(row, "at")).toLongLong() * 1000;
            s.given.ingredient = records::field(row, "ingredient");
            s.given.mg = QString::fromStdString(records::field(row, "amount_mg")).toDouble();
            const std::string unit = records::field(row, "unit");
            s.label = dose::amountText(QString::fromStdString(records::field(row, "amount")).toDouble(), unit);
            _doses.push_back(s);
        }
        // Fever readings of today and yesterday: the days the time line can show.
        const QDate today = QDateTime::fromMSecsSinceEpoch(App::services().clock->nowMs()).date();
        auto fever = std::make_shared<SqlStatement>(
            "SELECT date, temperature FROM diary WHERE category = 'fever' AND (date LIKE ? OR date LIKE ?)");
        fever->setParameter(0, baby::datePart(RecordDate::format(QDateTime(today, QTime(0, 0)))) + " %");
        fever->setParameter(1, baby::datePart(RecordDate::format(QDateTime(today.addDays(-1), QTime(0, 0)))) + " %");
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

std::string Dose::amountCaption(double amount) const {
    const auto* p = product();
    if (!p) return dose::amountText(amount, "mg");
    return dose::amountText(amount, p->unit) + " (" + dose::decimal(amount * p->mgPerUnit) + " mg)";
}

// The amount row: the mg on a line of their own, so the row never breaks inside them.
std::string Dose::amountRowText() const {
    if (_amount <= 0) return "Menge: bitte wählen";
    const auto* p = product();
    if (!p) return "Menge: " + dose::amountText(_amount, "mg");
    return "Menge: " + dose::amountText(_amount, p->unit) + "\n(" + dose::decimal(amountMg()) + " mg)";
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
    addListRow(amountRowText(), "amount", "ListIconMedicine");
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
    const auto* p = product();
    const std::string ingr = ingredient();
    const std::int64_t at = doseMs();
    const auto* lim = limits();
    std::vector<dose::Given> given;
    for (const auto& d : _doses) given.push_back(d.given);

    dose::Proposal proposal;
    proposal.product = p;
    proposal.ingredient = ingr;
    proposal.mg = amountMg();
    proposal.atMs = at;
    proposal.kg = _kg;
    if (const Child* c = child()) proposal.ageMonths = dose::ageMonths(c->birthday, QDateTime::fromMSecsSinceEpoch(at).date());
    _warnings = dose::warnings(proposal, lim, given, QTimeZone::systemTimeZone());

    std::string warningText;
    for (const auto& w : _warnings) warningText += (warningText.empty() ? "" : "\n") + w.text;
    _warningLabel->setText(warningText);
    _warningLabel->setVisible(!warningText.empty());
    _info->setText(infoText());
    if (auto row = listRow("store")) row->setText(_warnings.empty() ? STORE : STORE_ANYWAY);
    if (auto row = listRow("amount"))
        row->setText(amountRowText());

    std::vector<DoseTimeline::Mark> marks;
    for (const auto& d : _doses) marks.push_back({d.given.ms, d.given.ingredient, d.label});
    std::vector<DoseTimeline::Reading> readings;
    for (const auto& [ms, c] : _fever) readings.push_back({ms, c});
    _timeline->show(std::max(at, App::services().clock->nowMs()), marks, readings, QTimeZone::systemTimeZone());
    reposition();
}

std::string Dose::infoText() const {
    const auto* p = product();
    const std::string ingr = ingredient();
    const auto* lim = limits();
    const std::int64_t at = doseMs();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    std::vector<std::string> lines;
    const auto s = p ? dose::suggest(*p, lim, _kg) : dose::suggestOther(lim, _kg);
    if (!_kg) {
        lines.push_back("Ohne Gewicht schlägt die App keine Dosis vor.");
    } else if (!s && p) {
        lines.push_back("Für " + dose::weightText(*_kg) + " nennt die Tabelle dieses Produkts keine Dosis.");
    } else if (!s) {
        lines.push_back("Für diesen Wirkstoff kennt die App keine Dosis. Fragen Sie Ihre Ärztin, Ihren Arzt oder "
                        "Ihre Apotheke.");
    } else if (p) {
        std::string single = dose::amountText(s->unitsMin, p->unit);
        if (s->unitsMax > s->unitsMin) single = dose::decimal(s->unitsMin) + "–" + dose::amountText(s->unitsMax, p->unit);
        std::string mg = dose::decimal(s->mgMin) + (s->mgMax > s->mgMin ? "–" + dose::decimal(s->mgMax) : "");
        lines.push_back("Einzeldosis für " + dose::weightText(*_kg) + ": " + single + " (" + mg + " mg " + ingr + ")");
        lines.push_back("Abstand: mindestens " + dose::decimal(s->intervalHours) + " Stunden");
        const bool tableDay = std::fabs(s->dayMg - s->band->dayMg) < 1e-6;
        lines.push_back("Höchstens pro 24 Stunden: " +
                        (tableDay ? dose::amountText(s->band->dayUnits, p->unit) + " (" + dose::decimal(s->dayMg) + " mg)"
                                  : dose::decimal(s->dayMg) + " mg"));
    } else {
        lines.push_back("Einzeldosis für " + dose::weightText(*_kg) + ": höchstens " + dose::decimal(s->mgMax) + " mg " +
                        ingr);
        lines.push_back("Abstand: mindestens " + dose::decimal(s->intervalHours) + " Stunden");
        lines.push_back("Höchstens pro 24 Stunden: " + dose::decimal(s->dayMg) + " mg");
    }

    // When again: after this dose, with it counted.
    std::vector<dose::Given> given;
    for (const auto& d : _doses) given.push_back(d.given);
    const double interval = s ? s->intervalHours : (lim ? lim->intervalHours : 0);
    const std::optional<double> dayMax = s ? std::optional<double>(s->dayMg) : dose::dayMaximum(lim, _kg);
    // (Too early: the warning says from when instead.)
    const bool tooEarly = std::any_of(_warnings.begin(), _warnings.end(),
                                      [](const dose::Warning& w) { return w.kind == dose::WarningKind::TooEarly; });
    if (amountMg() > 0 && interval > 0 && !tooEarly) {
        auto withThis = given;
        withThis.push_back({at, ingr, amountMg()});
        if (auto next = dose::earliestNext(withThis, ingr, at, interval, s ? s->mgMin : amountMg(), dayMax))
            lines.push_back("Nächste Gabe frühestens " + dose::momentText(*next, at, zone));
    }

    // The rolling totals of every ingredient this child had, up to this dose.
    std::vector<std::string> seen{ingr};
    for (const auto& g : given)
        if (std::find(seen.begin(), seen.end(), g.ingredient) == seen.end()) seen.push_back(g.ingredient);
    lines.push_back("In den 24 Stunden bis " + dose::clockText(at, zone) + " Uhr gegeben:");
    for (const auto& name : seen) {
        const double total = dose::total24h(given, name, at);
        if (total <= 0 && name != ingr) continue;
        std::string line = "• " + name + ": " + dose::decimal(total) + " mg";
        // The chosen medicine's own maximum (as its warning uses it), the ingredient's limit for the others.
        const auto max = name == ingr ? dayMax : dose::dayMaximum(dose::catalogue().limitsFor(name), _kg);
        if (max)
            line += " von höchstens " + dose::decimal(*max) + " mg (" + percent(total, *max) + ")";
        lines.push_back(line);
    }
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

std::string Dose::description() const {
    const auto* p = product();
    std::string text = p ? p->name : std::string(OTHER) + " (" + ingredient() + ")";
    text += ": " + amountCaption(_amount);
    if (const Child* c = child(); c && !c->name.empty()) text += " für " + c->name;
    if (!_warnings.empty()) text += "\nTrotz Warnhinweis eingetragen.";
    return text;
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
    auto add = [&](double v) { choices.emplace_back(amountCaption(v), QString::number(v, 'g', 10).toStdString()); };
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
    auto diary = std::make_shared<SqlStatement>(INSERT_DIARY);
    const std::string values[] = {"medicine", "Medikament", "", getDateItem("date"), "", "", "", "", "", "", "",
                                  description(), ""};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) diary->setParameter(i, values[i]);

    std::string warningText;
    for (const auto& w : _warnings) warningText += (warningText.empty() ? "" : "\n") + w.text;
    auto row = std::make_shared<SqlStatement>(INSERT_DOSE);
    row->setParameter(0, static_cast<std::int64_t>(_childId));
    row->setParameter(1, static_cast<std::int64_t>(p ? p->id : 0));
    row->setParameter(2, ingredient());
    row->setParameter(3, QString::number(amountMg(), 'g', 10).toStdString());
    row->setParameter(4, QString::number(_amount, 'g', 10).toStdString());
    row->setParameter(5, p ? p->unit : std::string("mg"));
    row->setParameter(6, dose::isoText(doseMs(), QTimeZone::systemTimeZone()));
    row->setParameter(7, warningText);
    _storing = App::DB->executeTransaction({diary, row}, [this](const std::vector<StatementPtr>&) {
        _storing = false;
        _amount = 0;
        // Left while saving (back key, a tab): the step back is no longer this screen's to take.
        if (screenManager && screenManager->currentScreen().get() == this) goBackInHistory();
    });
}
