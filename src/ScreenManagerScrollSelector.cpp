/*
 * Opens the scroll selector as a sheet along the bottom edge, above the container's other
 * children, and removes it again.
 */
#include "App.h"
#include "ScreenManager.h"
#include "platform/Assets.h"
#include "ui/ScrollSelector.h"

std::shared_ptr<ScrollSelector> ScreenManager::getScrollSelector() {
    constexpr double h = ScrollSelector::SHEET_HEIGHT;
    auto selector = std::make_shared<ScrollSelector>(_width, h);
    selector->setPosition(0, _height - h);
    selector->setBackdrop(_height - h, App::assets().bitmap("BackgroundPicker"));
    _container->addChild(selector);
    return selector;
}

void ScreenManager::removeScrollSelector() {
    const int n = _container->numChildren();
    if (n == 0) return;
    const auto top = _container->childAt(n - 1);
    // Another node may have been added above the selector; it is left in place.
    if (dynamic_cast<ScrollSelector*>(top.get())) _container->removeChild(top);
}
