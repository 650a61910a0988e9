// The keyboard focus of the stage: which nodes take it, in what order, and
// how keys reach them.
#include <QTransform>
#include <algorithm>

#include "platform/Focus.h"
#include "platform/FocusOrder.h"
#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace platform {

namespace {

bool isTab(int key) { return key == keys::TAB || key == keys::BACKTAB; }

// Null and other kinds of node give false, so a true result is what permits the static_cast to
// TextField in activate() and focusKey().
bool editableField(const Node* node) {
    const auto* field = dynamic_cast<const TextField*>(node);
    return field && field->editable();
}

bool takesFocus(const Node& node) { return node.mouseEnabled() && (node.focusable() || editableField(&node)); }

// A key that types into a field: a printable text, Backspace or Delete, no shortcut.
bool typing(int key, const std::string& text, int modifiers) {
    if (modifiers & (keys::CTRL | keys::ALT | keys::META)) return false;
    if (key == keys::BACKSPACE || key == keys::DELETE_KEY) return true;
    // The cast matters where char is signed: 0xC3, the first UTF-8 byte of é, would be negative
    // there and be taken for a control character.
    return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F;
}

Rect intersected(const Rect& a, const Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    if (r <= l || btm <= t) return {};
    return {l, t, r - l, btm - t};
}

// The topmost focus scope among the nodes reachable below `node`, in paint order.
void findScope(const Node& node, const Node*& scope) {
    if (!node.mouseChildren()) return;
    for (const auto& c : node.children()) {
        if (!c->visible()) continue;
        // The walk goes on after a match, so the last scope met wins: a later sibling over an
        // earlier one, an inner scope over the one around it.
        if (c->focusScope()) scope = c.get();
        findScope(*c, scope);
    }
}

void collect(const Node& node, std::vector<Node*>& out) {
    if (!node.mouseChildren()) return;
    for (const auto& c : node.children()) {
        if (!c->visible()) continue;
        if (takesFocus(*c)) out.push_back(c.get());
        collect(*c, out);
    }
}

}  // namespace

Node* Stage::keyFocus() const {
    auto node = _keyFocusRef.lock();
    return node && node->root() == this ? node.get() : nullptr;
}

Node* Stage::readingStart() const {
    auto node = _readingStartRef.lock();
    return node && reachable(*node) ? node.get() : nullptr;
}

void Stage::setKeyFocus(Node* node, bool shown) {
    // keyFocus() is null also for a node that lives but has left the stage; clearing then still
    // goes on, so that the old reference is dropped and cannot come back with the node.
    if (node == keyFocus() && shown == _focusShown && (node || _keyFocusRef.expired())) return;
    _keyFocusRef = node ? node->weak_from_this() : std::weak_ptr<Node>();
    _focusShown = node && shown;
    focusChanged();
}

void Stage::focusChanged() {
    Event e(focus::CHANGED);
    dispatchEvent(e);
}

// Hides the ring once the node that had it is gone from the stage. _focusShown is cleared before
// the event, so a listener that calls back in returns at once.
void Stage::focusSettled() {
    if (!_focusShown || keyFocus()) return;
    _focusShown = false;
    focusChanged();
}

// The node's box on the stage, cut by the mask of each ancestor but not by its own. An empty
// result keeps the node out of focusOrder().
Rect Stage::focusBox(const Node& node) const {
    Rect box = node.boundsIn(this);
    for (const Node* n = node.parent(); n && !box.empty(); n = n->parent()) {
        const auto& mask = n->mask();
        if (!mask) continue;
        const Rect m = mask->localBounds();
        // Qt applies the left factor first: the mask's own transform into the coordinates of `n`,
        // then the global transform of `n`.
        const QRectF r = (mask->localTransform() * n->globalTransform()).mapRect(QRectF(m.x, m.y, m.w, m.h));
        box = intersected(box, {r.x(), r.y(), r.width(), r.height()});
    }
    return box;
}

std::vector<Node*> Stage::focusOrder(const Node* within) const {
    const Node* scope = this;
    findScope(*this, scope);
    std::vector<Node*> found;
    if (within) {
        // A search inside a node outside the topmost scope finds nothing, so a scope also closes
        // off the nodes under it here.
        if (!scope->contains(within) || !reachable(*within)) return {};
        collect(*within, found);
    } else {
        collect(*scope, found);
    }
    // Each node with its outermost focus group below the bounds of the search (or itself).
    const Node* bound = within ? within : scope;
    std::vector<const Node*> groups;
    std::vector<std::vector<Node*>> members;
    std::vector<std::vector<Rect>> boxes;
    for (Node* n : found) {
        const Rect box = focusBox(*n);
        if (box.empty()) continue;
        const Node* group = n;
        // There is no break at a match, so the outermost group wins. Stopping below `bound` keeps
        // a bound that is itself a group from swallowing all its nodes into one.
        for (const Node* p = n->parent(); p && p != bound; p = p->parent())
            if (p->focusGroup()) group = p;
        auto at = std::find(groups.begin(), groups.end(), group);
        if (at == groups.end()) {
            groups.push_back(group);
            members.emplace_back();
            boxes.emplace_back();
            at = groups.end() - 1;
        }
        const auto g = static_cast<std::size_t>(at - groups.begin());
        members[g].push_back(n);
        boxes[g].push_back(box);
    }
    // A group stands where its first node in reading order stands.
    std::vector<std::vector<std::size_t>> inGroup;
    std::vector<Rect> places;
    for (const auto& b : boxes) {
        inGroup.push_back(readingOrder(b));
        // front() is valid since a group is made only together with its first member.
        places.push_back(b[inGroup.back().front()]);
    }
    std::vector<Node*> order;
    for (std::size_t g : readingOrder(places))
        for (std::size_t i : inGroup[g]) order.push_back(members[g][i]);
    return order;
}

