#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace ui {

// Where the items of a column stacked downwards stand: each item's top is the
// one before's top plus its height and the gap after it. Pure arithmetic, so a
// column can place, range and size items that are not built. Heights and gaps
// are not negative, so tops and bottoms both rise with the index.
class ColumnIndex {
public:
    void clear();
    void push(double height, double gapAfter);
    // Changes one item's height; the tops below follow.
    void setHeight(std::size_t i, double height);
    // For many changes at once: heights set without moving the tops, then one
    // restack from the first item whose top follows a changed height.
    void setHeightOnly(std::size_t i, double height) { _heights[i] = height; }
    void restackFrom(std::size_t i) { restack(i); }

    std::size_t size() const { return _heights.size(); }
    double top(std::size_t i) const { return _tops[i]; }
    double height(std::size_t i) const { return _heights[i]; }
    double bottom(std::size_t i) const { return _tops[i] + _heights[i]; }
    // The last item's bottom; 0 for none.
    double extent() const;

    // The items [first, last) that reach into [from, to] (touching counts).
    std::pair<std::size_t, std::size_t> within(double from, double to) const;

private:
    void restack(std::size_t from);

    std::vector<double> _heights, _gaps, _tops;
};

}  // namespace ui
