#include "ui/TapTracker.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/Stage.h"
#include "ui/Effects.h"

namespace ui {

TapTracker::TapTracker(platform::Node& node, std::function<void()> onTap, platform::Node* highlight)
    : _node(node), _highlight(highlight ? *highlight : node), _onTap(std::move(onTap)) {
    _down = _node.listen(platform::pointer::DOWN, [this](platform::Event& e) { onPress(e); });
    // Enter and Space on the focused row act as its tap.
    if (_onTap)
        _node.setActivation([this] {
            if (auto onTap = _onTap; _enabled && onTap) onTap();
        });
}

TapTracker::~TapTracker() {
    if (_onTap) _node.setActivation(nullptr);
}

bool TapTracker::movedTooFar(platform::Point press, platform::Point now) {
    return std::hypot(now.x - press.x, now.y - press.y) > MAX_DISTANCE;
}

void TapTracker::onPress(platform::Event& e) {
    if (!_enabled) return;
    const auto& p = static_cast<const platform::PointerEvent&>(e);
    // Distances count in the row's units, but measured on the display: a row
    // that scrolls along with the finger has still been dragged.
    const platform::Point origin = _node.localToGlobal({0, 0}), unit = _node.localToGlobal({1, 0});
    _scale = std::hypot(unit.x - origin.x, unit.y - origin.y);
    if (_scale <= 0) _scale = 1;
    _pressPoint = {p.stageX() / _scale, p.stageY() / _scale};
    _moved = false;
    _highlight.setColorTransform(pressHighlight());
    auto released = [this](const platform::PointerEvent&) {
        const bool tap = !_moved;
        _highlight.setColorTransform(std::nullopt);
        // The callback may rebuild the list that owns this row: call a copy, last.
        if (auto onTap = _onTap; tap && onTap) onTap();
    };
    _watch.begin(
        *_node.root(),
        [this](const platform::PointerEvent& m) {
            if (movedTooFar(_pressPoint, {m.stageX() / _scale, m.stageY() / _scale})) _moved = true;
        },
        released);
}

}  // namespace ui