bool Stage::moveKeyFocus(int step, const Node* within, bool wrap) {
    const auto order = focusOrder(within);
    if (order.empty()) return false;
    Node* from = keyFocus();
    auto pos = std::find(order.begin(), order.end(), from);
    // A focus outside the order may lie under a newer scope, or the scope it moved to may have
    // closed; then the remembered node gives the starting point.
    if (pos == order.end() && !within) {
        auto resume = _resumeRef.lock();
        if (resume) pos = std::find(order.begin(), order.end(), resume.get());
        if (pos != order.end()) _resumeRef.reset();
        else if (from && reachable(*from)) _resumeRef = from->weak_from_this();  // a sheet lies over it now
    }
    const int n = static_cast<int>(order.size());
    int index;
    if (pos == order.end()) {
        index = step > 0 ? 0 : n - 1;
    } else {
        index = static_cast<int>(pos - order.begin()) + step;
        // C++ keeps the sign of the remainder: with n 5, stepping back from 0 gives -1 % 5 = -1,
        // and adding 5 makes it 4.
        if (wrap) index = ((index % n) + n) % n;
        else if (index < 0 || index >= n) {
            setKeyFocus(from, true);
            return false;
        }
    }
    setKeyFocus(order[index], true);
    return true;
}

void Stage::activate(Node& node) {
    // The activation or a listener may take the node off the tree; this reference keeps it alive
    // until the call returns.
    auto keep = node.weak_from_this().lock();
    if (auto activation = node.activation()) {  // a copy: it may replace itself
        activation();
        return;
    }
    if (editableField(&node)) {
        setFocus(static_cast<TextField*>(&node));
        return;
    }
    const Rect box = focusBox(node);
    PointerEvent tap(pointer::TAP, true, box.x + box.w / 2, box.y + box.h / 2);
    node.dispatchEvent(tap);
}

Node* Stage::focusFromPress(Node* target) {
    for (Node* n = target; n && n != this; n = n->parent())
        if (takesFocus(*n)) return n;
    return nullptr;
}

bool Stage::focusKey(int key, const std::string& text, int modifiers) {
    // Holding the field keeps it alive through setFocus(nullptr) below; _focus is read only while
    // its reference still locks.
    auto editing = _focusRef.lock();
    TextField* field = editing ? _focus : nullptr;
    if (isTab(key)) {
        // Tab leaves a field being edited and goes on from it.
        _endedRef.reset();
        if (field) {
            // Set before the move, as moveKeyFocus() counts its step from keyFocus().
            setKeyFocus(field, true);
            setFocus(nullptr);
        }
        moveKeyFocus(key == keys::BACKTAB || (modifiers & keys::SHIFT) ? -1 : 1);
        return true;
    }
    if (field) {
        if (key != keys::ESCAPE) return false;  // the field's own keys
        // Escape ends the editing first; the field keeps the focus.
        setFocus(nullptr);
        _endedRef.reset();
        setKeyFocus(field, true);
        return true;
    }
    Node* node = keyFocus();
    if (!node || !_focusShown) return false;
    const auto order = focusOrder();
    if (std::find(order.begin(), order.end(), node) == order.end()) return false;
    if (editableField(node)) {
        auto* f = static_cast<TextField*>(node);
        if (key == keys::ENTER || key == keys::RETURN) {
            setFocus(f);
            return true;
        }
        // Typing on a focused field starts editing; the key goes on into it.
        if (typing(key, text, modifiers)) {
            _endedRef.reset();
            setFocus(f);
        }
        return false;
    }
    // The node and its ancestors are held up front, since a key handler may change the tree; the
    // innermost is asked first and the first to return true ends the search.
    std::vector<NodePtr> chain;
    for (Node* n = node; n && n != this; n = n->parent())
        if (auto p = n->weak_from_this().lock()) chain.push_back(std::move(p));
    for (const auto& n : chain) {
        if (auto keysOf = n->focusKeys(); keysOf && keysOf(key, modifiers)) {
            focusChanged();
            return true;
        }
    }
    if (key == keys::ENTER || key == keys::RETURN || key == keys::SPACE) {
        auto keep = node->weak_from_this().lock();
        activate(*node);
        // A sheet the activation opened over the node takes the focus.
        if (keyFocus() == node && reachable(*node)) {
            const auto now = focusOrder();
            if (!now.empty() && std::find(now.begin(), now.end(), node) == now.end()) {
                // Lets a later Tab start from this node again once the scope over it has closed.
                _resumeRef = keep;
                setKeyFocus(now.front(), true);
            }
        }
        focusChanged();
        return true;
    }
    return false;
}

}  // namespace platform
