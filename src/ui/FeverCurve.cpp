/*
 * Lays fever readings out from left to right as marks, texts, dots and joining lines, and lets the
 * result be dragged sideways behind a fixed window. The constructor moves the skin's graph into a
 * still, masked holder; setData then fills the graph and measures how far it reaches. That width
 * and the window bound each later scroll. A press runs through startScroll, scrolling and
 * performScroll. Items outside the window are hidden while the drawing rests, shown for the length
 * of a drag and hidden again at the release.
 */
#include "ui/FeverCurve.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/BitmapSprite.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "ui/RecordDate.h"
#include "ui/Temperature.h"
#include "platform/Style.h"

namespace {

constexpr const char* LABEL_FONT = style::HEADLINE_FONT;
constexpr double DAY_LABEL_SIZE = 36;
constexpr double TIME_LABEL_SIZE = 24;
constexpr double TIME_Y = 55;

// A column the entry lacks reads as empty text, so the reading becomes DEFAULT_TEMP and the time
// label stays empty instead of the lookup failing.
std::string field(const FeverCurve::Entry& entry, const char* name) {
    const auto it = entry.find(name);
    return it == entry.end() ? std::string() : it->second;
}

std::shared_ptr<ui::Label> label(double size, const std::string& text) {
    auto l = std::make_shared<ui::Label>(size, FeverCurve::LABEL_COLOR, false, LABEL_FONT);
    l->setText(text);
    return l;
}

platform::NodePtr sprite(const char* asset) {
    auto s = std::make_shared<ui::BitmapSprite>(App::assets().bitmap(asset));
    s->setMouseEnabled(false);
    return s;
}

double rightEdge(const platform::Node& n) { return n.x() + n.width(); }

// A child's bounds in its parent's units, from its own transform alone.
platform::Rect boundsInParent(const platform::Node& n) {
    // localBounds is in the node's own units; mapping it through the transform gives the upright
    // box around the node as the graph sees it.
    const platform::Rect b = n.localBounds();
    const QRectF r = n.localTransform().mapRect(QRectF(b.x, b.y, b.w, b.h));
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

FeverCurve::FeverCurve() {
    setName("FeverCurve");
    _frameWidth = App::assets().width("FeverCurve");
    _frameHeight = App::assets().height("FeverCurve");
    App::assets().skinInto(*this, "FeverCurve");
    _bg = childByName("bg");
    _msk = childByName("msk");
    _graph = childByName("graph");
    _hit = childByName("hit");
    _buttonBack = childByName("buttonBack");
    // An empty node stands in for a missing graph, so the code below and setData can use it
    // without null checks. The other skin parts stay optional and are tested before use.
    if (!_graph) {
        App::log("FeverCurve: skin part missing");
        _graph = std::make_shared<platform::Node>();
        _graph->setName("graph");
        addChild(_graph);
    }

    // The window: the drawing is seen through a mask shaped like `msk`, held
    // by a still holder so that the window stays while the drawing moves.
    _window = _msk ? platform::Rect{_msk->x(), _msk->y(), _msk->width(), _msk->height()}
                   : platform::Rect{0, 0, _frameWidth, _frameHeight};
    if (_msk) _msk->setVisible(false);
    _holder = std::make_shared<platform::Node>();
    _holder->setName("window");
    _holder->setMouseEnabled(false);
    _holder->setMouseChildren(false);
    // Taken before the removal, so that the holder gets the graph's old place in the stacking
    // order.
    const int index = childIndex(_graph.get());
    removeChild(_graph);
    addChildAt(_holder, index);
    _holder->addChild(_graph);
    _windowMask = std::make_shared<platform::Node>();
    _windowMask->graphics().fillRect(_window, platform::Fill::solid(0xFFFFFF));
    _holder->setMask(_windowMask);
    // The drawing's left end starts at the window's left edge, which is also the upper scroll
    // bound.
    _graph->setX(_window.x);
    // A drag moves the ready picture of the drawing behind the window.
    _graph->setCacheAsBitmap(true);
    if (_bg) _bg->setMouseEnabled(false);

    if (_hit) _hit->addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { startScroll(e); });
    if (_buttonBack) {
        _buttonBack->setButtonMode(true);
        _buttonBack->addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { pressButtonBack(e); });
    }
    setCacheAsBitmap(true);
}

FeverCurve::~FeverCurve() = default;

// ---- the texts of one reading ----

