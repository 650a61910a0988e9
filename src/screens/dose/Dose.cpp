/*
 * Records a dose that was given and shows beforehand what the child, the weight, the medicine and
 * earlier doses say about it. setValue resets the visit and starts a chain of queries: the
 * children, then the doses of the chosen child, then the fever readings, after which _loaded
 * becomes true. A changed choice ends in update, which computes the state first and then rebuilds
 * the whole column from it. store refreshes that state once more, copies it with the inputs into a
 * NewDose and leaves the screen when the save has completed.
 */
#include "screens/dose/Dose.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "domain/Records.h"
#include "domain/baby/BabyVocabulary.h"
#include "domain/diary/FeverReadings.h"
#include "domain/dose/DoseTime.h"
#include "platform/Assets.h"
#include "platform/services/DeviceZone.h"
#include "platform/services/Services.h"
#include "screens/base/ScreenManager.h"
#include "screens/dose/StatePanel.h"
#include "store/Database.h"
#include "store/WriteProblem.h"
#include "domain/RecordDate.h"
#include "ui/BitmapSprite.h"
#include "ui/Decoration.h"
#include "ui/DoctorCard.h"
#include "ui/DoseTable.h"
#include "ui/DoseTimeline.h"
#include "ui/Label.h"
#include "ui/ListItem.h"
#include "ui/Style.h"
#include "ui/TextItem.h"
#include "ui/TextStyle.h"

namespace {

constexpr double TEXT_WIDTH = 580;
constexpr double LONG_ROW_FONT = 30;  // rows whose caption runs to two lines
// The device's zone, summer time included.
LocalZone zone() {
    // The offset is asked for each moment instead of once, because two moments on either side of a
    // clock change have different offsets.
    return LocalZone([](std::int64_t ms) {
        const platform::UtcOffset o = platform::deviceUtcOffset(ms);
        return LocalZone::Offset{o.seconds, o.daylight};
    });
}

std::shared_ptr<ui::Label> textLabel(const ui::TextStyle& look, const char* name) {
    auto label = std::make_shared<ui::Label>(look);
    label->setName(name);
    label->setWidth(TEXT_WIDTH);
    // The labels only show text and are kept out of pointer handling.
    label->setMouseEnabled(false);
    return label;
}

// Gives up to ten significant digits without trailing zeros: 2.50 becomes "2.5" and 3 becomes "3".
// The texts serve as keys in the amount sheet, so the options and the preselected value must both
// be made here to match.
std::string number(double v) { return QString::number(v, 'g', 10).toStdString(); }

}  // namespace

Dose::Dose() : FormScreen(NAME, CAPTION, "") {
    // The state line takes the headline's place.
    _headline->setVisible(false);
    // These parts are made once and kept as members; buildRows puts them back into the column each
    // time and refills those whose content changes.
    _panel = std::make_shared<StatePanel>();
    _notice = textLabel(style::body(22).multiline(), "doseNotice");
    _notice->setText(NOTICE);
    _notesLabel = textLabel(style::body(24).multiline(), "doseNotes");
    _noDose = textLabel(style::body(24).multiline(), "doseNoTable");
    _noDose->setText(NO_DOSE);
    _savedLabel = textLabel(style::body(22).multiline(), "doseWeightSaved");
    _savedLabel->setText(WEIGHT_SAVED);
    _section = textLabel(style::headline(36).color(style::BRAND_RED), "doseRecord");
    _section->setText(STORE);
    _table = std::make_shared<ui::DoseTable>();
    _timeline = std::make_shared<ui::DoseTimeline>();
    _card = std::make_shared<ui::DoctorCard>();
}

double Dose::columnTop() const {
    // Below the butterfly, so that the state line's panel leaves it whole.
    return _butterfly->y() + _butterfly->height() + style::DECORATION_CLEARANCE;
}

void Dose::setValue(const std::optional<std::string>& value) {
    // rfind from position 0 tests for the prefix only. "product:12" leaves "12" after its eight
    // characters; an id that the catalogue does not know keeps the product chosen before.
    if (value && value->rfind("product:", 0) == 0) {
        const int id = QString::fromStdString(value->substr(8)).toInt();
        if (dose::catalogue().product(id)) _productId = id;
    }
    // Every visit starts from "jetzt" and no amount; a weight confirmed today stays confirmed.
    _storing = _savingWeight = _weightSaved = _loaded = false;
    _givenMs.reset();
    _amount = 0;
    _amountChosen = false;
    clearRows();
    // The column is drawn before the queries answer. With _loaded still false the state line stays
    // blank and the weight row shows "…".
    update();
    load();
}

