#include "screens/base/FormScreen.h"

#include "app/App.h"
#include "store/Database.h"
#include "screens/base/ScreenManager.h"
#include "store/Storage.h"
#include "store/WriteProblem.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/services/Services.h"
#include "domain/Shown.h"
#include "screens/base/ChoiceSheet.h"
#include "screens/base/DeleteQuestion.h"
#include "ui/BitmapButton.h"
#include "ui/BitmapSprite.h"
#include "ui/DateItem.h"
#include "ui/DatePicker.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/PhotoItem.h"
#include "ui/TextItem.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

#include <cstring>

namespace {
constexpr double ROW_GAP = 20;
}  // namespace

FormScreen::FormScreen(std::string name, const std::string& caption, const std::string& headline)
    : Screen(std::move(name)) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, caption, true);
    haveBottomNavigation = true;
    scrollable = true;

    _headline = std::make_shared<ui::Label>(style::screenHeadline().color(style::TEXT_BLUE));
    _headline->setText(headline);
    _butterfly = ui::butterfly();
    _controls = std::make_shared<platform::Node>();
    _controls->setName("controls");
    addChild(_butterfly);
    addChild(_headline);
    addChild(_controls);

    // Raw listeners: they are on its own children, which go with it.
    _controls->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) { onRowSelected(e); });
    _controls->addEventListener(ui::TextItemEvent::TEXT_CHANGED, [this](platform::Event&) { reposition(); });
    // A growing text row pushes the rows below it down while it is typed in.
    _controls->addEventListener(ui::TextItemEvent::RESIZED, [this](platform::Event&) { reposition(); });
    _controls->addEventListener(ui::PhotoItemEvent::PHOTO_TAKEN, [this](platform::Event&) {
        _pendingPicture.clear();  // a picture is shown now: it is what a save stores
        reposition();
    });
}

std::vector<FormScreen::Choice> FormScreen::plainChoices(const std::vector<std::string>& texts) {
    std::vector<Choice> out;
    for (const auto& t : texts) out.emplace_back(t, t);
    return out;
}

// ---- the column -------------------------------------------------------------

std::vector<std::shared_ptr<platform::Node>> FormScreen::rows() const { return _controls->children(); }

void FormScreen::clearRows() {
    _controls->removeChildren();
    _pendingPicture.clear();
    _storedTexts.clear();
}

std::shared_ptr<ui::ListItem> FormScreen::addListRow(const std::string& text, const std::string& key,
                                                     const std::string& leftIcon, bool arrow) {
    auto& assets = App::assets();
    auto row = std::make_shared<ui::ListItem>(shown::storedText(text), key, leftIcon.empty() ? nullptr : assets.bitmap(leftIcon),
                                              arrow ? assets.bitmap("ListIconArrow") : nullptr);
    row->setType(ui::ListItem::SINGLE);
    _controls->addChild(row);
    _storedTexts[key] = text;
    return row;
}

void FormScreen::setListRowText(const std::string& key, const std::string& text) {
    auto row = listRow(key);
    if (!row) return;
    row->setText(shown::storedText(text));
    _storedTexts[key] = text;
}

std::shared_ptr<ui::DateItem> FormScreen::addDateRow() {
    auto row = std::make_shared<ui::DateItem>("date");
    row->setDate(QDateTime::fromMSecsSinceEpoch(App::services().clock->nowMs()));
    _controls->addChild(row);
    return row;
}

std::shared_ptr<ui::TextItem> FormScreen::addTextRow(const std::string& caption, const std::string& key,
                                                     const std::string& text, const std::string& icon) {
    auto row = std::make_shared<ui::TextItem>(caption, key, text, App::assets().bitmap(icon));
    _controls->addChild(row);
    return row;
}

