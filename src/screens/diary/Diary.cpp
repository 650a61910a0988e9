/*
 * Builds the diary menu and turns a tapped row into navigation. The constructor creates the rows
 * once, and draw() stacks them from top to bottom. A tap reaches itemSelected() through one
 * listener on the content layer. From there it leads either straight to the list screen or through
 * showEventList() and its sheet to the form for a new entry.
 */
#include "screens/diary/Diary.h"

#include "app/App.h"
#include "screens/base/ScreenManager.h"
#include "screens/base/ChoiceSheet.h"
#include "domain/diary/DiaryVocabulary.h"
#include "platform/Assets.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {

struct Row {
    const char* text;
    const char* key;
    const char* icon;
};

// The order here is the order on screen. The key, not the caption, is handed to the next screen,
// so captions can change freely while keys cannot: "fever", for one, is also the category that
// DiaryCurve queries.
const Row CATEGORY_ROWS[] = {
    {"Arzttermine", "doctor", "ListIconDoctor"},     {"Impfungen", "waxination", "ListIconWaxination"},
    {"Allergien", "allergy", "ListIconAllergy"},     {"Medikamente", "medicine", "ListIconMedicine"},
    {"Fieber", "fever", "ListIconFever"},            {"Kopfschmerzen", "pain", "ListIconPain"},
    {"Sonstige Erkrankungen", "sickness", "ListIconSickness"},
};

// The same seven keys as in CATEGORY_ROWS, with singular captions in alphabetical order. A new
// category needs a row in both tables.
const std::pair<const char*, const char*> NEW_ENTRY_CHOICES[] = {
    {"Allergie", "allergy"}, {"Arzttermin", "doctor"},       {"Fieber", "fever"},
    {"Impfung", "waxination"}, {"Kopfschmerzen", "pain"},    {"Medikament", "medicine"},
    {"Sonstige Erkrankung", "sickness"},
};

std::shared_ptr<ui::ListItem> row(const char* text, const char* key, const char* icon) {
    auto& assets = App::assets();
    return std::make_shared<ui::ListItem>(text, key, assets.bitmap(icon), assets.bitmap("ListIconArrow"));
}

}  // namespace

Diary::Diary() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Gesundheitstagebuch", true);
    haveBottomNavigation = true;
    scrollable = true;

    _intro = std::make_shared<ui::Label>(style::body(24).color(style::TEXT_BLUE).multiline());
    _intro->setWidth(555);
    _intro->setText(INTRO);
    _new = row("Neuen Eintrag erstellen", "diary-new", "ListIconNew");
    _new->setType(ui::ListItem::SINGLE);
    _all = row("Alle Einträge ansehen", "all", "ListIconAll");
    _all->setType(ui::ListItem::SINGLE);
    _list = std::make_shared<ui::List>();
    for (const auto& r : CATEGORY_ROWS) _list->addItem(row(r.text, r.key, r.icon));
    _butterfly = ui::butterfly();
    for (const auto& n : std::initializer_list<platform::NodePtr>{_butterfly, _intro, _new, _all, _list}) addChild(n);

    // Raw listeners: they are on its own children, which go with it.
    // Rows raise bubbling events; the content layer hears them all.
    content()->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        // The cast relies on ITEM_SELECTED being raised with a ListEvent. An event without a value
        // is dropped.
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) itemSelected(*v);
    });
}

void Diary::draw() {
    Screen::draw();
    const double w = viewWidth();
    _intro->setPosition(40, 20);
    ui::placeButterfly(*_butterfly, w);
    // Each row is placed from the one above, so the order of these lines matters. The intro counts
    // with its measured text height, so a longer text pushes everything below it down.
    _new->setPosition((w - _new->width()) / 2, _intro->y() + _intro->textHeight() + 20);
    _all->setPosition((w - _all->width()) / 2, _new->y() + _new->height() + 20);
    _list->setPosition((w - _list->width()) / 2, _all->y() + _all->height() + 20);
}

// Uses the list's position, which draw() sets, and leaves the same gap of 20 below it as between
// the rows.
double Diary::getScreenHeight() const { return _list->y() + _list->height() + 20; }

void Diary::itemSelected(const std::string& key) {
    // The only key that opens a sheet first. "all" goes on to the list screen just like a
    // category, as "fever" does.
    if (key == "diary-new") return showEventList();
    navigate("diary-list", true, key);
}

void Diary::showEventList() {
    std::vector<choice_sheet::Entry> entries;
    for (const auto& [caption, value] : NEW_ENTRY_CHOICES) entries.emplace_back(caption, value);
    choice_sheet::open(
        *screenManager, entries, [this](const std::string& key) { navigate("diary-new", true, key); }, {},
        diary::CATEGORY_SHEET_TITLE);
}
