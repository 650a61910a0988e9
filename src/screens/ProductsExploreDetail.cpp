#include "screens/ProductsExploreDetail.h"

#include "App.h"
#include "platform/PageEngine.h"

ProductsExploreDetail::ProductsExploreDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Calmora entdecken", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void ProductsExploreDetail::setValue(const std::optional<std::string>& value) {
    // A step back or a tab passes no value: the page shown stays.
    if (!value) return;
    if (_page) removeChild(_page);
    _page = nullptr;
    _pageName = *value;
    const unsigned request = ++_request;
    App::pages().load(_pageName, [this, request](platform::NodePtr page) {
        // A page that arrives after another was asked for is dropped.
        if (request != _request || !page) return;
        page->setCacheAsBitmap(true);
        page->setPosition(0, 0);
        _page = page;
        addChild(_page);
        if (sized()) draw();
    });
}

double ProductsExploreDetail::getScreenHeight() const { return _page ? _page->height() : 0; }
