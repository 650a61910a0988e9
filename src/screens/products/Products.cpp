#include "screens/products/Products.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/BitmapButton.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"

namespace {
struct Row {
    const char* text;
    const char* target;
    const char* icon;
};
const Row ROWS[] = {
    {"Calmora entdecken", "products-explore", "ProductsIconButterfly"},
    {"Calmora Produkte", "products-products", "ProductsIconProducts"},
    {"Dosieranleitungen für\nCalmora Produkte", "products-dosage", "ProductsIconDosage"},
};
}  // namespace

Products::Products() : Screen(NAME) {
    setupBackground("BackgroundProducts");
    setupHeader(style::HEADER, "Calmora Produkte", true);
    haveBottomNavigation = true;

    auto& assets = App::assets();
    _list = std::make_shared<ui::List>();
    for (const auto& r : ROWS)
        _list->addItem(
            std::make_shared<ui::ListItem>(r.text, r.target, assets.bitmap(r.icon), assets.bitmap("ListIconArrow")));
    addChild(_list);
    // Raw listeners: they are on its own children, which go with it.
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) navigate(*v, true);
    });

    _statement = std::make_shared<ui::BitmapButton>(assets.bitmap("ButtonStatement"));
    _statement->setName("ButtonStatement");
    _statement->addEventListener(platform::pointer::TAP,
                                 [this](platform::Event&) { navigate("statement", true, "pageStatement"); });
    addChild(_statement);
}

void Products::draw() {
    Screen::draw();
    const double w = viewWidth();
    // Content starts under the header; the screen's bottom lies that much higher in it.
    const double bottom = viewHeight() - getHeaderHeight();
    // The banner art begins under the header, so the background starts at the
    // screen's top; the list stands at 340 on the screen, just under the art.
    if (background) background->setY(0);
    _list->setPosition((w - _list->width()) / 2, LIST_Y - getHeaderHeight());
    _statement->setPosition((w - _statement->width()) / 2, bottom - BUTTON_BOTTOM_GAP - _statement->height());
}

double Products::getScreenHeight() const { return _statement->y() + _statement->height() + 20; }
