/*
 * Opens the date picker on top of the container with drag scrolling off, and takes it away again.
 */
#include <memory>

#include "ScreenManager.h"
#include "ui/DatePicker.h"

std::shared_ptr<DatePicker> ScreenManager::getDatePicker() {
    // Presses on the container move nothing while the picker is open.
    setScrollingEnabled(false);
    auto picker = std::make_shared<DatePicker>();
    picker->setPosition(0, 0);
    picker->fitViewport(_height);
    _container->addChild(picker);
    return picker;
}

void ScreenManager::removeDatePicker() {
    // Done before the early return and the type check, so scrolling comes back even if no picker
    // lies on top.
    setScrollingEnabled(true);
    if (_container->numChildren() == 0) return;
    const platform::NodePtr top = _container->childAt(_container->numChildren() - 1);
    if (std::dynamic_pointer_cast<DatePicker>(top)) _container->removeChild(top);
}
