/*
 * Keeps one current screen, a history of screen names and the vertical offset of what is shown. A
 * screen's GOTO event, a tab change or the back key leads through showScreenByName to showScreen,
 * which puts the new screen beneath the old one and leaves the old one in the container until its
 * fade has ended. Drag and wheel set the offset freely, and a ticker step then eases it back
 * between topLimit and bottomLimit. Sheets and the overlay share the container with the screens,
 * and its last child is taken for the one open on top.
 */
#include "screens/base/ScreenManager.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "screens/base/Screen.h"
#include "app/ScreenEvent.h"
#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"
#include "platform/Wheel.h"
#include "platform/services/Services.h"
#include "ui/DatePicker.h"
#include "ui/FocusRing.h"
#include "ui/Navigation.h"
#include "ui/ScrollIndicator.h"
#include "ui/ScrollSelector.h"
#include "ui/Style.h"
#include <memory>
#include "platform/Assets.h"

ScreenManager::ScreenManager(platform::Node& displayRoot, std::shared_ptr<platform::Node> container)
    : _root(displayRoot), _container(std::move(container)), _overlay(std::make_shared<platform::Node>()) {
    _press = _container->listen(platform::pointer::DOWN, [this](platform::Event& e) { onPress(e); });
    _wheel = _container->listen(platform::WheelEvent::WHEEL, [this](platform::Event& e) { onWheel(e); });
    _indicator = std::make_shared<ui::ScrollIndicator>();
    _overlay->setName("overlay");
    _overlay->setVisible(false);
    _overlayTap = _overlay->listen(platform::pointer::TAP, [this](platform::Event&) { closeOverlay(); });
    _overlay->setFocusScope(true);
    _overlay->setActivation([this] { closeOverlay(); });
    _focusRing = std::make_shared<ui::FocusRing>();
    if (auto* stage = dynamic_cast<platform::Stage*>(&_root))
        _focusListener = stage->listen(platform::focus::CHANGED, [this](platform::Event&) { focusChanged(); });
    _keyListener = _root.listen(platform::KeyEvent::KEY_DOWN, [this](platform::Event& e) {
        auto& key = static_cast<platform::KeyEvent&>(e);
        // The default action is suppressed only for keys that were used here.
        if (handleKey(key.key())) e.preventDefault();
    });
}

ScreenManager::~ScreenManager() {
    // What the manager put into the container (screens, sheets, the overlay,
    // the tab bar) goes with it: nothing it served takes input any more, and
    // no screen reaches it afterwards.
    _container->removeChildren();
    // Screens are shared and may outlive the manager, so their raw pointer back to it has to be
    // cleared.
    for (const auto& s : _screens) s->setManager(nullptr);
    _focusRing->takeAway();
}

void ScreenManager::addScreen(const std::shared_ptr<Screen>& screen) {
    _screenListeners.push_back(screen->listen(ScreenEvent::GOTO, [this](platform::Event& e) {
        gotoScreen(static_cast<const ScreenEvent&>(e));
    }));
    // The raw pointer is enough, since _screens holds the screen; fadeOutEnded uses it as the key
    // into _fadingOut.
    _screenListeners.push_back(screen->listen(ScreenEvent::HIDE_ANIM_ENDED, [this, s = screen.get()](platform::Event&) {
        fadeOutEnded(s);
    }));
    screen->setManager(this);
    _screens.push_back(screen);
}

std::shared_ptr<Screen> ScreenManager::screenByName(const std::string& name) const {
    for (const auto& s : _screens)
        if (s->name() == name) return s;
    return nullptr;
}

void ScreenManager::resize(double width, double height) {
    _width = width;
    _height = height;
    // The other screens get the new size when showScreenByName brings them up.
    if (_currentScreen) _currentScreen->resize(width, height);
    auto& g = _overlay->graphics();
    g.clear();
    g.fillRect({0, 0, width, height}, platform::Fill::solid(style::DIM, style::DIM_ALPHA));
    if (_bottomNavigation) _bottomNavigation->setY(height - BAR_HEIGHT);
    fitSheets();
    // Runs after the screen has been redrawn, because the header's scaled height enters the
    // limits.
    keepScrollInLimits();
}

