/*
 * Shows a list of entries on a sheet through a few recycled views and lets the user scroll it and
 * choose from it. Drag, wheel, coasting and arrow keys all go through the member applyStep(),
 * which has the free function of that name work out the column's top and first entry, rotates the
 * views for each entry height crossed and places them again. The entries and any preselection must
 * be set before start(), which builds the views. A tap on a view stores its entry and raises the
 * selection event.
 */
#include "ui/ScrollSelector.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"
#include "platform/Wheel.h"
#include "ui/Style.h"
#include "ui/ScrollSelectorItem.h"
#include "ui/SheetTitle.h"

namespace ui {

namespace scrollselector {

int viewCount(double height, int entries) {
    int k = 0;
    while (k < entries && k * ITEM_HEIGHT < height + ITEM_HEIGHT) ++k;
    return k;
}

int maxItems(double height) { return static_cast<int>(std::floor(height / ITEM_HEIGHT)); }

Column applyStep(Column c, double step, int views, int entries, int maxItems, const std::function<void(int)>& shift) {
    if (views < 6) {  // short lists do not scroll
        c.y = SCROLL_Y;
        return c;
    }
    c.y += step;
    // One step may cross several entries, so this repeats until the top lies within one entry
    // height or the list's end is reached. From the top at 19, a step of -100 gives -81, which is
    // below -59.4: the offset becomes 1 and the top -2.6, so the picture moves on without a jump.
    for (;;) {
        // The bound keeps the views within the entries: on a sheet of 432 (5 whole items, 7 views)
        // with 20 entries the offset stops at 13, where the last view shows entry 19.
        if (c.y < SCROLL_Y - ITEM_HEIGHT && c.offset < entries - maxItems - 2) {
            ++c.offset;
            c.y += ITEM_HEIGHT;
            if (shift) shift(+1);
        } else if (c.y > SCROLL_Y && c.offset > 0) {
            --c.offset;
            c.y -= ITEM_HEIGHT;
            if (shift) shift(-1);
        } else {
            break;
        }
    }
    // The top at which the last view ends at the bottom of the visible area: 411 - 7 * 78.4 =
    // -137.8 with 7 views.
    const double lowest = SCROLL_Y + SCROLL_H - views * ITEM_HEIGHT;
    if (c.offset == 0 && c.y > SCROLL_Y) c.y = SCROLL_Y;
    else if (c.y < lowest) c.y = lowest;
    return c;
}

// A step of 10 moves 9, then 8.1, and so on; a step of 1.1 still moves its 0.99 and ends the
// coasting.
CoastTick coastTick(double step) {
    const double applied = step * 0.9;
    const bool done = std::abs(applied) < 1;
    return {applied, done ? 0 : applied, done};
}

}  // namespace scrollselector

namespace {
constexpr double MORE_FADE = 46;  // the fade over the lowest visible entry

// A fade to white over the bottom of the visible area with a small arrow down.
platform::NodePtr moreHint() {
    auto hint = std::make_shared<platform::Node>();
    hint->setName("moreBelow");
    // The hint lies over the lowest visible entry, so presses must pass through it.
    hint->setMouseEnabled(false);
    const double bottom = scrollselector::SCROLL_Y + scrollselector::SCROLL_H;
    const double x = scrollselector::SCROLL_X, w = scrollselector::SCROLL_W;
    auto& g = hint->graphics();
    g.fillRect({x, bottom - MORE_FADE, w, MORE_FADE},
               platform::Fill::linear({0, bottom - MORE_FADE}, {0, bottom},
                                      {{0, style::WHITE, 0}, {0.6, style::WHITE, 0.85}, {1, style::WHITE, 1}}));
    const double cx = x + w / 2, cy = bottom - 14;
    g.line({cx - 14, cy - 7}, {cx, cy + 5}, 4, style::TEXT_BLUE, 0.55);
    g.line({cx, cy + 5}, {cx + 14, cy - 7}, 4, style::TEXT_BLUE, 0.55);
    return hint;
}
}  // namespace

ScrollSelector::ScrollSelector(double width, double height)
    : _width(width),
      _height(height),
      _maxItems(scrollselector::maxItems(height)),
      _clip(std::make_shared<platform::Node>()),
      _column(std::make_shared<platform::Node>()),
      _ticker(App::ticker()) {
    setName("scrollSelector");
    auto visible = std::make_shared<platform::Node>();
    visible->graphics().fillRect({SCROLL_X, SCROLL_Y, SCROLL_W, SCROLL_H}, platform::Fill::solid(style::WHITE));
    // The mask stays in place while the column moves beneath it. Its height of 392 shows exactly
    // five entries of 78.4.
    _clip->setMask(visible);
    _column->setPosition(0, SCROLL_Y);
    _clip->addChild(_column);
    addChild(_clip);
    _more = moreHint();
    _more->setVisible(false);
    // Added after the clip, so that the fade is drawn over the entries.
    addChild(_more);
    setCacheAsBitmap(true);
    // Raw listener: on itself.
    addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { onPress(e); });
    addEventListener(platform::WheelEvent::WHEEL, [this](platform::Event& e) { onWheel(e); });
    // The keyboard stays on the sheet; Up and Down go from entry to entry.
    setFocusScope(true);
    setFocusKeys([this](int key, int) { return stepFocus(key); });
}

