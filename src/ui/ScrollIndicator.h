#pragma once
#include "platform/Event.h"
#include "platform/Node.h"

namespace platform {
class Ticker;
}

namespace ui {

// The thumb's arithmetic, free of display nodes.
namespace scroll_indicator {

constexpr double WIDTH = 6;
constexpr double MIN_LENGTH = 40;
constexpr double ALPHA = 0.45;
constexpr int HOLD_TICKS = 24;  // at full strength after the last move
constexpr int FADE_TICKS = 12;  // then fading to nothing

struct Thumb {
    double top = 0, length = 0;
};
// The thumb on a track `track` long for a view `view` long whose top lies
// `offset` into a content `content` long (0: at its top). Past either end the
// thumb shortens by the overshoot (down to MIN_LENGTH) and keeps to that end.
Thumb thumb(double track, double view, double content, double offset);
// The strength `ticks` frames after the last move: 1 while held, then falling
// evenly to 0.
double alphaAfter(int ticks);

}  // namespace scroll_indicator

// A thin bar at the side of a list or page that shows where the view lies
// while it moves. It is in its parent only then: shown by a move, it fades
// as the view comes to rest, or after it, and leaves its parent, so still
// frames never show it.
class ScrollIndicator : public platform::Node {
public:
    ScrollIndicator();
    ~ScrollIndicator() override;

    // One move: the bar at `x` on a track from `trackTop` (the parent's units),
    // at full strength; a fade under way stops.
    void moved(double x, double trackTop, double track, double view, double content, double offset);
    // The strength while the view eases to rest (1 full, 0 none).
    void setStrength(double strength);
    // The moves have stopped: held a moment, faded, then out of its parent.
    void linger();
    // Out of sight and out of its parent at once.
    void dismiss();
    bool lingering() const { return _tick.active(); }
    const scroll_indicator::Thumb& thumb() const { return _thumb; }

    const char* className() const override { return "ScrollIndicator"; }

private:
    void step();

    platform::Ticker& _ticker;
    platform::Subscription _tick;
    scroll_indicator::Thumb _thumb;
    double _track = 0;
    int _still = 0;
};

}  // namespace ui
