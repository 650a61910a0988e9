/*
 * Places the drawing in one left-to-right pass over the readings, then tells which parts of it
 * reach into a horizontal range. layout() discards the previous result, fills the item and line
 * lists, and derives the running bounds, the width and the overall box from them. within()
 * searches those running bounds, so the indices it returns hold only until the next layout().
 */
#include "ui/CurveLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/NearSpan.h"

namespace ui {

const char* CurveLayout::nameOf(Kind kind) {
    switch (kind) {
        case Kind::Separator: return "separator";
        case Kind::DayMark: return "dayMark";
        case Kind::DayLabel: return "dayLabel";
        case Kind::TimeMark: return "timeMark";
        case Kind::TimeLabel: return "timeLabel";
        case Kind::Dot: return "dot";
    }
    return "";
}

// A line from (10, 20) to (50, 5) gives x 8.5, y 3.5, width 43 and height 18; min and abs let it
// rise or fall alike.
platform::Rect CurveLayout::Line::box() const {
    // As the stroke's drawing bounds it.
    const double half = LINE_WIDTH / 2;
    return {std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::abs(from.x - to.x) + LINE_WIDTH,
            std::abs(from.y - to.y) + LINE_WIDTH};
}

void CurveLayout::layout(const std::vector<Reading>& readings, const Measures& m) {
    _items.clear();
    _lines.clear();
    _drawingWidth = 0;
    _bounds = {};
    const auto add = [this](Kind kind, double x, double y, platform::Size size, std::string text = {}) {
        _items.push_back({kind, {x, y, size.width, size.height}, std::move(text)});
        return _items.back().box;
    };

    double x = FIRST_X;
    const std::string* day = nullptr;
    double dayLabelRight = 0, timeLabelRight = 0;
    std::optional<platform::Point> previousDot;
    for (const Reading& r : readings) {
        // Only the reading just before is compared, so readings must come grouped by day; a day
        // that returns later gets a second heading.
        if (!day || r.day != *day) {
            if (day) {
                // Clears whichever label reaches further: with the day label ending at 200 and the
                // last time label at 150, the separator stands at 210 and the new day at 230.
                x = std::max(dayLabelRight + 10, timeLabelRight + 20) + 20;
                add(Kind::Separator, x - 20, 0, m.separator);
            }
            const platform::Rect mark = add(Kind::DayMark, x, 0, m.dayMark);
            dayLabelRight = add(Kind::DayLabel, mark.right() + 10, 0, m.dayLabel(r.day), r.day).right();
            day = &r.day;
        }
        const platform::Rect mark = add(Kind::TimeMark, x, TIME_Y, m.timeMark);
        const platform::Rect label = add(Kind::TimeLabel, mark.right() + 5, TIME_Y, m.timeLabel(r.time), r.time);
        timeLabelRight = label.right();
        const double left = x + (mark.w + 5 + label.w - m.dot.width) / 2;
        add(Kind::Dot, left, r.centreY - m.dot.height / 2, m.dot);
        const platform::Point centre{left + m.dot.width / 2, r.centreY};
        if (previousDot && r.joined) _lines.push_back({*previousDot, centre});
        previousDot = centre;
        x = timeLabelRight + 20;
    }

    const std::size_t n = _items.size();
    _leftFrom.assign(n, 0);
    _rightUpTo.assign(n, 0);
    // The boxes' own edges do not rise with the index: a day's first time mark starts left of the
    // day label placed before it. A minimum taken from the back and a maximum taken from the front
    // do rise.
    for (std::size_t i = n; i-- > 0;) _leftFrom[i] = i + 1 < n ? std::min(_items[i].box.x, _leftFrom[i + 1]) : _items[i].box.x;
    for (std::size_t i = 0; i < n; ++i) {
        const double right = _items[i].box.right();
        _rightUpTo[i] = i ? std::max(right, _rightUpTo[i - 1]) : right;
        _drawingWidth = std::max(_drawingWidth, right);
        _bounds = _bounds.united(_items[i].box);
    }
    for (const Line& line : _lines) {
        const platform::Rect b = line.box();
        _drawingWidth = std::max(_drawingWidth, b.right());
        _bounds = _bounds.united(b);
    }
}

CurveLayout::Near CurveLayout::within(double from, double to) const {
    const auto reaches = [&](const platform::Rect& b) { return b.right() >= from && b.x <= to; };
    Near near;
    const auto [first, last] = ui::within(
        _items.size(), [this](std::size_t i) { return _leftFrom[i]; }, [this](std::size_t i) { return _rightUpTo[i]; },
        from, to);
    // The running bounds only narrow the span; an item inside it can still miss the range, so each
    // box is tested itself.
    for (std::size_t i = first; i < last; ++i)
        if (reaches(_items[i].box)) near.items.push_back(i);
    // Each line starts and ends right of the one before.
    const auto [a, b] = ui::within(
        _lines.size(), [this](std::size_t i) { return _lines[i].box().x; },
        [this](std::size_t i) { return _lines[i].box().right(); }, from, to);
    for (std::size_t i = a; i < b; ++i) near.lines.push_back(i);
    return near;
}

}  // namespace ui