double FeverCurve::readingOf(const std::string& text) { return temperature::readingOfRowText(text); }

std::string FeverCurve::dayText(const std::string& date) {
    if (const auto day = calendarDay(date)) return RecordDate::dayHeading(*day);
    // Without a blank, find gives npos and substr returns the whole text.
    return date.substr(0, date.find(' '));
}

std::string FeverCurve::timeText(const std::string& date) {
    const auto blank = date.find(' ');
    return blank == std::string::npos ? std::string() : date.substr(blank + 1);
}

std::optional<QDate> FeverCurve::calendarDay(const std::string& date) {
    const auto p = RecordDate::parse(date);
    if (!p) return std::nullopt;
    const QDate day(p->year, p->month, p->day);
    // Parsed numbers need not form a real day: 30 February makes an invalid QDate and yields none.
    if (!day.isValid()) return std::nullopt;
    return day;
}

// ---- layout ----

double FeverCurve::dotCentreY(double reading) {
    // Linear and not clamped: 38.25 lies halfway, 0.5 * 471 + 103 = 338.5, while 42 lands above
    // the scale at about 17.4.
    return (1 - (reading - MIN_TEMP) / (MAX_TEMP - MIN_TEMP)) * DELTA_Y + MIN_Y;
}

// The day difference is signed, so a reading dated before its predecessor is not joined, and
// neither is one beside an unreadable date. Month ends count properly: 28 February to 1 March 2014
// is one day.
bool FeverCurve::joined(const std::string& previousDate, const std::string& date) {
    const auto previous = calendarDay(previousDate), current = calendarDay(date);
    if (!previous || !current) return false;
    const auto days = previous->daysTo(*current);
    return days == 0 || days == 1;
}

FeverCurve::ScrollRange FeverCurve::scrollRange(double windowX, double windowWidth, double drawingWidth) {
    const double max = windowX;
    // With a window at 0, 800 wide, a drawing of 1200 may move from -450 to 0. One of 700 would
    // give a minimum of 50; std::min lowers it to 0, so short drawings stay put and std::clamp
    // gets a lower bound that never exceeds the upper.
    return {std::min(max, windowX + windowWidth - drawingWidth - END_MARGIN), max};
}

double FeverCurve::clampScroll(double x, double windowX, double windowWidth, double drawingWidth) {
    const auto r = scrollRange(windowX, windowWidth, drawingWidth);
    return std::clamp(x, r.min, r.max);
}

// ---- drawing ----

void FeverCurve::clear() {
    _graph->removeChildren();
    _graph->setX(_window.x);
    _drawingWidth = 0;
}

platform::NodePtr FeverCurve::addItem(const platform::NodePtr& item, const char* name, double x, double y) {
    item->setName(name);
    item->setPosition(x, y);
    _graph->addChild(item);
    return item;
}