ScrollSelector::~ScrollSelector() = default;

// Returns false for other keys, off the stage or when no entry view has the focus. At either end
// of the list it returns true and leaves the focus where it is.
bool ScrollSelector::stepFocus(int key) {
    if (key != platform::keys::UP && key != platform::keys::DOWN) return false;
    auto* stage = dynamic_cast<platform::Stage*>(root());
    if (!stage) return false;
    const auto focused = std::find_if(_views.begin(), _views.end(),
                                      [&](const auto& v) { return v.get() == stage->keyFocus(); });
    if (focused == _views.end()) return false;
    const auto entry = std::find(_entries.begin(), _entries.end(), (*focused)->entry());
    const int target = static_cast<int>(entry - _entries.begin()) + (key == platform::keys::DOWN ? 1 : -1);
    if (entry == _entries.end() || target < 0 || target >= static_cast<int>(_entries.size())) return true;
    // Scroll by whole entries until the target's view lies within the visible area.
    const double step = key == platform::keys::DOWN ? -ITEM_HEIGHT : ITEM_HEIGHT;
    // Coasting would carry the column on, away from the entry about to get the focus.
    stopCoasting();
    for (std::size_t tries = 0; tries <= _entries.size(); ++tries) {
        // Searched afresh on each try, because a step may have given the target entry to another
        // view.
        for (const auto& v : _views) {
            if (v->entry() != _entries[target]) continue;
            const double top = _column->y() + v->y();
            // Half a unit of tolerance absorbs rounding in the sums of 78.4. With the column at
            // 19, the fifth view spans 332.6 to 411 and counts as visible.
            if (top >= SCROLL_Y - 0.5 && top + ITEM_HEIGHT <= SCROLL_Y + SCROLL_H + 0.5) {
                stage->setKeyFocus(v.get(), true);
                return true;
            }
        }
        const double before = _column->y();
        applyStep(step);
        // A recycling can leave the top as it was: -59.4 less 78.4 is -137.8, and the shift brings
        // it back to -59.4. So an unchanged top does not end the search on the first try.
        if (_column->y() == before && tries > 0) break;
    }
    return true;
}

// The sheet begins at y = 0 and the dimmed area lies at negative y, which is how onPress() and
// onWheel() tell them apart.
void ScrollSelector::setBackdrop(double dimmedHeight, platform::BitmapPtr sheet) {
    auto& g = graphics();
    g.clear();
    if (dimmedHeight > 0)
        g.fillRect({0, -dimmedHeight, _width, dimmedHeight}, platform::Fill::solid(style::DIM, style::DIM_ALPHA));
    g.fillRect({0, 0, _width, _height}, platform::Fill::image(std::move(sheet), true));
}

void ScrollSelector::setTitle(const std::string& title) {
    auto bar = std::make_shared<ui::SheetTitle>(_width, title);
    // Raw listener: the title bar is its own child.
    bar->addEventListener(ui::SheetTitle::EVENT_CANCEL, [this](platform::Event& e) {
        e.stopPropagation();
        dispatchEvent(platform::Event(EVENT_CANCEL));
    });
    addChild(bar);
}

bool ScrollSelector::moreBelow() const {
    const double bottom = SCROLL_Y + SCROLL_H;
    const double columnBottom = _column->y() + static_cast<double>(_views.size()) * ITEM_HEIGHT;
    // Either entries remain that no view shows yet, or the last view reaches below the visible
    // area. Five entries end at 19 + 392 = 411 and give false; six end at 489.4 and give true. The
    // 1 allows for rounding.
    return _state.offset + static_cast<int>(_views.size()) < static_cast<int>(_entries.size()) ||
           columnBottom > bottom + 1;
}

void ScrollSelector::addEntry(ScrollSelectorEntryPtr entry) { _entries.push_back(std::move(entry)); }

