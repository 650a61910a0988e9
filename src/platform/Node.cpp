/*
 * Keeps the links, placement, bounds and event path of a display tree consistent, with revision
 * numbers as the shared thread. A change inside a node gives it and its ancestors fresh revisions
 * and ends in onTreeChanged at the top; a change of placement starts at the parent instead. Bounds
 * are computed on demand and kept while the revision stands, so an edit that skips the
 * notification leaves them stale. Parent and mask owner are plain pointers that have to be cleared
 * by hand.
 */
#include "platform/Node.h"

#include <QTransform>
#include <algorithm>
#include <atomic>

#include "platform/RenderCache.h"

namespace platform {

namespace {
// Revisions are unique across all nodes, so that a picture made of some nodes
// can never be taken for one of other nodes that happen to reuse their memory.
std::atomic<std::uint64_t> lastRevision{0};
// fetch_add returns the old value, so the first revision is 1. Relaxed order is enough because
// only uniqueness counts.
std::uint64_t nextRevision() { return lastRevision.fetch_add(1, std::memory_order_relaxed) + 1; }
}  // namespace

Node::Node() : _revision(nextRevision()), _serial(_revision) {}

Node::~Node() {
    for (auto& c : _children) c->_parent = nullptr;
    if (_mask) _mask->_maskOwner = nullptr;
}

void Node::setX(double x) {
    if (x == _x) return;
    _x = x;
    placementChanged();
}

void Node::setY(double y) {
    if (y == _y) return;
    _y = y;
    placementChanged();
}

void Node::setScaleXY(double sx, double sy) {
    if (sx == _scaleX && sy == _scaleY) return;
    _scaleX = sx, _scaleY = sy;
    placementChanged();
}

void Node::setRotation(double degrees) {
    if (degrees == _rotation) return;
    _rotation = degrees;
    placementChanged();
}

void Node::setAlpha(double a) {
    if (a == _alpha) return;
    _alpha = a;
    placementChanged();
}

void Node::setVisible(bool v) {
    if (v == _visible) return;
    _visible = v;
    placementChanged();
}

double Node::width() const {
    const Rect b = localBounds();
    return b.w * std::abs(_scaleX);
}

double Node::height() const {
    const Rect b = localBounds();
    return b.h * std::abs(_scaleY);
}

// Divides by the unscaled width: bounds 40 wide set to 100 give a scaleX of 2.5, whatever it was
// before. A node without width keeps its scale.
void Node::setWidth(double w) {
    const Rect b = localBounds();
    if (b.w > 0) setScaleXY(w / b.w, _scaleY);
}

void Node::setHeight(double h) {
    const Rect b = localBounds();
    if (b.h > 0) setScaleXY(_scaleX, h / b.h);
}

FocusRole Node::focusRole() const {
    if (_focusRole) return *_focusRole;
    return focusable() ? FocusRole::Button : FocusRole::None;
}

// A node with text of its own answers with it, even when empty, and its children are not read.
// Otherwise "Play", "" and "2" give "Play 2".
std::string focusName(const Node& node) {
    if (const std::string* own = node.textContent()) return *own;
    std::string name;
    for (const auto& c : node.children()) {
        if (!c->visible()) continue;
        const std::string part = focusName(*c);
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}

void Node::addChild(const NodePtr& child) { Node::addChildAt(child, numChildren()); }

void Node::addChildAt(const NodePtr& child, int index) {
    if (!child || child.get() == this) return;
    NodePtr keep = child;  // the old parent may hold the last reference
    if (child->_parent) child->_parent->removeChild(child.get());
    // Clamped after the removal, which shortens this list when the child was already in it: moving
    // one of three children to index 3 puts it at 2, the new end.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, keep);
    keep->_parent = this;
    contentChanged();
}

void Node::removeChild(const NodePtr& child) { removeChild(child.get()); }

void Node::removeChild(Node* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == child; });
    if (it == _children.end()) return;
    // The list may hold the last reference, and the child is still written to after the erase.
    NodePtr keep = *it;
    _children.erase(it);
    keep->_parent = nullptr;
    contentChanged();
}

void Node::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return;
    removeChild(_children[index].get());
}

void Node::removeChildren() {
    auto old = std::move(_children);
    _children.clear();
    for (auto& c : old) c->_parent = nullptr;
    contentChanged();
}

int Node::childIndex(const Node* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (_children[i].get() == child) return i;
    return -1;
}

bool Node::contains(const Node* node) const {
    for (; node; node = node->_parent)
        if (node == this) return true;
    return false;
}

