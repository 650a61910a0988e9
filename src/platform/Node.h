#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Filters.h"
#include "platform/Focus.h"
#include "platform/Geometry.h"
#include "platform/Graphics.h"

class QPainter;
class QTransform;

namespace platform {

class Node;
using NodePtr = std::shared_ptr<Node>;
struct RenderCache;

// One element of the retained display tree, positioned in its parent's units.
// Owned through shared pointers by its parent; the parent link is plain.
class Node : public EventDispatcher, public std::enable_shared_from_this<Node> {
public:
    Node();
    ~Node() override;

    // Placement.
    double x() const { return _x; }
    virtual double y() const { return _y; }
    void setX(double x);
    virtual void setY(double y);
    void setPosition(double x, double y) { setX(x), setY(y); }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScale(double s) { setScaleXY(s, s); }
    void setScaleXY(double sx, double sy);
    double rotation() const { return _rotation; }
    void setRotation(double degrees);
    double alpha() const { return _alpha; }
    void setAlpha(double a);
    bool visible() const { return _visible; }
    void setVisible(bool v);

    // Size in the parent's units: the bounds of everything drawn, scaled.
    virtual double width() const;
    virtual double height() const;
    // Sets the scale so that the width (height) becomes the given value.
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    // Input.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool e) { _mouseEnabled = e; }
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool e) { _mouseChildren = e; }
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool b) { _buttonMode = b; }

    // Keyboard focus (the stage moves it and routes the keys). A node in
    // button mode is focusable unless told otherwise.
    bool focusable() const { return _focusable.value_or(_buttonMode); }
    void setFocusable(bool f) { _focusable = f; }
    FocusRole focusRole() const;  // as set, else Button for a focusable node
    void setFocusRole(FocusRole role) { _focusRole = role; }
    // What Enter and Space do while the node has the focus; without one the
    // stage taps the node's centre.
    const std::function<void()>& activation() const { return _activation; }
    void setActivation(std::function<void()> activation) { _activation = std::move(activation); }
    // Keys offered to the focused node, then to each of its parents, before
    // the stage acts on them (arrows in a wheel or a list): true when taken.
    using FocusKeys = std::function<bool(int key, int modifiers)>;
    const FocusKeys& focusKeys() const { return _focusKeys; }
    void setFocusKeys(FocusKeys keys) { _focusKeys = std::move(keys); }
    // While the topmost such node lies on the stage, the focus stays inside it (a sheet).
    bool focusScope() const { return _focusScope; }
    void setFocusScope(bool scope) { _focusScope = scope; }
    // The focusable nodes inside such a node are read together, as one block
    // that stands where its first one stands (a screen and the tab bar over it).
    bool focusGroup() const { return _focusGroup; }
    void setFocusGroup(bool group) { _focusGroup = group; }

    // Children, bottom to top.
    virtual void addChild(const NodePtr& child);
    virtual void addChildAt(const NodePtr& child, int index);
    virtual void removeChild(const NodePtr& child);
    void removeChild(Node* child);
    void removeChildAt(int index);
    void removeChildren();
    int numChildren() const { return static_cast<int>(_children.size()); }
    const NodePtr& childAt(int index) const { return _children.at(index); }
    int childIndex(const Node* child) const;
    bool contains(const Node* node) const;  // itself or a descendant
    NodePtr childByName(const std::string& name) const;
    NodePtr findByName(const std::string& name) const;  // depth first
    const std::vector<NodePtr>& children() const { return _children; }
    Node* parent() const { return _parent; }
    Node* root();
    void removeFromParent();

    // Effects.
    const NodePtr& mask() const { return _mask; }
    void setMask(NodePtr mask);  // the mask lies in this node's own units
    const std::optional<DropShadow>& dropShadow() const { return _dropShadow; }
    void setDropShadow(std::optional<DropShadow> shadow);
    const std::optional<ColorTransform>& colorTransform() const { return _colorTransform; }
    void setColorTransform(std::optional<ColorTransform> transform);
    bool cacheAsBitmap() const { return _cacheAsBitmap; }
    void setCacheAsBitmap(bool c);

    // Own drawing.
    Graphics& graphics();
    const Graphics& graphics() const { return _graphics; }

    // Geometry.
    Rect localBounds() const;  // own content and children, in own units
    // What the node and its children may paint, in own units: localBounds grown by
    // the reach of every shadow in it.
    Rect inkBounds() const;
    virtual Rect contentBounds() const;  // own content only
    QTransform localTransform() const;   // own units -> parent units
    QTransform globalTransform() const;  // own units -> root units
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    Rect boundsIn(const Node* space) const;  // localBounds mapped into another node's units

    // Hit test of the own content at a point in own units.
    virtual bool hitTestContent(Point p) const;
    // Paints the own content; children are painted by the renderer.
    virtual void paintContent(QPainter& painter) const;

    // Dispatches to this node and, for bubbling events, to each parent.
    void dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    // Change tracking for caches and repaint.
    void contentChanged();
    // A change of the own content that stays inside `area` (own units), such
    // as a line of text: caches that show the node paint only those pixels again.
    void contentChangedWithin(Rect area);
    // Where every change of the node since it had the revision `since` lies,
    // in own units, when all of them came through contentChangedWithin (or
    // inside its children, the same way); nothing otherwise.
    std::optional<Rect> changedWithinSince(std::uint64_t since) const;
    void placementChanged();
    std::uint64_t revision() const { return _revision; }
    // A number no other node of the run has had: tells this node from one that
    // lived at the same address before it.
    std::uint64_t serial() const { return _serial; }
    RenderCache* renderCache() const { return _cache.get(); }
    void setRenderCache(std::unique_ptr<RenderCache> cache);

    // Class name for the display-tree dump.
    virtual const char* className() const { return "Node"; }
    // Text shown, for nodes that show text.
    virtual const std::string* textContent() const { return nullptr; }

protected:
    // A hook for the root: called whenever something below it changed.
    virtual void onTreeChanged() {}

private:
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    std::string _name;
    bool _mouseEnabled = true, _mouseChildren = true, _buttonMode = false;
    std::optional<bool> _focusable;
    std::optional<FocusRole> _focusRole;
    bool _focusScope = false, _focusGroup = false;
    std::function<void()> _activation;
    FocusKeys _focusKeys;
    std::vector<NodePtr> _children;
    Node* _parent = nullptr;
    Node* _maskOwner = nullptr;
    NodePtr _mask;
    std::optional<DropShadow> _dropShadow;
    std::optional<ColorTransform> _colorTransform;
    bool _cacheAsBitmap = false;
    Graphics _graphics;
    std::uint64_t _revision = 0;
    std::uint64_t _serial = 0;
    // The run of changes confined to an area: from the revision before the
    // first of them, valid while the revision is still the run's last.
    std::uint64_t _withinFrom = 0, _withinTo = ~0ull;
    Rect _within;
    std::unique_ptr<RenderCache> _cache;
    // localBounds as of a revision: any change inside the node moves the revision.
    mutable Rect _bounds;
    mutable std::uint64_t _boundsRevision = ~0ull;
    mutable Rect _ink;
    mutable std::uint64_t _inkRevision = ~0ull;
};

}  // namespace platform
