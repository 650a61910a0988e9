#include "ui/ColumnIndex.h"

#include <algorithm>

#include "ui/NearSpan.h"

namespace ui {

void ColumnIndex::clear() {
    // The memory goes too: a list left keeps nothing of its length (`= {}`
    // would assign an empty list and keep the capacity).
    _heights = std::vector<double>();
    _gaps = std::vector<double>();
    _tops = std::vector<double>();
}

void ColumnIndex::push(double height, double gapAfter) {
    const std::size_t n = size();
    _tops.push_back(n ? _tops[n - 1] + (_heights[n - 1] + _gaps[n - 1]) : 0);
    _heights.push_back(height);
    _gaps.push_back(gapAfter);
}

void ColumnIndex::setHeight(std::size_t i, double height) {
    if (_heights[i] == height) return;
    _heights[i] = height;
    restack(i + 1);
}

void ColumnIndex::restack(std::size_t from) {
    for (std::size_t i = std::max<std::size_t>(from, 1); i < size(); ++i)
        _tops[i] = _tops[i - 1] + (_heights[i - 1] + _gaps[i - 1]);
}

double ColumnIndex::extent() const { return size() ? bottom(size() - 1) : 0; }

std::pair<std::size_t, std::size_t> ColumnIndex::within(double from, double to) const {
    return ui::within(size(), [this](std::size_t i) { return top(i); }, [this](std::size_t i) { return bottom(i); },
                      from, to);
}

}  // namespace ui