// ---- data ---------------------------------------------------------------------

void Dose::load() {
    App::DB->query(dose::SELECT_CHILDREN,
                   scope().bind([this](const SqlStatement& r) { childrenLoaded(dose::childrenOf(r.rows())); }));
}

void Dose::childrenLoaded(std::vector<Child> children) {
    _children = std::move(children);
    // A child chosen earlier stays chosen while it is still in the list, otherwise the first one
    // is taken. With no children the id is 0, and the doses are queried all the same, because
    // _loaded is set only at the end of that chain.
    if (!child()) _childId = _children.empty() ? 0 : _children.front().id;
    loadDoses();
}

void Dose::loadDoses() {
    App::DB->executeStatement(dose::selectDoses(_childId), scope().bind([this](const SqlStatement& r) {
        _doses = dose::storedDoses(r.rows());
        // Fever readings of today and yesterday: the days the time line can show.
        App::DB->executeStatement(dose::selectFever(today()), scope().bind([this](const SqlStatement& f) {
            // Cleared here and not before the query, so the old readings stay in place until the
            // new ones are there.
            _fever.clear();
            for (const auto& row : f.rows()) {
                const auto at = RecordDate::moment(records::field(row, "date"));
                // A reading whose date cannot be read has no place on the time line and is left
                // out.
                if (at) _fever.emplace_back(at->toMSecsSinceEpoch(), temperature::readingOf(row).celsius());
            }
            // Set only when both the doses and the fever readings are in place; until then
            // rowSelected ignores the rows that depend on them.
            _loaded = true;
            update();
        }));
    }));
}

// ---- what is chosen --------------------------------------------------------------

std::int64_t Dose::now() const { return App::services().clock->nowMs(); }

// The calendar day in the device's zone, not in UTC; a confirmed weight expires when this day
// changes.
QDate Dose::today() const { return zone().wallClock(now()).date(); }

// Null when no child has the chosen id. The pointer leads into _children and must not be kept past
// childrenLoaded, which replaces that list.
const Dose::Child* Dose::child() const {
    for (const auto& c : _children)
        if (c.id == _childId) return &c;
    return nullptr;
}

// Null stands for a medicine outside the catalogue, the sheet's entry with id 0; the other methods
// branch on it.
const dose::Product* Dose::product() const { return dose::catalogue().product(_productId); }

std::string Dose::ingredient() const {
    if (const auto* p = product()) return p->ingredient;
    return _otherIngredient;
}

std::optional<double> Dose::profileWeight() const {
    const Child* c = child();
    return c ? c->kg : std::nullopt;
}

// Valid only for the chosen child and only on the day of confirmation. An entry of yesterday stays
// in the map but is not returned, so the weight has to be confirmed again.
std::optional<double> Dose::confirmedWeight() const {
    const auto it = _confirmed.find(_childId);
    if (!child() || it == _confirmed.end() || it->second.first != today()) return std::nullopt;
    return it->second.second;
}

// A product counts in its own units: 2 units of 125 mg give 250. For another medicine 0 means that
// the milligrams are not known.
double Dose::amountMg() const {
    if (const auto* p = product()) return _amount * p->mgPerUnit;
    return _otherUnit == "mg" ? _amount : 0;  // other units: their strength is not known
}

std::int64_t Dose::doseMs() const {
    // Whole minutes, as the diary entry shows them; never later than now.
    constexpr std::int64_t MINUTE_MS = 60 * 1000;
    // Without a chosen time the dose counts as given now; a chosen time that lies ahead of the
    // clock is pulled back to now.
    const std::int64_t at = std::min(_givenMs ? *_givenMs : now(), now());
    // Rounds down to the minute: 125000 ms has a remainder of 5000 and becomes 120000. Adding a
    // minute before the second remainder keeps it from being negative for times before 1970, so
    // those round down as well.
    return at - ((at % MINUTE_MS) + MINUTE_MS) % MINUTE_MS;
}

std::vector<dose::Given> Dose::given() const {
    std::vector<dose::Given> given;
    for (const auto& d : _doses) given.push_back(d.given);
    return given;
}

