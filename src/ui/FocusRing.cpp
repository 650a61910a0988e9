/*
 * Builds the focus ring as one closed polygon and keeps its node the last child of the stage. The
 * outline joins an outer and an inner rounded rectangle of opposite winding, so the fill covers
 * just the band between them. Placing it again redraws it from scratch.
 */
#include "ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/Style.h"

namespace ui {

namespace {

// A rounded rectangle's corners, clockwise from the top left, as points.
void roundedRect(const platform::Rect& r, double radius, bool clockwise, std::vector<platform::Point>& out) {
    constexpr int STEPS = 8;
    // A radius over half the shorter side would make the corners overlap: a 40 by 20 box gets at
    // most 10.
    radius = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
    const platform::Point centres[4] = {{r.x + radius, r.y + radius},
                                        {r.right() - radius, r.y + radius},
                                        {r.right() - radius, r.bottom() - radius},
                                        {r.x + radius, r.bottom() - radius}};
    std::vector<platform::Point> pts;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= STEPS; ++i) {
            // With y pointing down, corner 0 runs from pi at its left edge to 1.5 pi at its top
            // edge, and each next corner starts a quarter turn on.
            const double a = std::numbers::pi * (1 + c * 0.5 + 0.5 * i / STEPS);
            pts.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
        }
    if (!clockwise) std::reverse(pts.begin(), pts.end());
    out.insert(out.end(), pts.begin(), pts.end());
}

}  // namespace

FocusRing::FocusRing() {
    setName("focusRing");
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::vector<platform::Point> FocusRing::outline(const platform::Rect& box, double width, double radius, double gap) {
    const platform::Rect inner{box.x - gap, box.y - gap, box.w + 2 * gap, box.h + 2 * gap};
    const platform::Rect outer{inner.x - width, inner.y - width, inner.w + 2 * width, inner.h + 2 * width};
    std::vector<platform::Point> pts;
    // Adding the width to the radius gives both rectangles the same corner centres, so the band
    // stays equally wide round the bends.
    roundedRect(outer, radius + width, true, pts);
    pts.push_back(pts.front());
    std::vector<platform::Point> in;
    roundedRect(inner, radius, false, in);
    in.push_back(in.front());  // the seam back to the outer start encloses nothing
    pts.insert(pts.end(), in.begin(), in.end());
    return pts;
}

void FocusRing::place(platform::Node& stage, const platform::Rect& box, double scale) {
    if (box.empty()) return takeAway();
    auto& g = graphics();
    g.clear();
    g.fillPolygon(outline(box, style::FOCUS_RING_WIDTH * scale, style::FOCUS_RING_RADIUS * scale,
                          style::FOCUS_RING_GAP * scale),
                  platform::Fill::solid(style::FOCUS_RING, style::FOCUS_RING_ALPHA));
    // Adding again is skipped while the ring is already on top; otherwise nodes added to the stage
    // later would cover it.
    if (parent() != &stage || stage.childIndex(this) != stage.numChildren() - 1) stage.addChild(shared_from_this());
}

void FocusRing::takeAway() {
    if (parent()) removeFromParent();
}

}  // namespace ui
