#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace ui {

// Of `count` items whose starts and ends both rise with the index, the range
// [first, last) of those that reach into [from, to] (touching counts).
template <class Start, class End>
std::pair<std::size_t, std::size_t> within(std::size_t count, Start start, End end, double from, double to) {
    // The first index for which pred no longer holds (pred holds for a prefix).
    const auto below = [&](auto pred) {
        std::size_t lo = 0, hi = count;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (pred(mid)) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    };
    const std::size_t first = below([&](std::size_t i) { return end(i) < from; });
    const std::size_t last = below([&](std::size_t i) { return start(i) <= to; });
    return {first, std::max(first, last)};
}

// The stretch of a long column or drawing whose items exist as nodes: AHEAD
// views beyond either edge of the view, taken anew only once the view has come
// within NEAR views of one of its ends, so that items are built and released a
// view at a time rather than one by one.
class NearSpan {
public:
    static constexpr double AHEAD = 1.5, NEAR = 0.5;

    // Whether the view [from, from + length] calls for a new stretch; if so, takes it.
    bool follow(double from, double length) {
        const double to = from + length, margin = NEAR * length;
        if (_span && from - margin >= _span->first && to + margin <= _span->second) return false;
        _span = {from - AHEAD * length, to + AHEAD * length};
        return true;
    }
    // The next view takes a new stretch whatever it is.
    void reset() { _span.reset(); }

    // The stretch taken last; [0, 0] before any.
    double from() const { return _span ? _span->first : 0; }
    double to() const { return _span ? _span->second : 0; }

private:
    std::optional<std::pair<double, double>> _span;
};

}  // namespace ui