std::string Dose::description() const {
    const Child* c = child();
    const std::string name = c ? c->name : std::string();
    // The state OtherMedicine does not mark the diary text as warned; storedWarning makes no such
    // exception.
    const bool warned = _state.warning() && _state.kind != dose::StateKind::OtherMedicine;
    if (const auto* p = product()) return dose::diaryDescription(p, p->ingredient, _amount, name, warned);
    return dose::otherDescription(getTextItem("name"), _otherIngredient, _amount, _otherUnit, name, warned);
}

std::string Dose::storedWarning() const {
    return _state.warning() ? dose::shownText(_state.line, _notes) : std::string();
}

// ---- the column ---------------------------------------------------------------------

void Dose::update() {
    // The order matters: buildRows reads the state, the notes and the preselected amount, which
    // computeState sets.
    computeState();
    buildRows();
}

// Derives the state, the notes and, while nobody has chosen one, the amount. The amount therefore
// follows each change: a possible dose with a marked row gives that row's smallest number of
// units, and a warning sets it back to 0.
void Dose::computeState() {
    const auto* p = product();
    // Only a weight confirmed today enters the calculation; the profile's weight is offered in the
    // weight row but does not count until it is confirmed.
    const auto kg = confirmedWeight();
    const Child* c = child();
    const std::optional<int> age = c ? baby::ageMonths(c->birthday, today()) : std::nullopt;
    // One moment is used for the facts, the state and the notes, so they cannot disagree about how
    // long ago a dose was.
    const std::int64_t at = now();
    const auto given = this->given();
    const auto facts = dose::factsFor(ingredient(), given, at, kg, zone());
    _state = dose::stateFor(p, kg, age, facts, at, zone());
    // Another ingredient than the fever medicines: the log of one name says nothing about the next.
    _notes = !p && _otherIngredient == dose::OTHER_INGREDIENT ? std::vector<std::string>{}
                                                                    : dose::notesFor(facts, given, at);
    // Only a dose possible now preselects the marked row's single dose; under any warning the
    // parent says what was given.
    if (!_amountChosen)
        _amount = p && _state.kind == dose::StateKind::Possible && _state.row ? _state.row->unitsMin : 0;
}

std::string Dose::weightRowText() const {
    // The order of these tests matters: waiting comes before the confirmed weight, and that before
    // the question about the profile's weight.
    if (!_loaded) return "Gewicht: …";
    if (const auto kg = confirmedWeight()) return "Gewicht heute: " + baby::weightText(*kg);
    if (const auto kg = profileWeight())
        return "Gewicht laut Profil: " + baby::weightText(*kg) + " – stimmt das heute noch?";
    return "Gewicht: bitte wählen";
}

