/*
 * Draws the tab bar and keeps at most one tab selected. A tap on a tab and a selection by screen
 * name both end in the same private select, which swaps the highlight and, if asked, dispatches
 * the navigation event. Selecting by name is silent by default, so a caller can bring the bar in
 * line with a screen without setting off another change.
 */
#include "ui/Navigation.h"

#include <cmath>

#include "platform/Keys.h"
#include "platform/Stage.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/Style.h"

namespace ui {

// The tab is one unit wider than the given width, so tabs set exactly that width apart overlap by
// one unit.
NavigationItem::NavigationItem(std::string targetScreen, const std::string& caption, double width, double height,
                               platform::BitmapPtr icon, bool isLast)
    : _targetScreen(std::move(targetScreen)), _width(width + 1), _height(height), _isLast(isLast) {
    setName("tab-" + _targetScreen);
    setButtonMode(true);
    setFocusRole(platform::FocusRole::Tab);
    setMouseChildren(false);
    _icon = std::make_shared<ui::BitmapSprite>(std::move(icon));
    _icon->setPosition(std::round((_width - _icon->bitmap()->width()) / 2),
                       std::round((height - 20 - _icon->bitmap()->height()) / 2));
    _caption = std::make_shared<ui::Label>(style::body(18).color(style::WHITE).multiline().leading(-4).centred());
    _caption->setWidth(width);
    _caption->setText(caption);
    _caption->setX(0);
    _caption->setY(height - _caption->textHeight() - (_caption->numLines() > 1 ? 6 : 10));
    addChild(_icon);
    addChild(_caption);
    // Set here because setSelected returns early when the state stays the same, so it would not
    // report the initial unselected state.
    setAccessChecked(false);
    redraw();
}

void NavigationItem::setSelected(bool selected) {
    if (selected == _selected) return;
    _selected = selected;
    setAccessChecked(selected);
    redraw();
}

void NavigationItem::redraw() {
    auto& g = graphics();
    g.clear();
    const double half = _height / 2;
    g.fillRect({0, 0, _width, half}, platform::Fill::solid(_selected ? style::TAB_SELECTED_TOP : style::TAB_TOP));
    g.fillRect({0, half, _width, _height - half},
               platform::Fill::solid(_selected ? style::TAB_SELECTED_BOTTOM : style::TAB_BOTTOM));
    if (!_selected && !_isLast) {
        g.fillRect({_width - 2, 10, 1, _height - 20}, platform::Fill::solid(style::TAB_DIVIDER_DARK));
        g.fillRect({_width - 1, 10, 1, _height - 20}, platform::Fill::solid(style::TAB_DIVIDER_LIGHT));
    }
}

Navigation::Navigation(double width, double height) : _width(width), _height(height) {
    setName("navigation");
    graphics().fillRect(
        {0, 0, width, GRADIENT_HEIGHT},
        platform::Fill::linear({0, 0}, {0, GRADIENT_HEIGHT}, {{0, style::BLACK, 0}, {1, style::BLACK, 0.2}}));
    setMouseEnabled(false);
    setFocusGroup(true);  // the tabs are read as one line
    setAccessRole(platform::AccessRole::TabList);
    setAccessName("Bereiche");
    // Left and Right go from tab to tab, stopping at the ends.
    setFocusKeys([this](int key, int) {
        if (key != platform::keys::LEFT && key != platform::keys::RIGHT) return false;
        // The key counts as handled even without a stage or at the last tab.
        if (auto* stage = dynamic_cast<platform::Stage*>(root()))
            stage->moveKeyFocus(key == platform::keys::RIGHT ? 1 : -1, this, false);
        return true;
    });
}

void Navigation::addItem(const std::shared_ptr<NavigationItem>& item) {
    // The step is a sixth of the bar, whatever width the item has: in a bar 600 wide the third tab
    // starts at 200.
    item->setPosition(_width / 6 * _count++, GRADIENT_HEIGHT);
    // Raw listener: the items are its own children.
    item->addEventListener(platform::pointer::TAP, [this, raw = item.get()](platform::Event&) { select(raw, true); });
    addChild(item);
}

bool Navigation::matches(const std::string& target, const std::string& screenName) {
    // A target also matches as part of a longer name, so "diary" matches "diaryEntry"; an empty
    // target would match every name.
    return screenName == target || screenName.find(target) != std::string::npos;
}

void Navigation::selectItemByName(const std::string& screenName, bool notify) {
    // The first match in the order of adding wins, so a tab whose target is contained in another's
    // can take its place. Without a match the selection stays as it was.
    for (const auto& child : children()) {
        auto* item = dynamic_cast<NavigationItem*>(child.get());
        if (item && matches(item->targetScreen(), screenName)) {
            select(item, notify);
            return;
        }
    }
}

void Navigation::select(NavigationItem* item, bool notify) {
    // Tapping the selected tab again therefore raises no event.
    if (item == _selectedItem) return;
    if (_selectedItem) _selectedItem->setSelected(false);
    _selectedItem = item;
    item->setSelected(true);
    // Dispatched last, so listeners already find the new tab selected.
    if (notify) dispatchEvent(NavigationEvent(item->targetScreen()));
}

}  // namespace ui
