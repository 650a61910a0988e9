/*
 * Shows a loaded content page with a list of further pages under it. The constructor builds the
 * list first and then requests the page; when the page arrives, it is added and the layout runs
 * again, which moves the list from the top to below the page. A selected row passes its page name
 * to the detail screen.
 */
#include "screens/products/ProductsExplore.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/PageEngine.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"

ProductsExplore::ProductsExplore() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Calmora entdecken", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    _list = std::make_shared<ui::List>();
    _list->addItem(std::make_shared<ui::ListItem>("Über Calmora", "pageProductsExploreAbout", nullptr,
                                                  assets.bitmap("ListIconArrow")));
    _list->addItem(std::make_shared<ui::ListItem>("Der Wirkstoff Ibuprofen", "pageProductsExploreIbuprofen", nullptr,
                                                  assets.bitmap("ListIconArrow")));
    addChild(_list);
    // Raw listeners: they are on its own children, which go with it.
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) navigate("products-explore-detail", true, *v);
    });

    // Loaded once for the whole run.
    App::pages().load(PAGE, _pageLoad.bind([this](platform::NodePtr page) {
        if (!page) return;
        page->setCacheAsBitmap(true);
        _page = page;
        // Index 0 puts the page before the list in child order.
        addChildAt(_page, 0);
        // Without a size there is nothing to lay out against yet, so placing the page is left to a
        // later draw().
        if (sized()) draw();
    }));
}

void ProductsExplore::draw() {
    Screen::draw();
    const double top = _page ? _page->height() : 0;
    if (_page) _page->setPosition(0, 0);
    _list->setPosition((viewWidth() - _list->width()) / 2, top);
}

double ProductsExplore::getScreenHeight() const { return _list->y() + _list->height() + 20; }
