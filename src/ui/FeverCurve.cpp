#include "ui/FeverCurve.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "platform/Wheel.h"
#include "ui/BitmapSprite.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "ui/Style.h"

namespace ui {

namespace {

constexpr const char* LABEL_FONT = style::HEADLINE_FONT;
constexpr double DAY_LABEL_SIZE = 36;
constexpr double TIME_LABEL_SIZE = 24;

std::shared_ptr<ui::Label> label(double size, const std::string& text) {
    auto l = std::make_shared<ui::Label>(ui::TextStyle(size, LABEL_FONT).color(FeverCurve::LABEL_COLOR));
    l->setText(text);
    return l;
}

platform::NodePtr sprite(const char* asset) {
    auto s = std::make_shared<ui::BitmapSprite>(App::assets().bitmap(asset));
    s->setMouseEnabled(false);
    return s;
}

}  // namespace

FeverCurve::FeverCurve() : _dayLabels(DAY_LABEL_SIZE, LABEL_FONT), _timeLabels(TIME_LABEL_SIZE, LABEL_FONT) {
    setName("FeverCurve");
    _frameWidth = App::assets().width("FeverCurve");
    _frameHeight = App::assets().height("FeverCurve");
    App::assets().skinInto(*this, "FeverCurve");
    _bg = childByName("bg");
    _msk = childByName("msk");
    const platform::NodePtr place = childByName("graph");
    _hit = childByName("hit");
    _buttonBack = childByName("buttonBack");
    if (!place) App::log("FeverCurve: skin part missing");
    // The skin's `graph` marks where the drawing lies. The drawing is a node
    // of its own there that paints nothing but its items, so that its cached
    // layer loses only the tiles that the items built or released reach.
    _graph = std::make_shared<platform::Node>();
    _graph->setName("graph");
    if (place) _graph->setY(place->y());

    // The window: the drawing is seen through a mask shaped like `msk`, held
    // by a still holder so that the window stays while the drawing moves.
    _window = _msk ? platform::Rect{_msk->x(), _msk->y(), _msk->width(), _msk->height()}
                   : platform::Rect{0, 0, _frameWidth, _frameHeight};
    if (_msk) _msk->setVisible(false);
    _holder = std::make_shared<platform::Node>();
    _holder->setName("window");
    _holder->setMouseEnabled(false);
    _holder->setMouseChildren(false);
    const int index = place ? childIndex(place.get()) : numChildren();
    if (place) removeChild(place);
    addChildAt(_holder, index);
    _holder->addChild(_graph);
    _windowMask = std::make_shared<platform::Node>();
    _windowMask->graphics().fillRect(_window, platform::Fill::solid(style::WHITE));
    _holder->setMask(_windowMask);
    _graph->setX(_window.x);
    // A drag moves the ready picture of the drawing behind the window.
    _graph->setCacheAsBitmap(true);
    if (_bg) _bg->setMouseEnabled(false);

    // Raw listeners: they are on its own children, which go with it.
    if (_hit) _hit->addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { startScroll(e); });
    if (_buttonBack) {
        _buttonBack->setButtonMode(true);
        _buttonBack->addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { pressButtonBack(e); });
    }
    // Raw listener: on itself.
    addEventListener(platform::WheelEvent::WHEEL, [this](platform::Event& e) { wheelScroll(e); });
    setCacheAsBitmap(true);
}

FeverCurve::~FeverCurve() = default;

// ---- layout ----

double FeverCurve::dotCentreY(double reading) {
    // Linear and not clamped: 38.25 lies halfway, 0.5 * 471 + 103 = 338.5, while 42 lands above
    // the scale at about 17.4.
    return (1 - (reading - MIN_TEMP) / (MAX_TEMP - MIN_TEMP)) * DELTA_Y + MIN_Y;
}

