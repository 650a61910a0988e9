/*
 * Plain value types in double coordinates, y growing downwards, with the box arithmetic in Rect.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
    double x = 0, y = 0;
};

struct Size {
    double width = 0, height = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // Right and bottom edges lie outside, so adjoining boxes never share a point.
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Rect united(const Rect& o) const {
        // An empty side is ignored, so a default Rect can start a running union.
        if (empty()) return o;
        if (o.empty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

}  // namespace platform
