#include "screens/lexicon/Lexicon.h"

#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "ui/BitmapSprite.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {

struct Row {
    const char* caption;
    const char* value;  // a screen name (with a hyphen) or a page name
    const char* icon;
};

const Row ROWS[] = {
    {"Wie können Sie feststellen,\nob Ihr Kind krank ist?", "pageLexiconSick", "LexiconIconSick"},
    {"Allgemeine akute Schmerzen", "pageLexiconPain", "LexiconIconPain"},
    {"Richtig mit Fieber umgehen", "lexicon-fever", "LexiconIconFever"},
    {"Ohrenschmerzen", "lexicon-ears", "LexiconIconEars"},
    {"Zahnen", "lexicon-teeth", "LexiconIconTeeth"},
    {"Erkältung und Grippe", "lexicon-flu", "LexiconIconFlu"},
    {"Kopfschmerzen", "lexicon-head", "LexiconIconHead"},
    {"Husten und Halsentzündung", "lexicon-throat", "LexiconIconThroat"},
    {"Impfungen", "pageLexiconWaxination", "LexiconIconWaxination"},
    {"Richtig reagieren bei Unfällen", "pageLexiconAccidents", "LexiconIconAccidents"},
    {"Arztbesuch mit Ihrem Kind", "pageLexiconDoctor", "LexiconIconDoctor"},
};

constexpr double ROW_FONT_SIZE = 32;

}  // namespace

Lexicon::Lexicon() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    _list = std::make_shared<ui::List>();
    // A little smaller than other menus, so that the two-line question fits its row.
    for (const auto& r : ROWS)
        _list->addItem(std::make_shared<ui::ListItem>(r.caption, r.value, assets.bitmap(r.icon),
                                                      assets.bitmap("ListIconArrow"), 0, -8, ROW_FONT_SIZE));
    _butterfly = ui::butterfly();
    // Behind the list, so that it never covers the first row's arrow.
    addChild(_butterfly);
    addChild(_list);

    // Raw listeners: they are on its own children, which go with it.
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) itemSelected(*v);
    });
}

void Lexicon::draw() {
    Screen::draw();
    const double w = viewWidth();
    ui::placeButterfly(*_butterfly, w);
    _list->setPosition(std::round((w - _list->width()) / 2), ui::belowButterfly(*_butterfly));
}

double Lexicon::getScreenHeight() const { return _list->y() + _list->height() + 20; }

void Lexicon::itemSelected(const std::string& value) {
    if (value.find('-') != std::string::npos) navigate(value, true);
    else navigate("lexicon-detail", true, value);
}
