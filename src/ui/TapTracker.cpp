#include "ui/TapTracker.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/Stage.h"
#include "ui/Effects.h"

namespace ui {

TapTracker::TapTracker(platform::Node& node, std::function<void()> onTap, platform::Node* highlight)
    : _node(node), _highlight(highlight ? *highlight : node), _onTap(std::move(onTap)) {
    _down = _node.addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { onPress(e); });
}

TapTracker::~TapTracker() {
    stopWatching();
    _node.removeEventListener(_down);
}

bool TapTracker::movedTooFar(platform::Point press, platform::Point now) {
    return std::hypot(now.x - press.x, now.y - press.y) > MAX_DISTANCE;
}

void TapTracker::onPress(platform::Event& e) {
    if (!_enabled) return;
    stopWatching();
    const auto& p = static_cast<const platform::PointerEvent&>(e);
    // Distances count in the row's units, but measured on the display: a row
    // that scrolls along with the finger has still been dragged.
    const platform::Point origin = _node.localToGlobal({0, 0}), unit = _node.localToGlobal({1, 0});
    _scale = std::hypot(unit.x - origin.x, unit.y - origin.y);
    if (_scale <= 0) _scale = 1;
    _pressPoint = {p.stageX() / _scale, p.stageY() / _scale};
    _moved = false;
    _highlight.setColorTransform(pressHighlight());
    _stage = _node.root();
    _move = _stage->addEventListener(platform::pointer::MOVE, [this](platform::Event& ev) {
        const auto& m = static_cast<const platform::PointerEvent&>(ev);
        if (movedTooFar(_pressPoint, {m.stageX() / _scale, m.stageY() / _scale})) _moved = true;
    });
    _up = _stage->addEventListener(platform::pointer::UP, [this](platform::Event&) {
        const bool tap = !_moved;
        _highlight.setColorTransform(std::nullopt);
        stopWatching();
        // The callback may rebuild the list that owns this row: call a copy, last.
        if (auto onTap = _onTap; tap && onTap) onTap();
    });
}

void TapTracker::stopWatching() {
    if (_stage) {
        _stage->removeEventListener(_move);
        _stage->removeEventListener(_up);
    }
    _stage = nullptr;
    _move = _up = 0;
}

}  // namespace ui
