#pragma once
#include "platform/Stage.h"

namespace platform {

// How far a wheel scroll goes, told the way a finger would move the content:
// positive y moves it down (the wheel turned away from the user, the content's
// top comes into view), positive x moves it right. A mouse wheel gives notches
// (one click is 1, fine wheels give fractions); a touchpad gives stage pixels,
// which then count instead of the notches.
struct WheelDelta {
    Point notches;
    Point pixels;
    bool precise() const { return pixels.x != 0 || pixels.y != 0; }
};

// A wheel scroll at a stage point: to the node under the pointer, bubbling.
// The node that scrolls stops it; what nothing scrolls reaches the stage.
class WheelEvent : public PointerEvent {
public:
    static constexpr const char* WHEEL = "wheel";
    // How far one notch moves what it scrolls, in the scrolling node's units.
    static constexpr double NOTCH = 60;

    WheelEvent(double stageX, double stageY, WheelDelta delta)
        : PointerEvent(WHEEL, true, stageX, stageY), _delta(delta) {}
    const WheelDelta& delta() const { return _delta; }

    // The distance a finger would drag in the node's units: pixels mapped
    // through the node's transform; notches `unitsPerNotch` each, turned with
    // the node but not scaled by it.
    Point distance(const Node& node, double unitsPerNotch = NOTCH) const;

private:
    WheelDelta _delta;
};

}  // namespace platform