std::shared_ptr<ui::PhotoItem> FormScreen::addPhotoRow() {
    auto& assets = App::assets();
    auto row = std::make_shared<ui::PhotoItem>("Foto hinzufügen", "picture",
                                               std::make_shared<ui::BitmapSprite>(assets.bitmap("ListIconPicture")),
                                               std::make_shared<ui::BitmapSprite>(assets.bitmap("ListIconArrow")));
    _controls->addChild(row);
    return row;
}

void FormScreen::addStandardRows(const std::string& description, bool mail) {
    addTextRow("Beschreibung:", "desc", description.empty() ? ui::TextItem::PLACEHOLDER : description,
               "ListIconDescription");
    addPhotoRow();
    if (mail) addListRow("Per E-Mail senden", "mail", "ListIconMail");
    addListRow("Speichern", "save", "ListIconSave");
}

void FormScreen::loadStoredPicture(const std::string& reference) {
    auto photo = photoRow();
    if (!photo || reference.empty()) return;
    _pendingPicture = reference;
    photo->loadPath(reference);
}

void FormScreen::draw() {
    Screen::draw();
    const double w = viewWidth();
    _headline->setPosition(40, 60);
    _headline->setWidth(w - 40);
    ui::placeButterfly(*_butterfly, w);
    ui::keepClear(*_butterfly, *_headline);
    reposition();
}

void FormScreen::reposition() {
    const double w = viewWidth() > 0 ? viewWidth() : App::WIDTH;
    _controls->setPosition(0, columnTop());
    // A row raised for editing is laid out at the place it keeps.
    std::vector<std::shared_ptr<platform::Node>> column = rows();
    for (size_t i = 0; i < column.size(); ++i) {
        const auto* text = dynamic_cast<const ui::TextItem*>(column[i].get());
        if (!text || text->editIndex() < 0 || text->editIndex() >= static_cast<int>(column.size())) continue;
        auto raised = column[i];
        column.erase(column.begin() + static_cast<long>(i));
        column.insert(column.begin() + text->editIndex(), raised);
        break;
    }
    double y = 0;
    for (const auto& row : column) {
        row->setPosition((w - row->width()) / 2, y);
        y += row->height() + ROW_GAP;
    }
}

double FormScreen::columnTop() const { return _headline->y() + _headline->height() + ROW_GAP; }

double FormScreen::getScreenHeight() const {
    double h = 0;
    for (const auto& row : rows()) h = std::max(h, row->y() + row->height());
    return _controls->y() + h + 20;
}

// ---- reading by key -----------------------------------------------------------

std::shared_ptr<ui::ListItem> FormScreen::listRow(const std::string& key) const {
    for (const auto& r : rows())
        if (auto item = std::dynamic_pointer_cast<ui::ListItem>(r); item && item->value() == key) return item;
    return nullptr;
}

std::shared_ptr<ui::DateItem> FormScreen::dateRow() const {
    for (const auto& r : rows())
        if (auto item = std::dynamic_pointer_cast<ui::DateItem>(r)) return item;
    return nullptr;
}

std::shared_ptr<ui::TextItem> FormScreen::textRow(const std::string& key) const {
    for (const auto& r : rows())
        if (auto item = std::dynamic_pointer_cast<ui::TextItem>(r); item && item->value() == key) return item;
    return nullptr;
}

std::shared_ptr<ui::PhotoItem> FormScreen::photoRow() const {
    for (const auto& r : rows())
        if (auto item = std::dynamic_pointer_cast<ui::PhotoItem>(r)) return item;
    return nullptr;
}

std::string FormScreen::getListItem(const std::string& key) const {
    auto row = listRow(key);
    if (!row) return {};
    // The stored form while the row still shows it; a text set on the row itself counts as it stands.
    const auto stored = _storedTexts.find(key);
    const bool current = stored != _storedTexts.end() && shown::storedText(stored->second) == row->text();
    return current ? stored->second : row->text();
}

std::string FormScreen::getDateItem(const std::string& key) const {
    auto row = dateRow();
    return row && row->value() == key ? row->toString() : std::string();
}