void FeverCurve::setData(const std::vector<Entry>& entries) {
    // A running drag belongs to the old drawing, so it ends before the items are replaced.
    endScroll();
    clear();
    // The left edge of the next reading's time mark, in the graph's units; it grows with the
    // measured width of the texts.
    double x = 20;
    std::string day;
    platform::NodePtr dayLabel, timeLabel;
    std::optional<platform::Point> previousDot;
    std::string previousDate;
    std::vector<platform::NodePtr> lines;

    for (const auto& entry : entries) {
        const std::string date = field(entry, "date");
        const double reading = readingOf(field(entry, "temperature"));
        const std::string dayHeading = dayText(date);

        // Compared with the previous entry's heading alone, so entries must come grouped by day or
        // a heading appears twice. The first entry opens a group even if its heading is empty.
        if (!dayLabel || dayHeading != day) {
            if (dayLabel) {
                // The new day must clear both the heading and the last time label. If they end at
                // 200 and 150, max(210, 170) + 20 puts the day at 230 and the separator at 210.
                x = std::max(rightEdge(*dayLabel) + 10, (timeLabel ? rightEdge(*timeLabel) : 0) + 20) + 20;
                addItem(sprite("CurveItemLine"), "separator", x - 20, 0);
            }
            auto mark = addItem(sprite("CurveItemDate"), "dayMark", x, 0);
            dayLabel = addItem(label(DAY_LABEL_SIZE, dayHeading), "dayLabel", rightEdge(*mark) + 10, 0);
            day = dayHeading;
        }

        auto timeMark = addItem(sprite("CurveItemTime"), "timeMark", x, TIME_Y);
        timeLabel = addItem(label(TIME_LABEL_SIZE, timeText(date)), "timeLabel", rightEdge(*timeMark) + 5, TIME_Y);

        auto dot = sprite("CurveItemDot");
        const double centreY = dotCentreY(reading);
        // Centres the dot over the time mark and its label, taken as one piece with the gap of 5.
        // A mark at 100, 20 wide, a label of 55 and a dot of 30 give 125, so the dot's centre is
        // at 140.
        const double left = timeMark->x() + (timeMark->width() + 5 + timeLabel->width() - dot->width()) / 2;
        addItem(dot, "dot", left, centreY - dot->height() / 2);
        const platform::Point centre{left + dot->width() / 2, centreY};

        if (previousDot && joined(previousDate, date)) {
            // Lines lie beneath every mark, label and dot.
            auto line = std::make_shared<platform::Node>();
            line->setName("line");
            line->setMouseEnabled(false);
            line->graphics().line(*previousDot, centre, LINE_WIDTH, LABEL_COLOR);
            lines.push_back(line);
        }
        // Kept even when no line was drawn, so that after a gap the next line starts from this
        // dot.
        previousDot = centre;
        previousDate = date;
        x = rightEdge(*timeLabel) + 20;
    }

    // Lines lie beneath every mark, label and dot, the latest first; put there
    // in one pass, as inserting each at the bottom would move all the others.
    if (!lines.empty()) {
        // A copy, since removeChildren empties the graph's own list; it also keeps the nodes alive
        // until they are added back.
        const std::vector<platform::NodePtr> items = _graph->children();
        _graph->removeChildren();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) _graph->addChild(*it);
        for (const auto& item : items) _graph->addChild(item);
    }

    // Starts from the 0 that clear() left, so an empty list has width 0. Right ends are in the
    // graph's units and do not change when it scrolls.
    for (const auto& child : _graph->children()) _drawingWidth = std::max(_drawingWidth, boundsInParent(*child).right());
    cullToWindow();
    setCacheAsBitmap(true);
}

void FeverCurve::cullToWindow() {
    // The window's edges in the graph's units: a window at 40, 800 wide, over a graph at -160
    // spans 200 to 1000. Items that merely touch an edge count as outside.
    const double left = _window.x - _graph->x(), right = left + _window.w;
    for (const auto& child : _graph->children()) {
        const platform::Rect b = boundsInParent(*child);
        child->setVisible(b.right() > left && b.x < right);
    }
}

void FeverCurve::showWholeDrawing() {
    for (const auto& child : _graph->children()) child->setVisible(true);
}

// ---- scrolling ----

void FeverCurve::startScroll(platform::Event& e) {
    // The drag belongs to the curve, not to the screen behind it.
    e.stopPropagation();
    // The cast requires a pointer event. The position is kept in the curve's units, as scrolling()
    // measures its steps there.
    _pointerX = static_cast<const platform::PointerEvent&>(e).localPoint(*this).x;
    // The watch ends with the release; then the drawing is cut to the window again.
    _scroll.begin(*root(), [this](const platform::PointerEvent& ev) { scrolling(ev); },
                  [this](const platform::PointerEvent&) { cullToWindow(); });
    // While the finger moves the drawing, all of it stays in the picture.
    showWholeDrawing();
}

void FeverCurve::scrolling(const platform::PointerEvent& e) {
    const double x = e.localPoint(*this).x;
    const double dx = x - _pointerX;
    // Updated even when the graph is held at a bound, so that it follows at once when the finger
    // turns back.
    _pointerX = x;
    performScroll(dx);
}

void FeverCurve::performScroll(double dx) {
    const double x = clampScroll(_graph->x() + dx, _window.x, _window.w, _drawingWidth);
    if (x == _graph->x()) return;
    _graph->setX(x);
    // During a drag all items stay visible and the release does the hiding; a call outside a drag
    // must hide them here.
    if (!isScrolling()) cullToWindow();
}

void FeverCurve::endScroll() { _scroll.cancel(); }

void FeverCurve::pressButtonBack(platform::Event& e) {
    e.stopPropagation();
    _buttonBack->setColorTransform(ui::pressHighlight());
    // The tint has nothing to do on moves, hence the empty callback; the end of the press takes it
    // off.
    _backPress.begin(*root(), {}, [this](const platform::PointerEvent&) { _buttonBack->setColorTransform(std::nullopt); });
}
