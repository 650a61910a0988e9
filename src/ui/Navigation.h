#pragma once
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Node.h"

namespace ui {
class Label;
class BitmapSprite;

// The tab change of the bottom bar; does not bubble.
class NavigationEvent : public platform::Event {
public:
    static constexpr const char* EVENT_SELECTION_CHANGED = "event_selection_changed";
    explicit NavigationEvent(std::string targetScreen)
        : Event(EVENT_SELECTION_CHANGED), _targetScreen(std::move(targetScreen)) {}
    const std::string& targetScreen() const { return _targetScreen; }

private:
    std::string _targetScreen;
};

// One tab: a two-tone background, an icon and a caption.
class NavigationItem : public platform::Node {
public:
    NavigationItem(std::string targetScreen, const std::string& caption, double width, double height,
                   platform::BitmapPtr icon, bool isLast = false);

    const std::string& targetScreen() const { return _targetScreen; }
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    double itemWidth() const { return _width; }
    const char* className() const override { return "NavigationItem"; }

private:
    void redraw();

    std::string _targetScreen;
    double _width, _height;
    bool _isLast;
    bool _selected = false;
    std::shared_ptr<ui::BitmapSprite> _icon;
    std::shared_ptr<ui::Label> _caption;
};

// The bottom tab bar: a shadow strip over six tabs.
class Navigation : public platform::Node {
public:
    static constexpr double GRADIENT_HEIGHT = 30;

    Navigation(double width, double height);

    void addItem(const std::shared_ptr<NavigationItem>& item);
    void selectItemByName(const std::string& screenName, bool notify = false);
    NavigationItem* selectedItem() const { return _selectedItem; }
    const char* className() const override { return "Navigation"; }

    // Whether a tab leading to `target` matches a screen name.
    static bool matches(const std::string& target, const std::string& screenName);

private:
    void select(NavigationItem* item, bool notify = true);

    double _width, _height;
    int _count = 0;
    NavigationItem* _selectedItem = nullptr;
};

}  // namespace ui
