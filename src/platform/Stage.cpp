#include "platform/Stage.h"

#include <QTransform>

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
    auto* field = dynamic_cast<TextField*>(target);
    setFocus(field && field->editable() ? field : nullptr);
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

bool Stage::keyDown(int key, const std::string& text) {
    auto focused = _focusRef.lock();
    if (_focus && focused) {
        if (!_focus->handleKey(key, text)) setFocus(nullptr);
        return true;  // keys typed into a field go nowhere else
    }
    KeyEvent e(key, text);
    dispatchEvent(e);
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