// Starts at the top of the list, even when the preselected entry lies further down.
void ScrollSelector::start() {
    _column->removeChildren();
    _views.clear();
    _root = root();
    _state = {};
    _column->setY(_state.y);
    const int n = scrollselector::viewCount(_height, static_cast<int>(_entries.size()));
    // One size for every one-line caption of the list, so that no entry touches the edge.
    std::vector<std::string> captions;
    for (const auto& e : _entries) captions.push_back(e->caption);
    // Measured over all entries, not just those shown first, because recycled views keep their
    // caption size.
    const double size = ScrollSelectorItem::fittingSize(captions, SCROLL_W);
    for (int k = 0; k < n; ++k) {
        auto view = std::make_shared<ScrollSelectorItem>(SCROLL_W, ITEM_HEIGHT);
        view->setCaptionSize(size);
        view->setEntry(_entries[k], _entries[k] == _selectedEntry);
        // Raw listener: the views are its own children.
        view->addEventListener(ScrollSelectorItem::EVENT_SELECTED,
                               [this, raw = view.get()](platform::Event&) { viewSelected(*raw); });
        _views.push_back(view);
        _column->addChild(view);
    }
    placeViews();
}

void ScrollSelector::onPress(platform::Event& e) {
    e.stopPropagation();
    const auto& p = static_cast<const platform::PointerEvent&>(e);
    const double y = p.localPoint(*this).y;
    if (y < 0) {
        dispatchEvent(platform::Event(EVENT_CANCEL));
        return;
    }
    _lastY = y;
    if (!_root) _root = root();
    _watch.begin(
        *_root,
        [this](const platform::PointerEvent& ev) {
            // Taken in the selector's own units, the same as those of the column's step.
            const double now = ev.localPoint(*this).y;
            // The distance of the latest move alone; after the release it is the step that
            // coasting starts from.
            _dy = now - _lastY;
            _lastY = now;
            applyStep(_dy);
        },
        [this](const platform::PointerEvent&) {
            // A drag may have unmarked the view of the chosen entry.
            for (auto& v : _views) v->setMarked(v->entry() == _selectedEntry);
            if (!_coastTick) _coastTick = _ticker.start([this] { coast(); });
        });
}

// A wheel moves the entries as a drag of the same distance would, without
// coasting after it; nothing behind the sheet scrolls.
void ScrollSelector::onWheel(platform::Event& e) {
    e.stopPropagation();
    const auto& w = static_cast<const platform::WheelEvent&>(e);
    // A wheel over the dimmed area or during a drag is swallowed without effect.
    if (w.localPoint(*this).y < 0 || _watch.active()) return;
    const double dy = w.distance(*this).y;
    if (dy == 0) return;
    stopCoasting();
    _dy = 0;
    applyStep(dy);
    for (auto& v : _views) v->setMarked(v->entry() == _selectedEntry);
}

void ScrollSelector::applyStep(double step) {
    // _state is assigned only after the whole step, so the offset during the recyclings is counted
    // here for shiftViews().
    int offset = _state.offset;
    _state = scrollselector::applyStep(_state, step, static_cast<int>(_views.size()), static_cast<int>(_entries.size()),
                                       _maxItems, [this, &offset](int direction) {
                                           offset += direction;
                                           shiftViews(direction, offset);
                                       });
    _column->setY(_state.y);
    // Recycled views still have their old positions until this runs; it also updates the hint.
    placeViews();
}

// One recycling: the view that left the visible area at one end takes the
// next entry at the other end. `offset` is the first view's entry index after it.
void ScrollSelector::shiftViews(int direction, int offset) {
    const int remaining = static_cast<int>(_views.size()) - 1;
    std::shared_ptr<ScrollSelectorItem> view;
    if (direction > 0) {
        view = _views.front();
        _views.erase(_views.begin());
        _views.push_back(view);
        _column->addChild(view);
        // With 7 views and a new offset of 1, the view moved to the end takes entry 1 + 6 = 7.
        const auto& entry = _entries.at(offset + remaining);
        view->setEntry(entry, entry == _selectedEntry);
    } else {
        view = _views.back();
        _views.pop_back();
        _views.insert(_views.begin(), view);
        _column->addChildAt(view, 0);
        const auto& entry = _entries.at(offset);
        view->setEntry(entry, entry == _selectedEntry);
    }
}

void ScrollSelector::placeViews() {
    for (size_t i = 0; i < _views.size(); ++i) _views[i]->setPosition(SCROLL_X, i * ITEM_HEIGHT);
    _more->setVisible(moreBelow());
}

void ScrollSelector::coast() {
    const auto t = scrollselector::coastTick(_dy);
    // Applied even in the last frame, before the tick is stopped.
    applyStep(t.applied);
    _dy = t.next;
    if (t.done) stopCoasting();
}

void ScrollSelector::viewSelected(ScrollSelectorItem& view) {
    for (auto& v : _views) v->setMarked(false);
    view.setMarked(true);
    _selectedEntry = view.entry();
    // Raised after the entry is stored, so that a listener reading value() gets the new choice.
    dispatchEvent(platform::Event(EVENT_SELECTED));
}

void ScrollSelector::stopCoasting() {
    _coastTick.reset();
}

}  // namespace ui
