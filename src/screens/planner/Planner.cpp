/*
 * Offers two rows, one for a new event and one for the history. A tap reaches itemSelected with
 * the row's key: the history opens at once, while a new event first asks for its category on a
 * sheet and then passes the chosen key to "planner-new".
 */
#include "screens/planner/Planner.h"

#include "app/App.h"
#include "screens/base/ScreenManager.h"
#include "platform/Assets.h"
#include "screens/base/ChoiceSheet.h"
#include "domain/planner/PlannerVocabulary.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

Planner::Planner() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Tagesplaner", true);
    haveBottomNavigation = true;

    _intro = std::make_shared<ui::Label>(style::intro());
    _intro->setWidth(555);
    _intro->setText(INTRO);
    auto& assets = App::assets();
    _list = std::make_shared<ui::List>();
    _list->addItem(std::make_shared<ui::ListItem>("Neues Ereignis hinzufügen", "planner-new",
                                                  assets.bitmap("ListIconNew"), assets.bitmap("ListIconArrow")));
    _list->addItem(std::make_shared<ui::ListItem>("Verlauf ansehen", "planner-list", assets.bitmap("ListIconCalendar"),
                                                  assets.bitmap("ListIconArrow")));
    _butterfly = ui::butterfly();
    addChild(_butterfly);
    addChild(_intro);
    addChild(_list);

    // Raw listeners: they are on its own children, which go with it.
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        // An item without a value is ignored.
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) itemSelected(*v);
    });
}

void Planner::draw() {
    Screen::draw();
    const double w = viewWidth();
    _intro->setPosition(40, 20);
    ui::placeButterfly(*_butterfly, w);
    ui::keepClear(*_butterfly, *_intro);
    // Placed last, below the intro's actual text height, after keepClear has been given the
    // butterfly and the intro.
    _list->setPosition((w - _list->width()) / 2, _intro->y() + _intro->textHeight() + 20);
}

// Measured from the list's bottom edge, so it holds once draw has placed the list.
double Planner::getScreenHeight() const { return _list->y() + _list->height() + 20; }

void Planner::itemSelected(const std::string& key) {
    // This key is also a screen name, but going there directly would skip the choice of category.
    if (key == "planner-new") return showEventList();
    if (key == "planner-list") navigate("planner-list", true);
}

void Planner::showEventList() {
    std::vector<choice_sheet::Entry> entries;
    // Pairs the caption to show with the key that comes back on a choice. These are the
    // menuChoices; the history screen fills its sheet from categories instead.
    for (const auto& c : planner::menuChoices()) entries.emplace_back(c.caption, c.key);
    choice_sheet::open(
        *screenManager, entries, [this](const std::string& key) { navigate("planner-new", true, key); }, {},
        planner::CATEGORY_SHEET_TITLE);
}
