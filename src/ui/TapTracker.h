#pragma once
#include <functional>

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Stage.h"

namespace platform {
class Node;
}

namespace ui {

// The tap-versus-drag rule of every tappable row: a press darkens the row and
// travels on (so the screen may start drag scrolling); moves and the release
// are watched anywhere on the stage; the release raises the tap unless the
// pointer went more than 10 units (in the row's units) from the press point,
// measured on the display, so that scrolling the row along counts as moving.
// The tap is also the row's activation (Enter and Space while it has the focus).
class TapTracker {
public:
    static constexpr double MAX_DISTANCE = 10;

    // `highlight` is the node that darkens while pressed (default: `node`).
    TapTracker(platform::Node& node, std::function<void()> onTap, platform::Node* highlight = nullptr);
    ~TapTracker();
    TapTracker(const TapTracker&) = delete;
    TapTracker& operator=(const TapTracker&) = delete;

    // Off: presses are ignored (a text row while its field is being edited).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool pressed() const { return _watch.active(); }

    // Whether a pointer at `now` counts as moved away from `press`.
    static bool movedTooFar(platform::Point press, platform::Point now);

private:
    void onPress(platform::Event& e);

    platform::Node& _node;
    platform::Node& _highlight;
    std::function<void()> _onTap;
    bool _enabled = true;
    platform::Point _pressPoint;  // in the row's units, on the display's axes
    double _scale = 1;            // display pixels per row unit at the press
    bool _moved = false;
    platform::Subscription _down;
    platform::PressWatch _watch;
};

}  // namespace ui