void ScreenManager::fitSheets() {
    for (const auto& child : _container->children()) {
        if (auto* picker = dynamic_cast<ui::DatePicker*>(child.get())) picker->fitViewport(_height);
        if (auto* selector = dynamic_cast<ui::ScrollSelector*>(child.get())) {
            constexpr double sheet = ui::ScrollSelector::SHEET_HEIGHT;
            selector->setPosition(0, _height - sheet);
            selector->setBackdrop(_height - sheet, App::assets().bitmap("BackgroundPicker"));
        }
    }
    if (_overlay->numChildren() > 0) {
        const auto node = _overlay->childAt(0);
        node->setPosition(std::round((_width - node->width()) / 2), std::round((_height - node->height()) / 2));
    }
}

void ScreenManager::keepScrollInLimits() {
    // The scroll stays where it was, unless the new view would show beyond the content's end.
    // While a drag or its settling runs, they keep to the new limits themselves.
    if (!_currentScreen || _dragging || settling() || !_currentScreen->isScrollable()) return;
    const double t = topLimit(), y = _currentScreen->y();
    // Content that fits has no scroll range, so it goes back to directly below the header.
    if (_currentScreen->getScreenHeight() <= visibleHeight()) {
        if (y != t) _currentScreen->setY(t);
        return;
    }
    const double b = bottomLimit();
    if (y > t) _currentScreen->setY(t);
    else if (y < b) _currentScreen->setY(std::round(b));
}

void ScreenManager::gotoScreen(const ScreenEvent& request) {
    // With an empty history the lookup runs on an empty name; finding no screen, it only logs, and
    // the current screen stays.
    if (request.targetScreen() == "history") {
        std::string name;
        if (!_history.empty()) {
            name = _history.back();
            _history.pop_back();
        }
        showScreenByName(name);
        return;
    }
    showScreenByName(request.targetScreen(), request.registerInHistory(), request.value());
}

void ScreenManager::showScreenByName(const std::string& name, bool registerInHistory,
                                     const std::optional<std::string>& value) {
    auto screen = screenByName(name);
    if (!screen) {
        App::log("screen not found: " + name + " " + value.value_or("null"));
        return;
    }
    // Also runs for the screen already shown, which showScreen then leaves alone, so a request for
    // the current screen just gives it new data.
    screen->present(value);
    // Has to precede showScreen: drawing scales the header, and showScreen takes the header's
    // height as the starting offset.
    screen->resize(_width, _height);
    showScreen(screen, registerInHistory);
}

void ScreenManager::showScreen(const std::shared_ptr<Screen>& screen, bool registerInHistory) {
    if (screen == _currentScreen) return;
    stopSettling();
    _indicator->dismiss();
    if (_currentScreen) {
        if (registerInHistory) {
            // Erasing first keeps a name in the history once at most: leaving A with [A, B] stored
            // gives [B, A], so stepping back does not pass A twice.
            std::erase(_history, _currentScreen->name());
            _history.push_back(_currentScreen->name());
        }
        _fadingOut.insert(_currentScreen.get());
        _currentScreen->hide(true);
        _idle = false;
    }
    // A screen whose own fade-out still runs is shown at once; its fade ends here.
    _fadingOut.erase(screen.get());
    // While any screen is still fading out, handleKey ignores keys.
    _idle = _fadingOut.empty();
    _currentScreen = screen;
    screen->setY(screen->getHeaderHeight());
    // At index 0 the new screen lies under the leaving one, which fades away above it, and under
    // the tab bar and sheets.
    _container->addChildAt(screen, 0);
    // Needs no fade of its own, since the old screen's fade uncovers it. It also ends a fade-out
    // still running on this screen, whose end event would otherwise come later.
    screen->show(false);
    // Changes nothing if showScreenByName has already set this size; it matters when showScreen is
    // called directly.
    screen->resize(_width, _height);
    if (_bottomNavigation) {
        _bottomNavigation->setVisible(screen->hasBottomNavigation());
        _bottomNavigation->selectItemByName(screen->name(), false);
    }
}

void ScreenManager::fadeOutEnded(Screen* screen) {
    // A screen that was shown again before its fade ended is no longer in the set, and its event
    // is ignored.
    if (!_fadingOut.erase(screen)) return;
    screen->setY(screen->getHeaderHeight());
    if (screen != _currentScreen.get()) screen->removeFromParent();
    _idle = _fadingOut.empty();
}