bool FeverCurve::joined(const RecordDate& previous, const RecordDate& date) {
    const auto days = date.daysSince(previous);
    return days && (*days == 0 || *days == 1);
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

namespace {

using Kind = ui::CurveLayout::Kind;

platform::Size sizeOf(const platform::Node& n) { return {n.width(), n.height()}; }

// Sizes texts through the measure, each distinct text once.
std::function<platform::Size(const std::string&)> measuredOnce(ui::LabelMeasure& measure) {
    auto seen = std::make_shared<std::unordered_map<std::string, platform::Size>>();
    return [&measure, seen](const std::string& text) {
        const auto [it, fresh] = seen->try_emplace(text);
        if (fresh) it->second = measure(text);
        return it->second;
    };
}

bool sameIndices(const std::vector<std::pair<std::size_t, platform::NodePtr>>& built, const std::vector<std::size_t>& indices) {
    return std::equal(built.begin(), built.end(), indices.begin(), indices.end(),
                      [](const auto& b, std::size_t i) { return b.first == i; });
}

}  // namespace

void FeverCurve::clear() {
    _graph->removeChildren();
    _graph->setX(_window.x);
    _drawingWidth = 0;
    _items.clear();
    _lines.clear();
    _extent.reset();
    _built.reset();
}

ui::CurveLayout::Measures FeverCurve::measures() {
    return {sizeOf(*sprite("CurveItemLine")), sizeOf(*sprite("CurveItemDate")), sizeOf(*sprite("CurveItemTime")),
            sizeOf(*sprite("CurveItemDot")), measuredOnce(_dayLabels), measuredOnce(_timeLabels)};
}

void FeverCurve::setData(const std::vector<temperature::Measurement>& readings) {
    endScroll();
    clear();
    std::vector<ui::CurveLayout::Reading> placed;
    placed.reserve(readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const auto& [date, reading] = readings[i];
        placed.push_back({date.heading(), date.timeText(), dotCentreY(reading.celsius()),
                          i > 0 && joined(readings[i - 1].date, date)});
    }
    _layout.layout(placed, measures());
    _drawingWidth = _layout.drawingWidth();
    // Opened at the newest readings: the drawing's right end inside the window, as far as it scrolls.
    _graph->setX(scrollRange(_window.x, _window.w, _drawingWidth).min);
    if (!_layout.items().empty()) {
        _extent = std::make_shared<platform::Node>();
        _extent->setName("extent");
        _extent->setMouseEnabled(false);
        _extent->setAlpha(0);
        // From the graph's origin, where the layer's tiles start, to the far corner of every item.
        const platform::Rect b = _layout.bounds();
        const double left = std::min(0.0, b.x), top = std::min(0.0, b.y);
        _extent->graphics().fillRect({left, top, std::max(0.0, b.right()) - left, std::max(0.0, b.bottom()) - top},
                                     platform::Fill::solid(LABEL_COLOR));
    }
    showNear();
    setCacheAsBitmap(true);
}

platform::NodePtr FeverCurve::itemNode(const ui::CurveLayout::Item& item) const {
    platform::NodePtr node;
    switch (item.kind) {
        case Kind::Separator: node = sprite("CurveItemLine"); break;
        case Kind::DayMark: node = sprite("CurveItemDate"); break;
        case Kind::DayLabel: node = label(DAY_LABEL_SIZE, item.text); break;
        case Kind::TimeMark: node = sprite("CurveItemTime"); break;
        case Kind::TimeLabel: node = label(TIME_LABEL_SIZE, item.text); break;
        case Kind::Dot: node = sprite("CurveItemDot"); break;
    }
    node->setName(ui::CurveLayout::nameOf(item.kind));
    node->setPosition(item.box.x, item.box.y);
    return node;
}

platform::NodePtr FeverCurve::lineNode(const ui::CurveLayout::Line& line) const {
    auto node = std::make_shared<platform::Node>();
    node->setName(ui::CurveLayout::LINE_NAME);
    node->setMouseEnabled(false);
    node->graphics().line(line.from, line.to, LINE_WIDTH, LABEL_COLOR);
    return node;
}

void FeverCurve::showNear() {
    if (!_built.follow(_window.x - _graph->x(), _window.w)) return;
    const auto near = _layout.within(_built.from(), _built.to());
    if (sameIndices(_items, near.items) && sameIndices(_lines, near.lines)) return;
    // The nodes of the items wanted: those built already, the others built now.
    const auto rebuilt = [](Built& built, const std::vector<std::size_t>& wanted, const auto& build) {
        Built out;
        out.reserve(wanted.size());
        auto old = built.begin();
        for (const std::size_t i : wanted) {
            while (old != built.end() && old->first < i) ++old;
            out.emplace_back(i, old != built.end() && old->first == i ? std::move(old->second) : build(i));
        }
        built = std::move(out);
    };
    rebuilt(_items, near.items, [this](std::size_t i) { return itemNode(_layout.items()[i]); });
    rebuilt(_lines, near.lines, [this](std::size_t i) { return lineNode(_layout.lines()[i]); });

    // In the whole drawing's order, in one pass: lines beneath every mark,
    // label and dot, the latest first. Each change inside the cached graph
    // costs it the tiles the change reaches, so the items far off the window
    // come and go together, away from the tiles in sight.
    _graph->removeChildren();
    if (_extent) _graph->addChild(_extent);
    for (auto it = _lines.rbegin(); it != _lines.rend(); ++it) _graph->addChild(it->second);
    for (const auto& item : _items) _graph->addChild(item.second);
}

// ---- scrolling ----

void FeverCurve::startScroll(platform::Event& e) {
    // The drag belongs to the curve, not to the screen behind it.
    e.stopPropagation();
    _pointerX = static_cast<const platform::PointerEvent&>(e).localPoint(*this).x;
    // The watch ends with the release.
    _scroll.begin(*root(), [this](const platform::PointerEvent& ev) { scrolling(ev); }, {});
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
    showNear();
}

void FeverCurve::endScroll() { _scroll.cancel(); }

void FeverCurve::wheelScroll(platform::Event& e) {
    const auto& w = static_cast<const platform::WheelEvent&>(e);
    double dx = w.distance(*this).x;
    if (std::abs(dx) < 1e-9) {
        // Sideways on the display across a turned curve: along its own axis.
        const platform::WheelEvent across(w.stageX(), w.stageY(),
                                          {{w.delta().notches.x, 0}, {w.delta().pixels.x, 0}});
        const platform::Point d = across.distance(*this);
        dx = std::copysign(std::hypot(d.x, d.y), w.delta().precise() ? w.delta().pixels.x : w.delta().notches.x);
    }
    if (std::abs(dx) < 1e-9 || _scroll.active()) return;
    e.stopPropagation();
    performScroll(dx);
}

void FeverCurve::pressButtonBack(platform::Event& e) {
    e.stopPropagation();
    _buttonBack->setColorTransform(ui::pressHighlight());
    // The tint has nothing to do on moves, hence the empty callback; the end of the press takes it
    // off.
    _backPress.begin(*root(), {}, [this](const platform::PointerEvent&) { _buttonBack->setColorTransform(std::nullopt); });
}

}  // namespace ui