void Dose::buildRows() {
    // The typed name lives only in its row. It is read before clearRows removes that row and is
    // put back when the row is added again.
    const std::string name = getTextItem("name");
    clearRows();
    auto& assets = App::assets();
    // The key is both what rowSelected receives and part of the row's name. The row is returned so
    // that a caller can give it another name, as the two call rows do.
    const auto addRow = [&](const std::string& text, const std::string& key, const char* icon, double font = 36) {
        auto row = std::make_shared<ui::ListItem>(text, key, icon ? assets.bitmap(icon) : nullptr,
                                                  assets.bitmap("ListIconArrow"), 0, -8, font);
        row->setType(ui::ListItem::SINGLE);
        row->setName("dose-" + key);
        _controls->addChild(row);
        return row;
    };

    // Until the child and its doses are read, the line waits rather than say something of no child.
    _panel->show(_loaded ? _state.line : std::string(), _loaded && _state.warning());
    _controls->addChild(_panel);
    if (_state.callButtons) {
        addRow("112 anrufen", EMERGENCY, "ListIconFeverAlert")->setName("btnCall112");
        addRow("116 117 anrufen", ON_CALL, "ListIconDoctor")->setName("btnCall116117");
    }
    _controls->addChild(_notice);

    const Child* c = child();
    std::string childText = "Kind: ";
    // A child without a name is still a chosen child and gets a text of its own; "bitte anlegen"
    // and "bitte wählen" appear only once loading has shown that none is chosen.
    if (c) childText += c->name.empty() ? "ohne Namen" : c->name;
    else if (!_loaded) childText += "…";
    else childText += _children.empty() ? "bitte anlegen" : "bitte wählen";
    addRow(childText, "child", "ListIconGeneral");
    addRow(weightRowText(), "weight", "ListIconGeneral", LONG_ROW_FONT);
    const auto confirmed = confirmedWeight();
    // After saving, the message takes the place of the offer. The offer itself appears when the
    // profile has no weight or another one; both are compared as choice texts, so a difference
    // smaller than one choice does not count.
    if (_weightSaved) _controls->addChild(_savedLabel);
    else if (confirmed && (!profileWeight() || baby::weightChoice(*confirmed) != baby::weightChoice(*profileWeight())))
        addRow(SAVE_WEIGHT, "save-weight", "ListIconSave", LONG_ROW_FONT);
    const auto* p = product();
    addRow(std::string("Medikament: ") + (p ? p->name : OTHER), "product", "ListIconMedicine", LONG_ROW_FONT);

    std::string notes;
    // The break goes before each note but the first. With no notes the text stays empty and the
    // label is left out of the column.
    for (const auto& n : _notes) notes += (notes.empty() ? "" : "\n") + n;
    _notesLabel->setText(notes);
    if (!notes.empty()) _controls->addChild(_notesLabel);
    if (p) {
        // A product's ingredient may have no limits in the catalogue; the table then gets an empty
        // text for them.
        const auto* limits = dose::catalogue().limitsFor(p->ingredient);
        _table->show(*p, _state.row, limits ? limits->notToUse : std::string());
        _controls->addChild(_table);
    } else if (_state.kind != dose::StateKind::OtherMedicine) {
        _controls->addChild(_noDose);  // the state line says something more urgent
    }

    _controls->addChild(_section);
    addRow("Gegeben: " + (_givenMs ? dose::givenText(*_givenMs, now(), zone()) : std::string("jetzt")), "given",
           "ListIconTime", LONG_ROW_FONT);
    if (!p) {
        addTextRow("Name des Medikaments:", "name", name.empty() ? ui::TextItem::PLACEHOLDER : name,
                   "ListIconDescription");
        addRow("Wirkstoff: " + _otherIngredient, "ingredient", "ListIconMedicine");
        // The unit is kept in its stored form and shown by its caption; a unit that is not in the
        // list is shown as stored.
        std::string unit = _otherUnit;
        for (const auto& u : dose::otherUnits())
            if (_otherUnit == u.stored) unit = u.caption;
        addRow("Einheit: " + unit, "unit", "ListIconMedicine");
    }
    std::string amount = "Menge: bitte wählen";
    if (_amount > 0) amount = p ? dose::amountRowText(_amount, p) : "Menge: " + dose::amountText(_amount, _otherUnit);
    addRow(amount, "amount", "ListIconMedicine");
    if (_state.warning()) {
        // A dose already given is recorded all the same, but as the quieter action.
        auto row = std::make_shared<ui::ListItem>(STORE_ANYWAY, "store");
        row->setType(ui::ListItem::ACTION);
        row->setName("dose-store");
        _controls->addChild(row);
    } else {
        addRow(STORE, "store", "ListIconSave");
    }

    std::vector<ui::DoseTimeline::Mark> marks;
    for (const auto& d : _doses) marks.push_back({d.given.ms, d.given.ingredient, d.label});
    std::vector<ui::DoseTimeline::Reading> readings;
    for (const auto& [ms, celsius] : _fever) readings.push_back({ms, celsius});
    _timeline->show(now(), marks, readings, zone());
    _controls->addChild(_timeline);
    _controls->addChild(_card);
    reposition();
}

// ---- taps -------------------------------------------------------------------------

void Dose::rowSelected(const std::string& key) {
    if (key == EMERGENCY || key == ON_CALL) {
        // For these two rows the key is itself the address to open. They come before the test of
        // _loaded, so calling never waits for the database.
        App::services().urls->open(key);
        return;
    }
    if (key == "product") return chooseProduct();
    if (key == "given") return chooseTime();
    if (key == "amount") return chooseAmount();
    if (key == "ingredient") return chooseIngredient();
    if (key == "unit") return chooseUnit();
    // Until the child and its doses are read, these rows have nothing to act on.
    if (!_loaded) return;
    if (key == "child") return chooseChild();
    if (key == "weight") return chooseWeight();
    if (key == "save-weight") return saveWeight();
    if (key == "store") return store();
}