NodePtr Node::childByName(const std::string& name) const {
    for (auto& c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

NodePtr Node::findByName(const std::string& name) const {
    for (auto& c : _children) {
        if (c->_name == name) return c;
        if (auto found = c->findByName(name)) return found;
    }
    return nullptr;
}

Node* Node::root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

void Node::removeFromParent() {
    // May destroy this node when the parent held the last reference, so nothing may touch it after
    // the call.
    if (_parent) _parent->removeChild(this);
}

// Unlinks the old mask before linking the new one, so setting the same mask again keeps its owner
// link. Through that link a change inside the mask reaches this node.
void Node::setMask(NodePtr mask) {
    if (_mask) _mask->_maskOwner = nullptr;
    _mask = std::move(mask);
    if (_mask) _mask->_maskOwner = this;
    contentChanged();
}

void Node::setDropShadow(std::optional<DropShadow> shadow) {
    _dropShadow = shadow;
    contentChanged();
}

void Node::setColorTransform(std::optional<ColorTransform> transform) {
    _colorTransform = transform;
    contentChanged();
}

void Node::setCacheAsBitmap(bool c) {
    if (c == _cacheAsBitmap) return;
    _cacheAsBitmap = c;
    if (!c) _cache.reset();
    contentChanged();
}

// Moves the revision when the reference is taken, not when something is drawn. Drawing later
// through a kept reference goes unnoticed, so take it anew for each round.
Graphics& Node::graphics() {
    contentChanged();  // callers take the reference to draw
    return _graphics;
}

Rect Node::contentBounds() const { return _graphics.bounds(); }

namespace {

// Own content united with what `of` gives for each visible child, in own units.
template <typename Of>
Rect withChildren(Rect r, const std::vector<NodePtr>& children, Of of) {
    for (const auto& c : children) {
        if (!c->visible()) continue;
        const Rect b = of(*c);
        if (b.empty()) continue;
        const QRectF m = c->localTransform().mapRect(QRectF(b.x, b.y, b.w, b.h));
        r = r.united({m.x(), m.y(), m.width(), m.height()});
    }
    return r;
}

}  // namespace

Rect Node::localBounds() const {
    if (_boundsRevision == _revision) return _bounds;
    _bounds = withChildren(contentBounds(), _children, [](const Node& c) { return c.localBounds(); });
    _boundsRevision = _revision;
    return _bounds;
}

Rect Node::inkBounds() const {
    if (_inkRevision == _revision) return _ink;
    Rect r = withChildren(contentBounds(), _children, [](const Node& c) { return c.inkBounds(); });
    // Grown after the children are united, so a shadow inside a shadowed node adds to this one. A
    // reach of 4 turns 0, 0, 10, 10 into -4, -4, 18, 18.
    if (_dropShadow && !r.empty()) {
        const double reach = shadowReach(*_dropShadow);
        r = {r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach};
    }
    _ink = r;
    _inkRevision = _revision;
    return r;
}

QTransform Node::localTransform() const {
    // Qt applies the last call first: a point is scaled, then rotated, then moved. With x 10 and
    // scale 2, 3 maps to 16.
    QTransform t;
    t.translate(_x, _y);
    if (_rotation != 0) t.rotate(_rotation);
    t.scale(_scaleX, _scaleY);
    return t;
}

QTransform Node::globalTransform() const {
    QTransform t = localTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = t * p->localTransform();
    return t;
}

Point Node::localToGlobal(Point p) const {
    const QPointF q = globalTransform().map(QPointF(p.x, p.y));
    return {q.x(), q.y()};
}

Point Node::globalToLocal(Point p) const {
    const QPointF q = globalTransform().inverted().map(QPointF(p.x, p.y));
    return {q.x(), q.y()};
}

Rect Node::boundsIn(const Node* space) const {
    const Rect b = localBounds();
    if (b.empty()) return {};
    QTransform t = globalTransform();
    if (space) t = t * space->globalTransform().inverted();
    const QRectF r = t.mapRect(QRectF(b.x, b.y, b.w, b.h));
    return {r.x(), r.y(), r.width(), r.height()};
}

bool Node::hitTestContent(Point p) const { return _graphics.hitTest(p); }

void Node::paintContent(QPainter& painter) const { _graphics.paint(painter); }

void Node::dispatchEvent(Event& event) {
    event._target = this;
    NodePtr keepAlive = weak_from_this().lock();
    // The path is fixed and kept alive before any listener runs, so a listener that moves or
    // removes nodes does not change it. The stop flag is read before each parent.
    std::vector<NodePtr> chain;
    for (Node* n = _parent; n && event.bubbles(); n = n->_parent) {
        auto p = n->weak_from_this().lock();
        if (p) chain.push_back(p);
    }
    notifyListeners(event);
    for (auto& n : chain) {
        if (event.propagationStopped()) break;
        n->notifyListeners(event);
    }
}

void Node::contentChanged() {
    Node* top = this;
    for (Node* n = this; n;) {
        n->_revision = nextRevision();
        top = n;
        // A mask without a parent passes the change to the node it masks, whose look depends on
        // it.
        n = n->_parent ? n->_parent : n->_maskOwner;
    }
    top->onTreeChanged();
}

void Node::contentChangedWithin(Rect area) {
    Node* top = this;
    Node* n = this;
    for (; n; n = n->_parent) {
        // Extends the run when the last change was confined too, else starts a new one. A change
        // that moves the node from revision 7 to 9 makes a run from 7 to 9; another, to 12, widens
        // the area and ends the run at 12. A contentChanged in between breaks it.
        if (n->_withinTo == n->_revision) {
            n->_within = n->_within.united(area);
        } else {
            n->_withinFrom = n->_revision;
            n->_within = area;
        }
        n->_revision = n->_withinTo = nextRevision();
        top = n;
        if (!n->_parent) break;
        const QRectF inParent = n->localTransform().mapRect(QRectF(area.x, area.y, area.w, area.h));
        area = {inParent.x(), inParent.y(), inParent.width(), inParent.height()};
    }
    // A mask's owner shows it through the mask: a change of its own.
    if (top->_maskOwner) return top->_maskOwner->contentChanged();
    top->onTreeChanged();
}

std::optional<Rect> Node::changedWithinSince(std::uint64_t since) const {
    // For a run from 7 to 12, since 9 gives the whole united area, possibly more than changed
    // after 9, while since 5 gives nothing because the run does not cover earlier changes.
    if (_withinTo != _revision || since < _withinFrom || since > _revision) return std::nullopt;
    return _within;
}

// The node's own revision stays, because its content and local bounds do not depend on where it
// stands; what changes is its parent's picture.
void Node::placementChanged() {
    if (_parent) {
        _parent->contentChanged();
    } else if (_maskOwner) {
        _maskOwner->contentChanged();
    } else {
        onTreeChanged();
    }
}

void Node::setRenderCache(std::unique_ptr<RenderCache> cache) { _cache = std::move(cache); }

}  // namespace platform
