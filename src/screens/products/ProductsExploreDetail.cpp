#include "screens/products/ProductsExploreDetail.h"

#include "app/App.h"
#include "platform/PageEngine.h"
#include "ui/Style.h"

ProductsExploreDetail::ProductsExploreDetail() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Calmora entdecken", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void ProductsExploreDetail::setValue(const std::optional<std::string>& value) {
    // A step back or a tab passes no value: the page shown stays.
    if (!value) return;
    _slot.request(*value, [this](const platform::NodePtr& page) {
        if (page && sized()) draw();
    });
}

double ProductsExploreDetail::getScreenHeight() const { return _slot.height(); }