void ScreenManager::focusChanged() {
    auto* stage = dynamic_cast<platform::Stage*>(&_root);
    platform::Node* node = stage ? stage->keyFocus() : nullptr;
    if (!node || !stage->focusShown()) return _focusRing->takeAway();
    if (_currentScreen && _currentScreen->content()->contains(node) && _currentScreen->isScrollable() &&
        _currentScreen->getScreenHeight() > visibleHeight() && !_dragging) {
        // The focused row comes into the visible band between the header and the tab bar.
        const platform::Rect box = node->boundsIn(_container.get());
        // The box was measured before any scrolling, so the lines below add the planned shift to
        // it. With a band from 40 to 440 and the offset at 40, a row from 500 to 560 moves the
        // offset by -120 to -80. A row taller than the band ends with its top edge at the band's
        // top, because that correction comes second.
        const double top = topLimit(), bottom = top + visibleHeight();
        double y = _currentScreen->y();
        if (box.bottom() > bottom) y -= box.bottom() - bottom;
        if (box.y + (y - _currentScreen->y()) < top) y += top - (box.y + (y - _currentScreen->y()));
        // The height check above keeps the lower bound below the upper one, which std::clamp
        // requires.
        y = std::clamp(y, bottomLimit(), topLimit());
        if (y != _currentScreen->y()) {
            stopSettling();
            _currentScreen->setY(std::round(y));
        }
    }
    // The distance between two points one container unit apart is the container's scale on the
    // stage; hypot keeps it right under rotation too.
    const platform::Point o = _container->localToGlobal({0, 0}), u = _container->localToGlobal({1, 0});
    _focusRing->place(*stage, stage->focusBox(*node), std::hypot(u.x - o.x, u.y - o.y));
}

bool ScreenManager::handleKey(int key) {
    // Keys arriving during a fade are reported as unused.
    if (!_idle) return false;
    // An open sheet or overlay takes the back key first: it closes, as if cancelled.
    if (platform::keys::isBack(key) && closeTopSheet()) return true;
    // The screen gets every key before the manager does, so it can take the back key for itself
    // and prevent the step back.
    if (_currentScreen && _currentScreen->processKey(key)) return true;
    if (!platform::keys::isBack(key)) return false;
    if (!_history.empty()) {
        const std::string name = _history.back();
        _history.pop_back();
        showScreenByName(name);
        return true;
    }
    // Reached with no sheet open, the key left unused by the screen and the history empty. The key
    // counts as handled even where the platform offers no exit.
    if (auto& exit = App::services().exitApp) exit();
    return true;
}

void ScreenManager::showOverlay(const platform::NodePtr& node) {
    _overlay->removeChildren();
    node->setPosition(std::round((_width - node->width()) / 2), std::round((_height - node->height()) / 2));
    _overlay->addChild(node);
    _overlay->setVisible(true);
    // Added after everything else, the overlay covers the tab bar and is what closeTopSheet finds
    // as the last child.
    _container->addChild(_overlay);
}

void ScreenManager::closeOverlay() {
    _overlay->removeFromParent();
    _overlay->setVisible(false);
    _overlay->removeChildren();
}

void ScreenManager::setBottomNavigation(const std::shared_ptr<ui::Navigation>& bar) {
    _bottomNavigation = bar;
    bar->setY(_height - BAR_HEIGHT);
    _tabChange = bar->listen(ui::NavigationEvent::EVENT_SELECTION_CHANGED, [this](platform::Event& e) {
        const auto& change = static_cast<const ui::NavigationEvent&>(e);
        // A tab change keeps only the oldest entry: [A, B, C] becomes [A], so the path walked
        // inside the previous tab is forgotten.
        if (_history.size() > 1) _history.resize(1);
        showScreenByName(change.targetScreen());
    });
    _container->addChild(bar);
}

double ScreenManager::visibleHeight() const {
    double v = _height;
    if (_currentScreen && _currentScreen->hasHeader()) v -= _currentScreen->getHeaderHeight();
    if (_bottomNavigation && _bottomNavigation->visible()) v -= BAR_HEIGHT;
    return v;
}

double ScreenManager::topLimit() const { return _currentScreen ? _currentScreen->getHeaderHeight() : 0; }

