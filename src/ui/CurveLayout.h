#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace ui {

// Where the items of the fever curve's drawing stand, worked out for every
// reading as plain data, so that only the items near the window need to exist
// as nodes. Left to right: per day a day mark and its label (after a separator
// but for the first day), per reading a time mark, its time label and its dot,
// centred under both; a line joins each dot to the one before when the
// reading says so. In the drawing's order every line lies beneath every other
// item, the latest line first; the other items lie in the order placed.
class CurveLayout {
public:
    static constexpr double FIRST_X = 20;
    static constexpr double TIME_Y = 55;
    static constexpr double LINE_WIDTH = 3;

    enum class Kind : std::uint8_t { Separator, DayMark, DayLabel, TimeMark, TimeLabel, Dot };
    // The name of an item's node ("separator", "dayMark", ...), and of a line's.
    static const char* nameOf(Kind kind);
    static constexpr const char* LINE_NAME = "line";

    struct Reading {
        std::string day;   // the day heading
        std::string time;  // the time text
        double centreY;    // of its dot
        bool joined;       // its dot to the previous reading's by a line
    };
    // The sizes of the pictures, and of labels by their text.
    struct Measures {
        platform::Size separator, dayMark, timeMark, dot;
        std::function<platform::Size(const std::string&)> dayLabel, timeLabel;
    };
    // A mark, label or dot, by its bounds in the drawing's units.
    struct Item {
        Kind kind;
        platform::Rect box;
        std::string text;  // a label's
    };
    struct Line {
        platform::Point from, to;
        // The bounds of the line's stroke.
        platform::Rect box() const;
    };

    void layout(const std::vector<Reading>& readings, const Measures& measures);

    // The items other than lines, in the order placed.
    const std::vector<Item>& items() const { return _items; }
    // The lines, left to right.
    const std::vector<Line>& lines() const { return _lines; }
    // The right end of the rightmost item; 0 for none.
    double drawingWidth() const { return _drawingWidth; }
    // The bounds of every item.
    const platform::Rect& bounds() const { return _bounds; }

    // The items and lines whose bounds reach into [from, to] along x (touching
    // counts), as indices into items() and lines(), each rising.
    struct Near {
        std::vector<std::size_t> items, lines;
    };
    Near within(double from, double to) const;

private:
    std::vector<Item> _items;
    std::vector<Line> _lines;
    // Running bounds of the items along x, both rising with the index: the
    // least left of an item and those after it, the largest right of it and those before.
    std::vector<double> _leftFrom, _rightUpTo;
    double _drawingWidth = 0;
    platform::Rect _bounds;
};

}  // namespace ui
