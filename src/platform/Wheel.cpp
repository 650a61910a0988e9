/*
 * Converts a wheel turn into a distance in a node's own units.
 */
#include "platform/Wheel.h"

#include <cmath>

namespace platform {

namespace {
// A stage vector in the node's units (the translation left out).
Point mapVector(const Node& node, Point v) {
    // Mapping the origin as well and subtracting it cancels the translation.
    const Point o = node.globalToLocal({0, 0});
    const Point p = node.globalToLocal(v);
    return {p.x - o.x, p.y - o.y};
}
}  // namespace

Point WheelEvent::distance(const Node& node, double unitsPerNotch) const {
    if (_delta.precise()) return mapVector(node, _delta.pixels);
    const Point n = _delta.notches;
    const double length = std::hypot(n.x, n.y);
    if (length == 0) return {0, 0};
    const Point turned = mapVector(node, n);
    const double mapped = std::hypot(turned.x, turned.y);
    if (mapped == 0) return {0, 0};
    // Rescales to the notch length: 2 notches at 60 that map to length 1 give k = 120.
    const double k = length * unitsPerNotch / mapped;
    return {turned.x * k, turned.y * k};
}

}  // namespace platform
