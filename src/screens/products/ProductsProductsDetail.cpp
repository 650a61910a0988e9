#include "screens/products/ProductsProductsDetail.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/PageEngine.h"
#include "platform/Stage.h"
#include "ui/BitmapButton.h"
#include "ui/Style.h"

ProductsProductsDetail::ProductsProductsDetail() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Calmora Produkte", true);
    haveBottomNavigation = true;
    scrollable = true;

    _statement = std::make_shared<ui::BitmapButton>(App::assets().bitmap("ButtonProductsStatement"));
    _statement->setName("ButtonProductsStatement");
    // Raw listeners: they are on its own children, which go with it.
    // Not on the history: the step back from the statement lands on the product range.
    _statement->addEventListener(platform::pointer::TAP,
                                 [this](platform::Event&) { navigate("statement", false, "pageStatement"); });
    addChild(_statement);
}

void ProductsProductsDetail::setValue(const std::optional<std::string>& value) {
    if (!value) return;
    _slot.request(*value, [this](const platform::NodePtr& page) {
        if (page && sized()) draw();
    });
    if (sized()) draw();
}

void ProductsProductsDetail::draw() {
    Screen::draw();
    const double top = _slot.height();
    _statement->setPosition((viewWidth() - _statement->width()) / 2, top + 20);
}

double ProductsProductsDetail::getScreenHeight() const { return _statement->y() + _statement->height(); }