// The offset at which the content's end meets the lower edge of the view: a height of 480 without
// a tab bar and 1000 units of content give -520. Content that fits gives a value above topLimit,
// so callers check the height first or take the smaller of the two.
double ScreenManager::bottomLimit() const {
    double b = _height;
    if (_bottomNavigation && _currentScreen && _currentScreen->hasBottomNavigation()) b -= BAR_HEIGHT;
    return b - (_currentScreen ? _currentScreen->getScreenHeight() : 0);
}

bool ScreenManager::canScroll() const {
    return _scrollingEnabled && _currentScreen && _currentScreen->isScrollable() &&
           _currentScreen->getScreenHeight() > visibleHeight();
}

void ScreenManager::onPress(platform::Event& e) {
    const auto& p = static_cast<const platform::PointerEvent&>(e);
    if (!canScroll() || p.selectsText()) return;
    stopSettling();
    _wheeled = false;
    // Remembers which point of the content was pressed; onMove keeps it under the finger. With the
    // content at 40, a press at 240 stores 200, and moving to 190 sets the offset to 190 - 200 =
    // -10.
    _pressY = p.localPoint(*_currentScreen->content()).y;
    _dragging = true;
    _drag.begin(
        _root, [this](const platform::PointerEvent& ev) { onMove(ev); }, [this](const platform::PointerEvent&) { onRelease(); });
}

void ScreenManager::onMove(const platform::PointerEvent& p) {
    if (!_dragging || !_currentScreen) return;
    // Not held to the limits: the screen may be pulled past its ends, and settleStep brings it
    // back after the release.
    _currentScreen->setY(p.localPoint(*_container).y - _pressY);
    showIndicator();
}

void ScreenManager::onWheel(platform::Event& e) {
    const double dy = static_cast<const platform::WheelEvent&>(e).distance(*_container).y;
    // A wheel movement that scrolls nothing travels on to other listeners.
    if (dy != 0 && scrollBy(dy)) e.stopPropagation();
}

bool ScreenManager::scrollBy(double dy) {
    // Under a finger the screen follows the finger alone.
    if (_dragging || !canScroll()) return false;
    stopSettling();
    _wheeled = true;
    // The wheel is the pointer's: like a press, it hides the focus ring, which would stay behind.
    if (auto* stage = dynamic_cast<platform::Stage*>(&_root); stage && stage->focusShown())
        stage->setKeyFocus(stage->keyFocus(), false);
    _currentScreen->setY(_currentScreen->y() + dy);
    showIndicator();
    // Started even when the offset is within the limits, because the step's first run then puts
    // the indicator to rest.
    _settleTick = App::ticker().start([this] { settleStep(); });
    return true;
}

void ScreenManager::contentMoved(double dy) {
    // The caller moves the screen by -dy, and the next onMove must arrive at the same place: with
    // 200 stored, the finger at 190 and dy = 30, it computes 190 - 230 = -40, which is 30 less
    // than the -10 before.
    if (_dragging) _pressY += dy;
}

void ScreenManager::showIndicator() {
    if (!_currentScreen) return;
    const double top = topLimit();
    const double view = visibleHeight();
    if (_indicator->parent() != _container.get()) {
        // One place above the current screen keeps the bar over the rows but under the sheets and
        // the tab bar.
        const int above = _container->childIndex(_currentScreen.get()) + 1;
        _container->addChildAt(_indicator, std::max(0, above));
    }
    constexpr double edge = 4;
    // The last argument is the distance scrolled: 0 at the top, and 100 for an offset of -60 below
    // a header of 40.
    _indicator->moved(_width - ui::scroll_indicator::WIDTH - edge, top + edge, view - 2 * edge, view,
                      _currentScreen->getScreenHeight(), top - _currentScreen->y());
}

void ScreenManager::indicatorAtRest() {
    if (_wheeled) _indicator->linger();
    else _indicator->dismiss();
}

void ScreenManager::onRelease() {
    _dragging = false;
    _releaseOver = 0;
    if (_currentScreen) {
        const double y = _currentScreen->y();
        // How far the screen was let go beyond a limit, 0 if within both. settleStep measures the
        // indicator's strength against it: released 50 units over, the first step leaves 40,
        // giving 40 / 50 = 0.8.
        _releaseOver = std::max({0.0, y - topLimit(), bottomLimit() - y});
    }
    _settleTick = App::ticker().start([this] { settleStep(); });
}