void Dose::chooseIngredient() {
    makeScrollSelector(plainChoices(dose::otherIngredients()), [this](const std::string& value) {
        _otherIngredient = value;
        update();
    }, _otherIngredient, "Wirkstoff");
}

void Dose::chooseUnit() {
    std::vector<Choice> choices;
    for (const auto& u : dose::otherUnits()) choices.emplace_back(u.caption, u.stored);
    makeScrollSelector(choices, [this](const std::string& value) {
        // An amount makes sense only in its unit, so 5 of one unit must not become 5 of another.
        // Choosing the same unit again keeps the amount.
        if (value != _otherUnit) {
            _amount = 0;
            _amountChosen = false;
        }
        _otherUnit = value;
        update();
    }, _otherUnit, "Einheit");
}

void Dose::chooseChild() {
    // Without children there is nothing to choose, so the row leads to the form that creates one.
    if (_children.empty()) {
        navigate("baby-create", true);
        return;
    }
    std::vector<Choice> choices;
    for (const auto& c : _children) choices.emplace_back(c.name.empty() ? "ohne Namen" : c.name, std::to_string(c.id));
    makeScrollSelector(choices, [this](const std::string& value) {
        const int id = QString::fromStdString(value).toInt();
        // Choosing the same child again must not drop the amount or load the doses anew.
        if (id == _childId) return;
        _childId = id;
        _amount = 0;
        _amountChosen = _weightSaved = false;
        // The doses still held are those of the former child. With _loaded false the state line is
        // blank and the store row does nothing until loadDoses has replaced them.
        _loaded = false;
        update();
        loadDoses();
    }, std::to_string(_childId), "Kind");
}

void Dose::chooseWeight() {
    std::vector<Choice> choices;
    const auto profile = profileWeight();
    if (profile) choices.emplace_back("Ja, " + baby::weightText(*profile) + " stimmt", "profile");
    // With a profile weight the list is derived from that weight; without one it is the full list.
    const std::vector<std::string> weights =
        profile ? baby::weightsFrom(*profile) : std::vector<std::string>(baby::weightChoices());
    for (const auto& w : weights) choices.emplace_back(baby::weightText(*baby::weightKg(w)), w);
    const auto confirmed = confirmedWeight();
    makeScrollSelector(choices, [this](const std::string& value) {
        // "profile" is the key of the first choice and is looked up again on the tap; other keys
        // are weights as text. If neither gives a weight, nothing is confirmed.
        const auto kg = value == "profile" ? profileWeight() : baby::weightKg(value);
        if (kg) confirmWeight(*kg);
    }, confirmed ? baby::weightChoice(*confirmed) : std::string(), "Gewicht heute");
}

void Dose::confirmWeight(double kg) {
    // The weight is kept per child together with the day. It replaces an earlier confirmation of
    // this child and leaves those of the others alone, so they still count after switching back.
    _confirmed[_childId] = {today(), kg};
    _weightSaved = false;
    update();
}

void Dose::saveWeight() {
    const auto kg = confirmedWeight();
    if (!kg || _savingWeight || !child()) return;
    // Holds off a second tap while the statement runs; the completion and the failure both clear
    // it.
    _savingWeight = true;
    // The id is copied because another child may be chosen before the statement completes; the
    // weight must still go to the child it was confirmed for.
    const int id = _childId;
    App::DB->executeStatement(
        dose::updateWeight(id, *kg),
        // Said only once the profile holds it, and only on this visit of the screen.
        scope().bind([this, id, kg = *kg](const SqlStatement&) {
            _savingWeight = false;
            for (auto& c : _children)
                if (c.id == id) c.kg = kg;
            // If another child is shown by now, its weight was not the one saved, so the message
            // stays away.
            _weightSaved = id == _childId;
            update();
        }),
        [this, token = scope().token()](const DbError& error) {
            // The failure is told even when the screen has been left; the flag is touched only
            // while the token is valid.
            if (token.valid()) _savingWeight = false;
            tellNotSaved(error.code);
        });
}