std::string FormScreen::getTextItem(const std::string& key) const {
    auto row = textRow(key);
    if (!row || row->text() == ui::TextItem::PLACEHOLDER) return {};
    return row->text();
}

platform::BitmapPtr FormScreen::getPhotoItem(const std::string& key) const {
    auto row = photoRow();
    return row && row->value() == key ? row->picture() : nullptr;
}

mail_report::Field FormScreen::choiceField(const std::string& key) const {
    // The report is read by the parent and the doctor: the row's text as shown.
    auto row = listRow(key);
    return mail_report::splitChoice(row ? row->text() : std::string());
}

// ---- taps -----------------------------------------------------------------------

void FormScreen::onRowSelected(platform::Event& e) {
    // The rows may still be another record's: nothing acts on them under this one's id.
    if (_editing && !_recordId) return;
    if (dynamic_cast<ui::DateItem*>(e.target())) return showDateSelector();
    const auto& value = static_cast<const ui::ListEvent&>(e).value();
    if (!value) return;
    if (*value == "save") return doSave();
    if (*value == "mail") return showEmail();
    rowSelected(*value);
}

void FormScreen::makeScrollSelector(const std::vector<Choice>& entries, std::function<void(const std::string&)> chosen,
                                    const std::string& preselected, const std::string& title) {
    choice_sheet::open(*screenManager, entries, std::move(chosen), preselected, title);
}

void FormScreen::openChoiceRow(const std::string& key, const std::string& caption,
                               const std::vector<std::string>& entries, std::function<void(const std::string&)> after) {
    // The sheet is titled with the row's caption, without its colon.
    const std::string title = !caption.empty() && caption.back() == ':' ? caption.substr(0, caption.size() - 1) : caption;
    // Captions as shown, values as stored; the sheet opens at the row's value.
    std::vector<Choice> choices;
    for (const auto& e : entries) choices.emplace_back(shown::storedText(e), e);
    const std::string current = getListItem(key);
    const std::string prefix = caption + " ";
    const std::string preselected = current.starts_with(prefix) ? current.substr(prefix.size()) : std::string();
    makeScrollSelector(
        choices,
        [this, key, caption, after](const std::string& value) {
            setListRowText(key, caption + " " + value);
            if (after) after(value);
        },
        preselected, title);
}

void FormScreen::setDateTime(const std::string& recordDate) {
    if (auto row = dateRow()) row->restore(recordDate);
}

void FormScreen::showDateSelector() {
    auto row = dateRow();
    if (!row) return;
    _pickerListeners.clear();
    _picker = screenManager->getDatePicker();
    _picker->setDate(row->date());
    const std::pair<const char*, const char*> outcomes[] = {
        {ui::DatePickerEvent::CANCEL, nullptr},
        {ui::DatePickerEvent::DATE_SELECTED, ""},
        {ui::DatePickerEvent::MORNING_SELECTED, "Morgen"},
        {ui::DatePickerEvent::NOON_SELECTED, "Mittag"},
        {ui::DatePickerEvent::EVENING_SELECTED, "Abend"},
        {ui::DatePickerEvent::NIGHT_SELECTED, "Nacht"},
    };
    for (const auto& [type, daytime] : outcomes) {
        const char* word = daytime;
        _pickerListeners.push_back(_picker->listen(type, [this, word](platform::Event&) {
            auto date = dateRow();
            if (word && date && _picker) {
                date->setDate(_picker->date());
                if (*word) date->setTime(std::string(word));
            }
            screenManager->removeDatePicker();
            _picker.reset();
            _pickerListeners.clear();
        }));
    }
}

// ---- saving, deleting, mailing ----------------------------------------------------

