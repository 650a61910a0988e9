#pragma once
#include <vector>

#include "platform/Geometry.h"
#include "platform/Node.h"

namespace ui {

// The ring around the node with the keyboard focus, in the style's colour,
// width and radius (style::FOCUS_RING…). It lies on top of everything while
// the focus is shown and is out of the tree otherwise.
class FocusRing : public platform::Node {
public:
    FocusRing();
    // Draws the ring around `box` (stage units) at `scale` stage units per
    // design unit, on top of `stage`; an empty box takes the ring away.
    void place(platform::Node& stage, const platform::Rect& box, double scale);
    void takeAway();
    const char* className() const override { return "FocusRing"; }

    // The outline of a ring: the outer rounded rectangle round `box` and the
    // inner one, joined into one polygon (the band between them is filled).
    static std::vector<platform::Point> outline(const platform::Rect& box, double width, double radius, double gap);
};

}  // namespace ui