void Dose::chooseProduct() {
    std::vector<Choice> choices;
    for (const auto& p : dose::catalogue().products) choices.emplace_back(p.name, std::to_string(p.id));
    choices.emplace_back(OTHER, "0");
    makeScrollSelector(choices, [this](const std::string& value) {
        const int id = QString::fromStdString(value).toInt();
        if (id == _productId) return;
        _productId = id;
        // The amount was counted in the former product's unit. Dropping it and the choice mark
        // lets computeState preselect one for the new product.
        _amount = 0;
        _amountChosen = false;
        update();
    }, std::to_string(_productId), "Medikament");
}

void Dose::chooseTime() {
    std::vector<Choice> choices;
    // "jetzt" is stored as a word and not as its milliseconds, so the time keeps moving with the
    // clock until the dose is saved.
    for (const auto& option : dose::timeOptions(now(), zone()))
        choices.emplace_back(option.label, option.label == "jetzt" ? std::string("now") : std::to_string(option.ms));
    makeScrollSelector(choices, [this](const std::string& value) {
        // An empty _givenMs means now; a chosen time is capped at the clock's time on the tap.
        if (value == "now") _givenMs.reset();
        else _givenMs = std::min<std::int64_t>(QString::fromStdString(value).toLongLong(), now());
        update();
    }, _givenMs ? std::to_string(*_givenMs) : std::string("now"), "Wann gegeben?");
}

void Dose::chooseAmount() {
    std::vector<Choice> choices;
    const auto* p = product();
    if (!p) {
        // Without a product the amounts depend on the unit, so the unit decides which list is
        // offered.
        for (double v : dose::amountsIn(_otherUnit)) choices.emplace_back(dose::amountText(v, _otherUnit), number(v));
    } else if (p->counted()) {
        for (int n = 1; n <= 4; ++n) choices.emplace_back(dose::amountCaption(n, p), number(n));
    } else {
        // Quarter steps from 0.25 (quarter 1) to 20 units (quarter 80); counted products above get
        // whole pieces from 1 to 4.
        for (int quarter = 1; quarter <= 80; ++quarter)
            choices.emplace_back(dose::amountCaption(quarter * 0.25, p), number(quarter * 0.25));
    }
    makeScrollSelector(choices, [this](const std::string& value) {
        _amount = QString::fromStdString(value).toDouble();
        // From now on computeState leaves the amount alone, until a change of product, unit or
        // child, or a new visit, clears the mark.
        _amountChosen = true;
        update();
    }, _amount > 0 ? number(_amount) : std::string(), "Menge");
}

// ---- saving -------------------------------------------------------------------------

void Dose::tellNotSaved(int sqliteCode) const {
    // The screen keeps every input; the parent can record the dose again at once.
    const std::string message = write_problem::saveMessage(write_problem::fromSqlite(sqliteCode));
    // The log gets the message in any case, the alert only where the platform can show one.
    App::log(message);
    auto& alert = *App::services().alert;
    if (alert.available()) alert.show(0, write_problem::saveTitle(), message, "OK", {}, [](platform::AlertResult) {});
}

void Dose::store() {
    // A second tap while saving would record the dose twice, and a dose without a child belongs to
    // nobody.
    if (_storing || !child()) return;
    if (_amount <= 0) return chooseAmount();  // what was given comes first
    update();  // the state stored is the one on the screen now
    const auto* p = product();
    dose::NewDose entry;
    entry.child = _childId;
    // 0 marks a medicine outside the catalogue; its ingredient and unit then come from what was
    // chosen in the rows.
    entry.product = p ? p->id : 0;
    entry.ingredient = ingredient();
    entry.mg = amountMg();
    entry.amount = _amount;
    entry.unit = p ? p->unit : _otherUnit;
    entry.ms = doseMs();
    entry.warning = storedWarning();
    // The date is made from the entry's own time, already cut to the minute, and not from the
    // clock again, so both name the same minute.
    entry.date = dose::recordDateOf(entry.ms, zone());
    entry.description = description();
    // Left while saving (back key, a tab): the scope drops the completion, the step back is no longer this screen's.
    _storing = dose::storeDose(
        *App::DB, entry, zone(),
        scope().bind([this](const std::vector<StatementPtr>&) {
            _storing = false;
            confirm(Confirmation::DoseSaved);
            goBackInHistory();
        }),
        [this, token = scope().token()](const DbError& error) {
            // After a failure the store row works again, with the inputs still in place for
            // another try.
            if (token.valid()) _storing = false;
            tellNotSaved(error.code);
        });
}
