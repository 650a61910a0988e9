#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Stage.h"

class Screen;
class ScreenEvent;
enum class Confirmation;
namespace ui {
class FocusRing;
class Navigation;
class DatePicker;
class ScrollSelector;
class ScrollIndicator;
class Toast;
}  // namespace ui

// Owns the screens, the current screen and the history; serves navigation
// requests, answers the back key, drag-scrolls tall screens and shows the
// picture overlay.
class ScreenManager {
public:
    ScreenManager(platform::Node& displayRoot, std::shared_ptr<platform::Node> container);
    ~ScreenManager();

    void addScreen(const std::shared_ptr<Screen>& screen);
    // Registers a screen by its name that `make` builds the first time it is
    // asked for (by name, or by buildScreens()); it keeps its place in the order
    // screens are searched in.
    using ScreenFactory = std::function<std::shared_ptr<Screen>()>;
    void addScreen(const std::string& name, ScreenFactory make);
    // Builds every registered screen not built yet, in their order.
    void buildScreens();
    // How many of the registered screens are built.
    std::size_t screensBuilt() const;
    void resize(double width, double height);
    void showScreenByName(const std::string& name, bool registerInHistory = false,
                          const std::optional<std::string>& value = std::nullopt);
    void showScreen(const std::shared_ptr<Screen>& screen, bool registerInHistory = false);
    void gotoScreen(const ScreenEvent& request);
    void showOverlay(const platform::NodePtr& node);
    void closeOverlay();

    // The tab bar.
    void setBottomNavigation(const std::shared_ptr<ui::Navigation>& bar);
    // A tab bar that `make` builds when a screen first shows it, or buildScreens() does.
    void setBottomNavigation(std::function<std::shared_ptr<ui::Navigation>()> make);
    const std::shared_ptr<ui::Navigation>& bottomNavigation() const { return _bottomNavigation; }

    // The short note that something was done, over the screens; it outlasts a change of screen.
    void confirm(Confirmation what);
    const std::shared_ptr<ui::Toast>& toast() const { return _toast; }

    // Handles one key press; returns true when it was consumed.
    bool handleKey(int key);

    // Moves the current screen as a drag by `dy` would, and lets it settle
    // the same way: a wheel's or a touchpad's scroll. False when the screen
    // does not scroll now.
    bool scrollBy(double dy);
    // The current screen's content moved up by dy where a finger holds it (a
    // list's rows above the view built at their own height): the drag goes on
    // from where the finger holds the content now.
    void contentMoved(double dy);
    // The bar that shows where the view lies while the screen moves.
    const std::shared_ptr<ui::ScrollIndicator>& scrollIndicator() const { return _indicator; }

    // Turns drag scrolling off and on (while a picker is open).
    void setScrollingEnabled(bool enabled) { _scrollingEnabled = enabled; }
    bool scrollingEnabled() const { return _scrollingEnabled; }

    // The date picker sheet (ScreenManagerDatePicker.cpp).
    std::shared_ptr<ui::DatePicker> getDatePicker();
    void removeDatePicker();
    // The date picker open now; none when none is.
    std::shared_ptr<ui::DatePicker> datePicker() const;
    // The scroll selector sheet (ScreenManagerScrollSelector.cpp).
    std::shared_ptr<ui::ScrollSelector> getScrollSelector();
    void removeScrollSelector();

    const std::vector<std::string>& history() const { return _history; }
    void setHistory(std::vector<std::string> history) { _history = std::move(history); }
    const std::shared_ptr<Screen>& currentScreen() const { return _currentScreen; }
    // The screen of that name, built now if it was not yet; null for none.
    std::shared_ptr<Screen> screenByName(const std::string& name);
    bool idle() const { return _idle; }
    bool settling() const { return _settleTick.active(); }
    double width() const { return _width; }
    double height() const { return _height; }
    const std::shared_ptr<platform::Node>& container() const { return _container; }
    const std::shared_ptr<platform::Node>& overlay() const { return _overlay; }

    // The visible height and the settle limits of the current screen.
    double visibleHeight() const;
    double topLimit() const;
    double bottomLimit() const;

    static constexpr double BAR_HEIGHT = 128;

private:
    void onPress(platform::Event& e);
    void onMove(const platform::PointerEvent& e);
    void onRelease();
    void onWheel(platform::Event& e);
    bool canScroll() const;
    void showIndicator();
    // The screen has come to rest: the indicator lingers after a wheel and
    // goes at once after a finger (whose release ends the movement).
    void indicatorAtRest();
    void settleStep();
    // Cancels the date picker, the scroll selector or the overlay lying on top.
    bool closeTopSheet();
    void stopSettling();
    void fadeOutEnded(Screen* screen);
    // After a resize: the open sheets and the overlay fit the new height, the scroll its limits.
    void fitSheets();
    void keepScrollInLimits();
    // The keyboard focus moved or its ring was shown or hidden: the screen
    // scrolls the focused row into view and the ring follows it.
    void focusChanged();
    void placeToast();

    platform::Node& _root;
    std::shared_ptr<platform::Node> _container;
    struct Registered {
        std::string name;
        ScreenFactory make;  // empty once built
        std::shared_ptr<Screen> screen;
    };
    const std::shared_ptr<Screen>& built(Registered& entry);
    void buildBottomNavigation();
    std::function<std::shared_ptr<ui::Navigation>()> _makeBottomNavigation;
    // The manager serves the screen's navigation requests and the end of its fade.
    void attach(const std::shared_ptr<Screen>& screen);
    std::vector<Registered> _screens;
    std::shared_ptr<Screen> _currentScreen;
    std::vector<std::string> _history;
    bool _idle = true;
    std::set<Screen*> _fadingOut;
    double _width = 640, _height = 920;
    std::shared_ptr<ui::Navigation> _bottomNavigation;
    std::shared_ptr<platform::Node> _overlay;
    bool _scrollingEnabled = true;
    std::weak_ptr<ui::DatePicker> _datePicker;  // the last one opened

    bool _dragging = false;
    bool _wheeled = false;      // the last movement came from a wheel
    double _releaseOver = 0;    // how far past an end the screen was let go
    double _pressY = 0;
    // The container, the overlay, the screens and the tab bar are shared and
    // may outlive the manager: it listens to them through handles only.
    platform::Subscription _press, _overlayTap, _tabChange, _wheel;
    std::shared_ptr<ui::ScrollIndicator> _indicator;
    std::shared_ptr<ui::Toast> _toast;
    std::vector<platform::Subscription> _screenListeners;
    platform::Subscription _keyListener;
    platform::Subscription _focusListener;
    std::shared_ptr<ui::FocusRing> _focusRing;
    platform::PressWatch _drag;
    platform::Subscription _settleTick;
};
