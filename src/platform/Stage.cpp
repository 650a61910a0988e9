/*
 * Routes pointer, wheel, keyboard and input-method input into a tree of nodes rooted at the stage.
 * A press picks its target by hit test, settles the focus and remembers the target; the release
 * makes it a tap if the same node is still hit. Keys are offered to focusKey, then to the focused
 * text field, and otherwise dispatched on the stage. What is remembered between events is held
 * weakly, so the raw _focus and _pressTarget count only while the reference beside them locks.
 */
#include "platform/Stage.h"

#include <QTransform>
#include <cmath>

#include "platform/Keys.h"
#include "platform/TextField.h"
#include "platform/Wheel.h"
#include "platform/services/Clipboard.h"

namespace platform {

namespace {
// `local` is in the node's own coordinates, and each child gets it through its inverted transform:
// for a child moved by (10, 20), the point (15, 25) becomes (5, 5). Children are tried last to
// first, so the one painted on top wins.
Node* hitNode(Node* node, Point local) {
    if (!node->visible()) return nullptr;
    if (const auto& mask = node->mask()) {
        const QPointF m = mask->localTransform().inverted().map(QPointF(local.x, local.y));
        // A mask limits hits by its bounds alone, not by its shape.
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
        // The node answers for whichever child was hit. If it takes no mouse input either, null
        // lets the caller go on to the siblings behind it.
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
        // Ending before the call also lets the handler begin() a new watch without losing it here.
        cancel();
        if (handler) handler(static_cast<const PointerEvent&>(e));
    });
}

void PressWatch::cancel() {
    _move.reset();
    _up.reset();
}

// Only the ancestors' mouseChildren counts, not the node's own. A node detached from this stage
// runs out of parents and is unreachable.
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

void Stage::pointerDown(double x, double y, int clicks) {
    Node* target = hitTest({x, y});
    _pressTarget = target;
    _pressTargetRef = target->weak_from_this();
    _endedRef.reset();
    auto* field = dynamic_cast<TextField*>(target);
    setFocus(field && field->editable() ? field : nullptr);
    setKeyFocus(focusFromPress(target), false);
    _selectingRef.reset();
    // Not met by a field that isn't editable, since setFocus was given null for it.
    if (_focus == field && field) {
        const Point local = field->globalToLocal({x, y});
        // A word selection is published at once and leaves _selectingRef empty, so later moves
        // don't drag it and the release doesn't publish it again.
        if (clicks >= 2) {
            field->selectWordAt(local);
            publishSelection(*field);
        } else {
            field->pressAt(local);
            _selectingRef = field->weak_from_this();
        }
    }
    PointerEvent e(pointer::DOWN, true, x, y);
    e.setSelectsText(_selectingRef.lock() != nullptr);
    target->dispatchEvent(e);
}

void Stage::pointerMove(double x, double y) {
    if (auto selecting = std::static_pointer_cast<TextField>(_selectingRef.lock()); selecting && selecting.get() == focusedField())
        selecting->dragTo(selecting->globalToLocal({x, y}));
    PointerEvent e(pointer::MOVE, false, x, y);
    dispatchEvent(e);
}

void Stage::pointerUp(double x, double y) {
    if (auto selecting = std::static_pointer_cast<TextField>(_selectingRef.lock()); selecting && selecting.get() == focusedField())
        publishSelection(*selecting);
    _selectingRef.reset();
    // Holding `pressed` to the end keeps the target alive while the handlers of the release run.
    auto pressed = _pressTargetRef.lock();
    Node* pressTarget = pressed ? _pressTarget : nullptr;
    _pressTarget = nullptr;
    _pressTargetRef.reset();
    PointerEvent up(pointer::UP, false, x, y);
    dispatchEvent(up);
    // Those handlers may have taken the target out of the tree; the hit test below likewise sees
    // the tree as they left it.
    if (!pressTarget || !pressTarget->root() || pressTarget->root() != this) return;
    if (hitTest({x, y}) == pressTarget) {
        PointerEvent tap(pointer::TAP, true, x, y);
        pressTarget->dispatchEvent(tap);
    }
}

TextField* Stage::focusedField() const { return _focusRef.lock() ? _focus : nullptr; }

void Stage::publishSelection(TextField& field) {
    std::string selected;
    // The field is asked first, so its change is taken even when there is no clipboard.
    if (field.takeSelectionChange(selected) && _clipboard) _clipboard->setText(selected, Clipboard::Mode::Selection);
}

void Stage::middleClick(double x, double y) {
    auto* field = dynamic_cast<TextField*>(hitTest({x, y}));
    if (!field || !field->editable()) return;
    _endedRef.reset();
    setFocus(field);
    field->pressAt(field->globalToLocal({x, y}));
    // Pasting, like typing, replaces only a selection of this field: the press cleared it.
    if (_clipboard) field->handleKey(Qt::Key_Insert, "", Qt::ShiftModifier, _clipboard);
}

bool Stage::compose(const Composition& composition) {
    TextField* field = focusedField();
    if (!field) return false;
    field->compose(composition);
    return true;
}

bool Stage::caretRect(Rect& out) const {
    TextField* field = focusedField();
    if (!field) return false;
    const Rect r = field->caretRect();
    const Point a = field->localToGlobal({r.x, r.y}), b = field->localToGlobal({r.x + r.w, r.y + r.h});
    // A mirroring transform swaps the corners: mapped to x = 100 and x = 98, they still give x =
    // 98 and width 2.
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return true;
}

// Compares the focused field with the snapshot of the last call, then replaces it, so a change is
// reported once: a caret moved from x = 10 to 17 gives Update, the next call None.
Stage::InputMethodChange Stage::takeInputMethodChange() {
    auto was = _inputMethod.field.lock();
    TextField* field = focusedField();
    Rect caret;
    if (field) caretRect(caret);
    const bool same = field && was && was.get() == field && _inputMethod.serial == field->serial();
    InputMethodChange change = InputMethodChange::None;
    // Reset goes before Update: the field noted last time has lost the focus, was replaced, or had
    // its text set.
    if (_inputMethod.any && (!same || _inputMethod.textSets != field->textSets())) {
        change = InputMethodChange::Reset;
    } else if (field && (!same || _inputMethod.revision != field->revision() || _inputMethod.caret.x != caret.x || _inputMethod.caret.y != caret.y ||
                   _inputMethod.caret.h != caret.h)) {
        change = InputMethodChange::Update;
    }
    if (field) _inputMethod = {true, field->weak_from_this(), field->serial(), field->revision(), field->textSets(), caret};
    else _inputMethod = {};
    return change;
}

void Stage::wheel(double x, double y, const WheelDelta& delta) {
    WheelEvent e(x, y, delta);
    hitTest({x, y})->dispatchEvent(e);
}

bool Stage::keyDown(int key, const std::string& text, int modifiers) {
    if (focusKey(key, text, modifiers)) return true;
    auto focused = _focusRef.lock();
    if (!focused) {
        auto ended = std::dynamic_pointer_cast<TextField>(_endedRef.lock());
        const bool typing = !text.empty() || key == keys::BACKSPACE || key == keys::DELETE_KEY;
        // Typing returns to the field that gave up the focus on the previous key, provided it can
        // still be edited and reached.
        if (ended && typing && ended->editable() && reachable(*ended)) {
            setFocus(ended.get());
            focused = _focusRef.lock();
        }
    }
    // One key is all the chance it gets: after a key without text, such as an arrow, later typing
    // no longer returns to it.
    _endedRef.reset();
    if (_focus && focused) {
        TextField* field = _focus;
        if (!field->handleKey(key, text, modifiers, _clipboard)) {
            // A key the field declines costs it the focus, yet is still reported as handled.
            setFocus(nullptr);
            _endedRef = focused;
        } else {
            publishSelection(*field);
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
    // The lock matters: a new field may sit at the address of a destroyed one and must still gain
    // the focus.
    if (field == _focus && current) return;
    TextField* old = current ? _focus : nullptr;
    _focus = field;
    _focusRef = field ? field->weak_from_this() : std::weak_ptr<Node>();
    // The new focus is in place before either callback runs, and `current` keeps the old field
    // alive through its own.
    if (old) old->focusLost();
    if (field) field->focusGained();
}

void Stage::onTreeChanged() {
    const bool was = _dirty;
    _dirty = true;
    // Called only on the step from clean to dirty. The flag is set first, so a change made inside
    // the callback doesn't call it again.
    if (!was && _onChange) _onChange();
}

}  // namespace platform
