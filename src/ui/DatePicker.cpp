#include "ui/DatePicker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"
#include "platform/services/Services.h"
#include "ui/BitmapButton.h"
#include "ui/Label.h"
#include "ui/PillButton.h"
#include "domain/RecordDate.h"
#include "ui/Style.h"

namespace ui {

namespace {

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Index of the selection row among the window's rows.
constexpr int SELECTED_ROW = 2;

}  // namespace

DatePicker::DatePicker() : _ticker(&App::ticker()) {
    setName("DatePicker");
    const platform::NodePtr skin = App::assets().skin("DatePicker");
    const std::vector<platform::NodePtr> parts = skin->children();
    skin->removeChildren();
    std::map<std::string, platform::NodePtr> named;
    for (size_t i = 1; i < parts.size(); ++i) named[parts[i]->name()] = parts[i];
    auto part = [&](const std::string& name) {
        auto it = named.find(name);
        if (it != named.end()) return it->second;
        App::log("DatePicker skin has no " + name);
        auto empty = std::make_shared<platform::Node>();
        empty->setName(name);
        return empty;
    };

    // The skin's base picture is the picker's own background: a press there cancels.
    _background = parts.empty() ? std::make_shared<platform::Node>() : parts[0];
    _background->setName("background");
    addChild(_background);

    // The wheels lie in one layer clipped to their window.
    _window = std::make_shared<platform::Node>();
    _window->setName("wheels");
    _window->setMask(part("msk"));
    addChild(_window);

    const int year = platform::Clock::toLocal(App::services().clock->nowMs()).year;
    _lastYear = std::max(FIRST_YEAR, year + YEARS_AHEAD);
    for (int w = DAYS; w <= MINUTES; ++w) {
        auto node = part(WHEEL_NAMES[w]);
        // The skin marks the wheel's column; its picture is a transparent place holder.
        if (auto bitmapNode = std::dynamic_pointer_cast<platform::BitmapNode>(node)) bitmapNode->setBitmap(nullptr);
        _wheels[w].node = node;
        // A wheel takes the focus; Up and Down turn it a row.
        node->setFocusable(true);
        node->setFocusRole(platform::FocusRole::Wheel);
        node->setActivation([] {});
        node->setFocusKeys([this, w](int key, int) {
            if (key != platform::keys::UP && key != platform::keys::DOWN) return false;
            finishSettling();
            placeWheel(static_cast<Wheel>(w), selectedIndex(static_cast<Wheel>(w)) + (key == platform::keys::DOWN ? 1 : -1));
            return true;
        });
        // Assistive technology reads the row shown and turns the wheel as the arrows do.
        static constexpr std::array<const char*, 5> SPOKEN = {"Tag", "Monat", "Jahr", "Stunde", "Minute"};
        node->setAccessName(SPOKEN[w]);
        node->setAccessValue(
            [this, w] {
                const auto& entries = _wheels[w].entries;
                const int i = selectedIndex(static_cast<Wheel>(w));
                return i >= 0 && i < static_cast<int>(entries.size()) ? entries[i] : std::string();
            },
            [this, w](int step) {
                finishSettling();
                placeWheel(static_cast<Wheel>(w), selectedIndex(static_cast<Wheel>(w)) + step);
            });
        _window->addChild(node);
    }
    std::vector<std::string> days, months, years, hours, minutes;
    for (int d = 1; d <= 31; ++d) days.push_back(std::to_string(d) + ".");
    for (int m = 1; m <= 12; ++m) months.push_back(RecordDate::monthAbbreviation(m));
    for (int y = FIRST_YEAR; y <= _lastYear; ++y) years.push_back(std::to_string(y));
    for (int h = 0; h < 24; ++h) hours.push_back(twoDigits(h));
    for (int m = 0; m < 60; m += 5) minutes.push_back(twoDigits(m));
    buildWheel(DAYS, days, true, 0, 90, 102);
    buildWheel(MONTHS, months, false, 25, 150, 163);
    buildWheel(YEARS, years, true, 10, 115, 139);
    buildWheel(HOURS, hours, true, 0, 72, 88);
    buildWheel(MINUTES, minutes, true, 0, 72, 88);

    // The selection band lies over the wheels and lets presses through to them.
    auto highlight = part("highlight");
    highlight->setMouseEnabled(false);
    highlight->setMouseChildren(false);
    addChild(highlight);

    // Raw listeners: they are on itself and its own children, which go with it.
    connectButton(part("btnDone"), DatePickerEvent::DATE_SELECTED, true);
    connectButton(part("btnMorning"), DatePickerEvent::MORNING_SELECTED, false);
    connectButton(part("btnNoon"), DatePickerEvent::NOON_SELECTED, false);
    connectButton(part("btnEvening"), DatePickerEvent::EVENING_SELECTED, false);
    connectButton(part("btnNight"), DatePickerEvent::NIGHT_SELECTED, false);

    // Wheels and buttons keep their presses; whatever arrives here was a press
    // on the background.
    addEventListener(platform::pointer::DOWN, [this](platform::Event& e) {
        if (e.target() != _background.get() && e.target() != this) return;
        // The owner removes the picker at once; the press must not go on to
        // start drag scrolling underneath.
        e.stopPropagation();
        dispatchEvent(DatePickerEvent(DatePickerEvent::CANCEL));
    });

    // The keyboard stays on the sheet while it is open.
    setFocusScope(true);
    fitViewport(WINDOW_BOTTOM);

    setDate(QDateTime::fromMSecsSinceEpoch(App::services().clock->nowMs()));
}

void DatePicker::fitViewport(double height) {
    constexpr double BAND_WIDTH = 300, BAND_HEIGHT = 60, MOST_BAND = 180;
    if (!_cancel) {
        _cancel = std::make_shared<ui::PillButton>(CANCEL_CAPTION, BAND_WIDTH, BAND_HEIGHT);
        _cancel->setName("btnCancel");
        // Raw listeners: they are on its own children, which go with it.
        _cancel->addEventListener(platform::pointer::TAP,
                                  [this](platform::Event&) { dispatchEvent(DatePickerEvent(DatePickerEvent::CANCEL)); });
        addChild(_cancel);
    }
    setY(std::min(0.0, height - WINDOW_BOTTOM - LEAST_BAND));
    const double band = std::max(height - WINDOW_BOTTOM, LEAST_BAND);
    // In the band's middle, but never far from the wheels.
    _cancel->setPosition(std::round((640 - BAND_WIDTH) / 2),
                         WINDOW_BOTTOM + std::round((std::min(band, MOST_BAND) - BAND_HEIGHT) / 2));
}

DatePicker::~DatePicker() = default;

void DatePicker::connectButton(const platform::NodePtr& skinPart, const char* eventType, bool readDate) {
    // The skin's picture becomes a button: it darkens while pressed and keeps the press.
    auto picture = std::dynamic_pointer_cast<platform::BitmapNode>(skinPart);
    auto button = std::make_shared<ui::BitmapButton>(picture ? picture->bitmap() : nullptr);
    button->setName(skinPart->name());
    button->setPosition(skinPart->x(), skinPart->y());
    // Raw listener: the button is its own child.
    button->addEventListener(platform::pointer::TAP, [this, eventType, readDate](platform::Event&) {
        if (readDate) date();
        dispatchEvent(DatePickerEvent(eventType));
    });
    addChild(button);
}

void DatePicker::buildWheel(Wheel w, const std::vector<std::string>& entries, bool alignRight, double textX,
                            double textWidth, double stripWidth) {
    auto& state = _wheels[w];
    state.count = static_cast<int>(entries.size());
    state.entries = entries;
    platform::Node& node = *state.node;
    node.removeChildren();
    // A transparent strip behind the texts, so that a press anywhere in the
    // column grabs the wheel. It reaches two rows beyond either end: the
    // window shows up to two empty rows above the first entry or below the last.
    const platform::NodePtr strip = App::assets().skin("Dummy");
    const platform::Rect natural = strip->localBounds();
    strip->setScaleXY(stripWidth / natural.w, (state.count + 2 * SELECTED_ROW) * ITEM_HEIGHT / natural.h);
    strip->setY(-SELECTED_ROW * ITEM_HEIGHT);
    node.addChild(strip);
    for (int k = 0; k < state.count; ++k) {
        auto label = std::make_shared<ui::Label>(style::neutral(46).color(style::BLACK));
        label->setAutoSize(false);
        label->setAlign(alignRight ? platform::TextAlign::Right : platform::TextAlign::Left);
        label->setText(entries[k]);
        label->setWidth(textWidth);
        label->setHeight(label->textHeight() + 2 * platform::TextField::GUTTER);
        label->setPosition(textX, k * ITEM_HEIGHT + (ITEM_HEIGHT - label->textHeight()) * 0.5);
        node.addChild(label);
    }
    // The texts of a wheel change only when it is built: keep them as one picture.
    node.setCacheAsBitmap(true);
    // Raw listener: the wheel is its own child.
    node.addEventListener(platform::pointer::DOWN, [this, w](platform::Event& e) {
        e.stopPropagation();
        press(w, e);
    });
}

int DatePicker::indexAt(double top) {
    const long r = std::lround((top - SCROLL_Y) / ITEM_HEIGHT);
    return static_cast<int>(std::abs(r - SELECTED_ROW));
}

double DatePicker::topFor(int index) { return SCROLL_Y - ITEM_HEIGHT * (index - SELECTED_ROW); }

QDateTime DatePicker::dateFor(int dayIndex, int monthIndex, int year, int hour, int minuteIndex) {
    // Calendar arithmetic: 31 June is 1 July.
    const QDate day = QDate(year, monthIndex + 1, 1).addDays(dayIndex);
    return QDateTime(day, QTime(hour, minuteIndex * 5, 0, 0));
}

double DatePicker::clampTop(Wheel w, double top) const {
    const double lowest = SCROLL_Y - (_wheels[w].count - 3) * ITEM_HEIGHT;  // last entry selected
    const double highest = SCROLL_Y + SELECTED_ROW * ITEM_HEIGHT;            // first entry selected
    return std::clamp(top, lowest, highest);
}

void DatePicker::placeWheel(Wheel w, int index) {
    _wheels[w].node->setY(clampTop(w, topFor(std::clamp(index, 0, _wheels[w].count - 1))));
}

void DatePicker::setDate(const QDateTime& date) {
    finishSettling();
    _date = date;
    const QDate d = date.date();
    const QTime t = date.time();
    placeWheel(DAYS, d.day() - 1);
    placeWheel(MONTHS, d.month() - 1);
    // A year beyond the wheel shows its nearest year.
    placeWheel(YEARS, std::clamp(d.year(), FIRST_YEAR, _lastYear) - FIRST_YEAR);
    placeWheel(HOURS, t.hour());
    placeWheel(MINUTES, t.minute() / 5);
}

QDateTime DatePicker::date() {
    _date = dateFor(selectedIndex(DAYS), selectedIndex(MONTHS), FIRST_YEAR + selectedIndex(YEARS),
                    selectedIndex(HOURS), selectedIndex(MINUTES));
    return _date;
}

void DatePicker::press(Wheel w, platform::Event& e) {
    // A wheel still settling when another is grabbed goes straight to its row.
    if (_moving != w) finishSettling();
    else _settleTick.reset();
    _moving = w;
    _lastY = static_cast<const platform::PointerEvent&>(e).localPoint(*this).y;
    _watch.begin(
        *root(), [this](const platform::PointerEvent& ev) { drag(ev); }, [this](const platform::PointerEvent&) { release(); });
}

void DatePicker::drag(const platform::PointerEvent& e) {
    if (_moving < 0) return;
    const double y = e.localPoint(*this).y;
    const double step = y - _lastY;
    _lastY = y;
    auto& node = *_wheels[_moving].node;
    node.setY(clampTop(static_cast<Wheel>(_moving), node.y() + step));
}

void DatePicker::release() {
    if (_moving >= 0 && !_settleTick) _settleTick = _ticker->start([this] { settleStep(); });
}

void DatePicker::settleStep() {
    if (_moving < 0) return finishSettling();
    auto& node = *_wheels[_moving].node;
    const double target = SCROLL_Y + ITEM_HEIGHT * std::lround((node.y() - SCROLL_Y) / ITEM_HEIGHT);
    const double step = (target - node.y()) * 0.5;
    node.setY(clampTop(static_cast<Wheel>(_moving), node.y() + step));
    if (std::abs(step) < 1) _settleTick.reset();
}

void DatePicker::finishSettling() {
    if (!_settleTick) return;
    _settleTick.reset();
    if (_moving >= 0) placeWheel(static_cast<Wheel>(_moving), selectedIndex(static_cast<Wheel>(_moving)));
}


}  // namespace ui
