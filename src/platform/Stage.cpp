#include "platform/Stage.h"

#include <QTransform>

#include "platform/Keys.h"
#include "platform/TextField.h"

namespace platform {

namespace {
Node* hitNode(Node* node, Point local) {
    if (!node->visible()) return nullptr;
    if (const auto& mask = node->mask()) {
        const QPointF m = mask->localTransform().inverted().map(QPointF(local.x, local.y));
        if (!mask->localBounds().contains({m.x(), m.y()})) return nullptr;
    }
    const auto& children = node->children();
    Node* hitChild = nullptr;
    for (auto it = children.rbegin(); it != children.rend() && !hitChild; ++it) {
        Node* child = it->get();
        const QPointF p = child->localTransform().inverted().map(QPointF(local.x, local.y));
        hitChild = hitNode(child, {p.x(), p.y()});
        if (!hitChild && !node->mouseChildren() && child->visible()) {
            // With mouseChildren off the subtree counts as the node's own area.
            const Rect b = child->localBounds();
            if (b.contains({p.x(), p.y()})) hitChild = child;
        }
    }
    if (hitChild) {
        if (node->mouseChildren()) return hitChild;
        return node->mouseEnabled() ? node : nullptr;
    }
    if (node->mouseEnabled() && node->hitTestContent(local)) return node;
    return nullptr;
}
}  // namespace

void PressWatch::begin(Node& stage, Handler onMove, Handler onRelease) {
    cancel();
    if (onMove)
        _move = stage.listen(pointer::MOVE, [onMove = std::move(onMove)](Event& e) {
            onMove(static_cast<const PointerEvent&>(e));
        });
    _up = stage.listen(pointer::UP, [this, onRelease = std::move(onRelease)](Event& e) {
        // The handler may destroy the watch's owner: keep what it needs, end first.
        auto handler = onRelease;
        cancel();
        if (handler) handler(static_cast<const PointerEvent&>(e));
    });
}

void PressWatch::cancel() {
    _move.reset();
    _up.reset();
}

bool Stage::reachable(const Node& node) const {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->visible()) return false;
        if (n != &node && !n->mouseChildren()) return false;
        if (n == this) return true;
    }
    return false;
}

Stage::Stage(double width, double height) : _width(width), _height(height) {}

void Stage::setStageSize(double width, double height) {
    _width = width;
    _height = height;
    contentChanged();
}

Node* Stage::hitTest(Point stagePoint) {
    Node* hit = hitNode(this, stagePoint);
    return hit ? hit : this;
}

void Stage::pointerDown(double x, double y) {
    Node* target = hitTest({x, y});
    _pressTarget = target;
    _pressTargetRef = target->weak_from_this();
    _endedRef.reset();
    auto* field = dynamic_cast<TextField*>(target);
    setFocus(field && field->editable() ? field : nullptr);
    setKeyFocus(focusFromPress(target), false);
    PointerEvent e(pointer::DOWN, true, x, y);
    target->dispatchEvent(e);
}

void Stage::pointerMove(double x, double y) {
    PointerEvent e(pointer::MOVE, false, x, y);
    dispatchEvent(e);
}

void Stage::pointerUp(double x, double y) {
    auto pressed = _pressTargetRef.lock();
    Node* pressTarget = pressed ? _pressTarget : nullptr;
    _pressTarget = nullptr;
    _pressTargetRef.reset();
    PointerEvent up(pointer::UP, false, x, y);
    dispatchEvent(up);
    if (!pressTarget || !pressTarget->root() || pressTarget->root() != this) return;
    if (hitTest({x, y}) == pressTarget) {
        PointerEvent tap(pointer::TAP, true, x, y);
        pressTarget->dispatchEvent(tap);
    }
}

bool Stage::keyDown(int key, const std::string& text, int modifiers) {
    if (focusKey(key, text, modifiers)) return true;
    auto focused = _focusRef.lock();
    if (!focused) {
        auto ended = std::dynamic_pointer_cast<TextField>(_endedRef.lock());
        const bool typing = !text.empty() || key == keys::BACKSPACE || key == keys::DELETE_KEY;
        if (ended && typing && ended->editable() && reachable(*ended)) {
            setFocus(ended.get());
            focused = _focusRef.lock();
        }
    }
    _endedRef.reset();
    if (_focus && focused) {
        if (!_focus->handleKey(key, text)) {
            setFocus(nullptr);
            _endedRef = focused;
        }
        return true;  // keys typed into a field go nowhere else
    }
    KeyEvent e(key, text, modifiers);
    dispatchEvent(e);
    focusSettled();
    return e.defaultPrevented();
}

void Stage::setFocus(TextField* field) {
    auto current = _focusRef.lock();
    if (field == _focus && current) return;
    TextField* old = current ? _focus : nullptr;
    _focus = field;
    _focusRef = field ? field->weak_from_this() : std::weak_ptr<Node>();
    if (old) old->focusLost();
    if (field) field->focusGained();
}

void Stage::onTreeChanged() {
    const bool was = _dirty;
    _dirty = true;
    if (!was && _onChange) _onChange();
}

}  // namespace platform