void FormScreen::doSave() {
    if (_saving) return;  // a second tap while the first save runs stores nothing twice
    if (_editing && !_recordId) return;  // an editing form saves only the record it loaded
    // The picture first, so that a record never names a file that is not whole
    // on the disk; without it the record is not written at all.
    std::string picture = _pendingPicture;  // still loading: the record keeps its stored picture
    std::string stored;
    if (auto bitmap = getPhotoItem("picture")) {
        const auto saved = App::STORAGE->storeImage(*bitmap);
        if (!saved.ok()) {
            App::log("picture not stored: " + std::string(std::strerror(saved.error)));
            return saveFailed(write_problem::fromErrno(saved.error));
        }
        picture = stored = saved.name;
    }
    _saving = true;
    App::DB->executeStatement(
        saveStatement(picture),
        // Once the form is left, the completion no longer navigates.
        scope().bind([this](const SqlStatement&) {
            _saving = false;
            confirm(Confirmation::Saved);
            dataSaved();
        }),
        // A failure is told also when the form was left meanwhile.
        [this, stored](const DbError& error) {
            App::STORAGE->removeImage(stored);  // no record names it
            _saving = false;
            saveFailed(write_problem::fromSqlite(error.code));
        });
}

void FormScreen::saveFailed(write_problem::Kind kind) {
    // The form keeps every row as it is; "Speichern" works again at once.
    const std::string message = write_problem::saveMessage(kind);
    App::log(message);
    auto& alert = *App::services().alert;
    if (alert.available()) alert.show(0, write_problem::saveTitle(), message, "OK", {}, [](platform::AlertResult) {});
}

void FormScreen::editRecord(std::int64_t id, const std::string& select, std::function<void(const Record&)> show) {
    _recordId = 0;
    // The id is joined into the text only as the integer it was parsed to. The
    // statement selects by it on the primary key, so a row is that record; an
    // answer for a record handed in before is dropped by the scope.
    App::DB->query(select + std::to_string(id), scope().bind([this, id, show](const SqlStatement& result) {
        const auto& rows = result.rows();
        if (rows.empty()) return reposition();
        _recordId = id;
        show(rows.front());
    }));
}

void FormScreen::deleteRecord(std::vector<std::shared_ptr<SqlStatement>> statements) {
    if (!_recordId) return;
    App::DB->executeTransaction(std::move(statements),
                                scope().bind([this](const std::vector<StatementPtr>&) {
                                    confirm(Confirmation::Deleted);
                                    goBackInHistory();
                                }));
}

void FormScreen::dataSaved() { goBackInHistory(); }

void FormScreen::showEmail() {
    const std::string subject = mailSubject();
    const std::string body = mail_report::html(mailFields());
    auto& services = App::services();
    if (!services.mail->available()) {
        // A report is private: it goes only where the parent sends it, never into a log.
        if (services.alert->available())
            services.alert->show(0, "E-Mail", NO_MAIL_PROGRAM, "OK", {}, [](platform::AlertResult) {});
        return;
    }
    platform::Mail mail;
    mail.subject = subject;
    mail.body = body;
    mail.html = true;
    if (auto picture = getPhotoItem("picture")) {
        const std::string path = App::STORAGE->saveTempImage(*picture);
        if (!path.empty()) mail.attachments.push_back({path, "image/jpeg", "picture.jpg"});
    }
    services.mail->compose(mail);
}

std::string FormScreen::deleteQuestion() const {
    const std::string type = getListItem("type");
    const std::string date = getDateItem("date");
    return "Diesen Eintrag" + (type.empty() ? "" : " „" + type + "“") + (date.empty() ? "" : " vom " + date) +
           " löschen? Das Löschen lässt sich nicht rückgängig machen.";
}

void FormScreen::addDeleteButton(std::function<void()> onTap) {
    _editing = true;
    _buttonDel = std::make_shared<ui::BitmapButton>(App::assets().bitmap("ButtonDelete"));
    _buttonDel->setName("btnDelete");
    _buttonDel->setPosition(552, 15);
    // Raw listener: the button is its own child (in the header).
    _buttonDel->addEventListener(platform::pointer::TAP,
                                 [this, onTap](platform::Event&) { delete_question::ask(deleteQuestion(), onTap); });
    header->addChild(_buttonDel);
}