void ScreenManager::settleStep() {
    if (!_currentScreen) return stopSettling();
    const double t = topLimit(), b = bottomLimit();
    const double offset = _currentScreen->y();
    double d;
    if (offset > t) d = t - offset;
    else if (offset < b) d = b - offset;
    else {
        stopSettling();
        return indicatorAtRest();
    }
    // Each tick covers a fifth of the gap, so the movement slows down: from 90 towards 40 the
    // offset goes to 80, then 72.
    _currentScreen->setY(offset + d * 0.2);
    // Fifths alone would never reach the limit, so a gap below one unit is closed at once. The
    // step just taken left the offset on the side it came from, which is why comparing it with t
    // tells the two limits apart.
    if (std::abs(d) < 1) {
        _currentScreen->setY(std::round(_currentScreen->y() > t ? t : b));
        stopSettling();
        return indicatorAtRest();
    }
    showIndicator();
    // After a finger the bar fades as the screen eases back.
    if (!_wheeled && _releaseOver > 0) _indicator->setStrength(std::abs(d * 0.8) / _releaseOver);
}

void ScreenManager::stopSettling() { _settleTick.reset(); }

bool ScreenManager::closeTopSheet() {
    if (_container->numChildren() == 0) return false;
    // The last child is drawn on top. If that is the tab bar or a screen, no sheet is open and the
    // back key goes on to its other uses.
    const auto top = _container->childAt(_container->numChildren() - 1);
    if (top == _overlay) {
        closeOverlay();
        return true;
    }
    // The owners listen for the cancel and remove their sheet themselves.
    if (dynamic_cast<ui::DatePicker*>(top.get())) {
        top->dispatchEvent(ui::DatePickerEvent(ui::DatePickerEvent::CANCEL));
        return true;
    }
    if (dynamic_cast<ui::ScrollSelector*>(top.get())) {
        top->dispatchEvent(platform::Event(ui::ScrollSelector::EVENT_CANCEL));
        return true;
    }
    return false;
}

// Each call needs a removeDatePicker afterwards, as only that switches scrolling on again here.
// The caller listens for the picker's events, including the CANCEL that closeTopSheet sends.
std::shared_ptr<ui::DatePicker> ScreenManager::getDatePicker() {
    // Presses on the container move nothing while the picker is open.
    setScrollingEnabled(false);
    auto picker = std::make_shared<ui::DatePicker>();
    picker->setPosition(0, 0);
    picker->fitViewport(_height);
    _container->addChild(picker);
    _datePicker = picker;
    return picker;
}

std::shared_ptr<ui::DatePicker> ScreenManager::datePicker() const {
    auto picker = _datePicker.lock();
    // The weak pointer may still lock after the picker was taken out, if its owner holds on to it,
    // so the parent decides whether it is open.
    return picker && picker->parent() == _container.get() ? picker : nullptr;
}

void ScreenManager::removeDatePicker() {
    // Comes before the early return, so scrolling is restored even when no picker is left to
    // remove.
    setScrollingEnabled(true);
    if (_container->numChildren() == 0) return;
    const platform::NodePtr top = _container->childAt(_container->numChildren() - 1);
    // The type check keeps a call without an open picker from removing the tab bar or another
    // sheet.
    if (std::dynamic_pointer_cast<ui::DatePicker>(top)) _container->removeChild(top);
}

std::shared_ptr<ui::ScrollSelector> ScreenManager::getScrollSelector() {
    constexpr double h = ui::ScrollSelector::SHEET_HEIGHT;
    auto selector = std::make_shared<ui::ScrollSelector>(_width, h);
    // The sheet sits at the bottom edge, and fitSheets repeats this placement after a resize.
    // Unlike getDatePicker, this leaves scrolling enabled.
    selector->setPosition(0, _height - h);
    selector->setBackdrop(_height - h, App::assets().bitmap("BackgroundPicker"));
    _container->addChild(selector);
    return selector;
}

void ScreenManager::removeScrollSelector() {
    const int n = _container->numChildren();
    if (n == 0) return;
    const auto top = _container->childAt(n - 1);
    // Removes the top child only if it is a selector, so a second call after the sheet has gone
    // does no harm to what lies beneath.
    if (dynamic_cast<ui::ScrollSelector*>(top.get())) _container->removeChild(top);
}
