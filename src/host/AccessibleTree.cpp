/*
 * Makes content drawn by a stage readable to assistive clients: a description of the stage is
 * served through Qt accessibility interfaces, and its changes are sent as events. When the stage
 * has changed, update() takes a new description, compares it with the old one by node id and tells
 * the difference. Interfaces keep an id and look their item up at each question. Requests from
 * clients run the other way: they wait for the event loop, act on the stage and end in another
 * update. A map from window to tree lets Qt's factory and the window's interface find the living
 * tree.
 */
#include "host/AccessibleTree.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>

#include "platform/Stage.h"
#include "platform/TextField.h"

namespace ax = platform::access;

namespace {

// The windows that have a tree, for the factory.
std::map<const QObject*, AccessibleTree*>& trees() {
    // Filled by the AccessibleTree constructor and emptied by its destructor; a window without an
    // entry is treated as having no tree.
    static std::map<const QObject*, AccessibleTree*> all;
    return all;
}

// A role that leaves the switch without a return is reported as static text. A wheel becomes a
// slider, the Qt role for a value that is stepped up and down.
QAccessible::Role qtRole(platform::AccessRole role) {
    using R = platform::AccessRole;
    switch (role) {
    case R::Heading: return QAccessible::Heading;
    case R::Button: return QAccessible::Button;
    case R::Link: return QAccessible::Link;
    case R::EditableText: return QAccessible::EditableText;
    case R::List: return QAccessible::List;
    case R::ListItem: return QAccessible::ListItem;
    case R::TabList: return QAccessible::PageTabList;
    case R::Tab: return QAccessible::PageTab;
    case R::Wheel: return QAccessible::Slider;
    case R::Image: return QAccessible::Graphic;
    case R::Dialog: return QAccessible::Dialog;
    case R::None:
    case R::Text: break;
    }
    return QAccessible::StaticText;
}

// One item of the description: it holds the node's id only and finds the
// item anew on every call, so that it never reaches a node that is gone.
class AccessibleNode : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    AccessibleNode(AccessibleTree& tree, std::uint64_t id) : _tree(&tree), _id(id) {}

    // Called just before Qt's cache deletes the interface. From then on item() is null, so the
    // questions that go through it get empty or invalid answers.
    void invalidate() { _tree = nullptr; }
    std::uint64_t id() const { return _id; }

    // The pointer reaches into the current description and must not be kept across an update,
    // which replaces that description.
    const ax::Item* item() const { return _tree ? _tree->tree().find(_id) : nullptr; }
    // The role is tested as well as the type, so a text field described under another role does
    // not answer as editable text.
    const platform::TextField* field() const {
        const auto* i = item();
        return i && i->role == platform::AccessRole::EditableText ? dynamic_cast<const platform::TextField*>(i->node)
                                                                   : nullptr;
    }
    // The text comes from the field itself, not from the description. As a QString it is counted
    // in UTF-16 units, the unit of the offsets in the text interface below: "ä" is one here but
    // two bytes in the field's UTF-8.
    QString content() const {
        const auto* f = field();
        return f ? QString::fromStdString(f->text()) : QString();
    }

    // QAccessibleInterface
    bool isValid() const override { return item() != nullptr; }
    QObject* object() const override { return nullptr; }  // virtual: Qt's cache maps objects to one interface
    // The native handle belongs to the top-level widget, hence the step through window().
    QWindow* window() const override { return _tree ? _tree->window().window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto* i = item();
        if (!i) return nullptr;
        // Searched from the back, so where boxes overlap the later child wins.
        for (auto c = i->children.rbegin(); c != i->children.rend(); ++c)
            if (_tree->screenRect(_tree->tree().items[*c].box).contains(x, y)) return _tree->interfaceOf(*c);
        return nullptr;
    }
    QAccessibleInterface* parent() const override {
        const auto* i = item();
        if (!i) return nullptr;
        // Top items have no parent in the description; their parent is the window's own interface,
        // which lists them as its children.
        return i->parent == ax::NONE ? _tree->windowInterface() : _tree->interfaceOf(i->parent);
    }
    QAccessibleInterface* child(int index) const override {
        const auto* i = item();
        if (!i || index < 0 || index >= static_cast<int>(i->children.size())) return nullptr;
        return _tree->interfaceOf(i->children[static_cast<std::size_t>(index)]);
    }
    int childCount() const override {
        const auto* i = item();
        return i ? static_cast<int>(i->children.size()) : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* i = item();
        const auto* node = dynamic_cast<const AccessibleNode*>(child);
        if (!i || !node) return -1;
        const auto& items = _tree->tree().items;
        auto at = std::find_if(i->children.begin(), i->children.end(),
                               [&](std::size_t c) { return items[c].id == node->id(); });
        return at == i->children.end() ? -1 : static_cast<int>(at - i->children.begin());
    }
    QString text(QAccessible::Text t) const override {
        const auto* i = item();
        if (!i) return {};
        switch (t) {
        case QAccessible::Name: return QString::fromStdString(i->name);
        case QAccessible::Description: return QString::fromStdString(i->description);
        case QAccessible::Value: return QString::fromStdString(i->value);
        default: return {};
        }
    }
    void setText(QAccessible::Text t, const QString& text) override {
        // Setting the value means replacing the whole text, from 0 to its present length, by the
        // same deferred path as the editing calls.
        if (t == QAccessible::Value && field()) _tree->edit(_id, 0, static_cast<int>(content().size()), text);
    }
    QRect rect() const override {
        const auto* i = item();
        return i ? _tree->screenRect(i->box) : QRect();
    }
    QAccessible::Role role() const override {
        const auto* i = item();
        return i ? qtRole(i->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto* i = item();
        if (!i) {
            s.invalid = true;
            return s;
        }
        s.focusable = (i->states & ax::FOCUSABLE) != 0;
        // The stage can keep a focused node while the window itself has lost the focus; clients
        // are told "focused" only when both hold.
        s.focused = (i->states & ax::FOCUSED) != 0 && _tree->window().hasFocus();
        s.offscreen = (i->states & ax::OFFSCREEN) != 0;
        // An item scrolled out of view may still have a box and is then merely offscreen; one that
        // is offscreen with an empty box is also invisible.
        s.invisible = s.offscreen && i->box.empty();
        s.disabled = (i->states & ax::DISABLED) != 0;
        s.checkable = (i->states & ax::CHECKABLE) != 0;
        s.checked = (i->states & ax::CHECKED) != 0;
        // Clients may ask for either flag, so a checked item, such as the chosen one of several,
        // answers to both.
        s.selected = s.checked;
        s.editable = (i->states & ax::EDITABLE) != 0;
        s.multiLine = (i->states & ax::MULTILINE) != 0;
        s.modal = (i->states & ax::MODAL) != 0;
        s.readOnly = i->role == platform::AccessRole::Text || i->role == platform::AccessRole::Heading;
        return s;
    }
    // The casts matter: the class has several bases, each at its own address, and the caller uses
    // the void pointer as the requested base. Returning plain "this" would hand out the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const auto* i = item();
        if (!i) return nullptr;
        const bool editable = i->role == platform::AccessRole::EditableText;
        switch (type) {
        case QAccessible::ActionInterface:
            // An item that can take the focus has the action interface even with no action of its
            // own, because actionNames() offers setting the focus.
            return i->actions || (i->states & ax::FOCUSABLE) ? static_cast<QAccessibleActionInterface*>(this)
                                                                  : nullptr;
        case QAccessible::TextInterface: return editable ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        case QAccessible::EditableTextInterface:
            return editable ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
        default: return nullptr;
        }
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override {
        QStringList names;
        const auto* i = item();
        if (!i) return names;
        if (i->actions & ax::PRESS) names << pressAction();
        if (i->actions & ax::INCREMENT) names << increaseAction();
        if (i->actions & ax::DECREMENT) names << decreaseAction();
        if (i->states & ax::FOCUSABLE) names << setFocusAction();
        return names;
    }
    // Each name offered by actionNames() needs its branch here. The calls merely queue the work,
    // so the effect is not yet visible when this returns; an unknown name does nothing.
    void doAction(const QString& name) override {
        if (!item()) return;
        if (name == pressAction()) _tree->act(_id, ax::PRESS);
        else if (name == increaseAction()) _tree->act(_id, ax::INCREMENT);
        else if (name == decreaseAction()) _tree->act(_id, ax::DECREMENT);
        else if (name == setFocusAction()) _tree->focus(_id);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        const auto* f = field();
        *start = *end = 0;
        if (f && index == 0 && f->hasSelection()) *start = f->selectionStart(), *end = f->selectionEnd();
    }
    int selectionCount() const override {
        const auto* f = field();
        return f && f->hasSelection() ? 1 : 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override {
        const auto* f = field();
        return f ? f->cursor() : 0;
    }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return content().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(content().size()); }
    // Positions of single characters are not worked out: each one is given the box of the whole
    // item.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, so a client that walks from run to run is done
    // after one step.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { _tree->edit(_id, start, end, {}); }
    void insertText(int offset, const QString& text) override { _tree->edit(_id, offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { _tree->edit(_id, start, end, text); }

private:
    // Null once invalidate() has run.
    AccessibleTree* _tree;
    std::uint64_t _id;
};

// The window: the top items are its children. It finds its tree anew on every
// call: Qt keeps the interface as long as the window, which may outlive the tree.
class AccessibleCanvas : public QAccessibleWidget {
public:
    explicit AccessibleCanvas(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        auto* t = tree();
        return t ? static_cast<int>(t->tree().top.size()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        auto* t = tree();
        if (!t || index < 0 || index >= static_cast<int>(t->tree().top.size())) return nullptr;
        return t->interfaceOf(t->tree().top[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* t = tree();
        const auto* node = dynamic_cast<const AccessibleNode*>(child);
        if (!t || !node) return -1;
        const auto& d = t->tree();
        auto at = std::find_if(d.top.begin(), d.top.end(), [&](std::size_t i) { return d.items[i].id == node->id(); });
        return at == d.top.end() ? -1 : static_cast<int>(at - d.top.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto* t = tree();
        const std::size_t i = t ? t->topItemAt({x, y}) : ax::NONE;
        return i == ax::NONE ? nullptr : t->interfaceOf(i);
    }
    // Goes straight to the focused item, however deep it lies, which is why the nodes' own
    // focusChild() can answer null.
    QAccessibleInterface* focusChild() const override {
        auto* t = tree();
        const std::size_t f = t ? t->tree().focused : ax::NONE;
        return f == ax::NONE ? nullptr : t->interfaceOf(f);
    }

private:
    AccessibleTree* tree() const {
        auto it = trees().find(object());
        return it == trees().end() ? nullptr : it->second;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto it = trees().find(object);
    // Null tells Qt that this factory does not handle the object, so the others are asked.
    if (it == trees().end()) return nullptr;
    // The cast holds because the keys of the map are entered by the AccessibleTree constructor,
    // which takes a QWidget.
    return new AccessibleCanvas(static_cast<QWidget*>(object));
}

}  // namespace

// The link to the real clients as two functions: whether one is active, and how an event reaches
// it. The constructor takes such a pair, so another can stand in its place.
AccessibleTree::Clients AccessibleTree::qtClients() {
    return {[] { return QAccessible::isActive(); }, [](QAccessibleEvent* e) { QAccessible::updateAccessibility(e); }};
}

void AccessibleTree::tell(QAccessibleEvent& event) { _clients.tell(&event); }

// The event lives on the stack, so the receiver must be done with it when tell() returns.
void AccessibleTree::send(QAccessibleInterface* iface, int type) {
    QAccessibleEvent e(iface, static_cast<QAccessible::Event>(type));
    tell(e);
}

AccessibleTree::AccessibleTree(QWidget& window, platform::Stage& stage, ax::PictureNames pictures, Clients clients)
    : _window(window), _stage(stage), _pictures(std::move(pictures)), _clients(std::move(clients)) {
    // The factory serves all windows through the map, so it is installed once per process, however
    // many trees are made.
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
    trees()[&window] = this;
}

AccessibleTree::~AccessibleTree() {
    // The nodes are cut off first, then the window is unregistered; an AccessibleCanvas that lives
    // on finds no tree and reports no children.
    dropAll();
    trees().erase(&_window);
}

QAccessibleInterface* AccessibleTree::windowInterface() const { return QAccessible::queryAccessibleInterface(&_window); }

// Forgets interfaces and description together. No events are sent, and with _read false the next
// update() starts afresh instead of comparing.
void AccessibleTree::dropAll() {
    for (const auto& [id, qid] : _interfaces) {
        // Invalidated before deletion, so that the node no longer reaches this tree whatever Qt
        // does with it in between.
        if (auto* iface = dynamic_cast<AccessibleNode*>(QAccessible::accessibleInterface(qid))) iface->invalidate();
        QAccessible::deleteAccessibleInterface(qid);
    }
    _interfaces.clear();
    _tree = {};
    _read = false;
}

bool AccessibleTree::stale() const {
    // Nodes are compared by serial, with 0 for none. An address could be reused by a new node and
    // hide the change.
    const auto serial = [](const platform::Node* n) { return n ? n->serial() : 0; };
    return !_read || _stage.revision() != _revision || serial(_stage.keyFocus()) != _keyFocus ||
           serial(_stage.focus()) != _editing || serial(_stage.readingStart()) != _start;
}

// Records the same four marks that stale() compares. update() records them too, so a mark added
// here must be added in all three places.
void AccessibleTree::read() {
    _tree = ax::describe(_stage, _pictures);
    _read = true;
    _revision = _stage.revision();
    _keyFocus = _stage.keyFocus() ? _stage.keyFocus()->serial() : 0;
    _editing = _stage.focus() ? _stage.focus()->serial() : 0;
    _start = _stage.readingStart() ? _stage.readingStart()->serial() : 0;
}

// Reads a description if there is none yet but does not renew a stale one. That is left to
// update(), so that answers do not run ahead of the events that announce the change.
const ax::Tree& AccessibleTree::tree() {
    if (!_read) read();
    return _tree;
}

// One interface per node id, made at the first request. _interfaces therefore lists just the items
// a client has met, and update() uses it to decide whom to tell about.
QAccessibleInterface* AccessibleTree::interfaceOf(std::size_t index) {
    if (index >= _tree.items.size()) return nullptr;
    const std::uint64_t id = _tree.items[index].id;
    if (auto it = _interfaces.find(id); it != _interfaces.end()) return QAccessible::accessibleInterface(it->second);
    auto* iface = new AccessibleNode(*this, id);
    _interfaces[id] = QAccessible::registerAccessibleInterface(iface);  // Qt's cache owns it from now on
    return iface;
}

void AccessibleTree::update() {
    // Without a client nothing is described or compared, and what was kept from an earlier one is
    // released.
    if (!_clients.active()) {
        if (_read) dropAll();
        return;
    }
    if (!stale()) return;
    // At the first reading there is no earlier state to compare with, so no events are sent.
    if (!_read) {
        read();
        return;
    }
    // Kept as an id because an index may point to another item in the next description; 0 stands
    // for no focus.
    const std::uint64_t focusedBefore = _tree.focused == ax::NONE ? 0 : _tree.items[_tree.focused].id;
    ax::Tree next = ax::describe(_stage, _pictures);
    // Gone: told while the old description still answers the clients' questions.
    std::vector<std::pair<std::uint64_t, unsigned>> gone;
    // Collected in a list of its own, because the entries are erased from _interfaces further down
    // and that must not happen while iterating over it.
    for (const auto& [id, qid] : _interfaces)
        if (!next.find(id)) gone.emplace_back(id, qid);
    for (const auto& [id, qid] : gone) send(QAccessible::accessibleInterface(qid), QAccessible::ObjectDestroyed);
    // The old description is set aside for the comparison, and the new one is in place before the
    // remaining events go out, since a client may ask back while it handles an event.
    ax::Tree old = std::move(_tree);
    _tree = std::move(next);
    _read = true;
    _revision = _stage.revision();
    _keyFocus = _stage.keyFocus() ? _stage.keyFocus()->serial() : 0;
    _editing = _stage.focus() ? _stage.focus()->serial() : 0;
    _start = _stage.readingStart() ? _stage.readingStart()->serial() : 0;
    for (const auto& [id, qid] : gone) {
        if (auto* iface = dynamic_cast<AccessibleNode*>(QAccessible::accessibleInterface(qid))) iface->invalidate();
        QAccessible::deleteAccessibleInterface(qid);
        _interfaces.erase(id);
    }
    for (std::size_t i = 0; i < _tree.items.size(); ++i) {
        const auto& item = _tree.items[i];
        const ax::Item* before = old.find(item.id);
        if (!before) {
            // New: told where a client can know the parent (one event a child: Qt 6.4's reorder event is malformed).
            const bool known = item.parent == ax::NONE || _interfaces.count(_tree.items[item.parent].id);
            // interfaceOf() registers the item, so children of it that come later in the list
            // count as known in turn and are told as well.
            if (known) send(interfaceOf(i), QAccessible::ObjectCreated);
            continue;
        }
        auto it = _interfaces.find(item.id);
        // No client has met this item, so there is nobody to tell; it will be read in its present
        // state when asked for.
        if (it == _interfaces.end()) continue;
        QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second);
        if (before->name != item.name) send(iface, QAccessible::NameChanged);
        if (before->description != item.description) send(iface, QAccessible::DescriptionChanged);
        if (before->value != item.value) {
            if (item.role == platform::AccessRole::EditableText) {
                // The change is told as the whole old text replaced by the whole new one from
                // position 0: "a" becoming "ab" is "a" removed and "ab" inserted.
                QAccessibleTextUpdateEvent e(iface, 0, QString::fromStdString(before->value),
                                             QString::fromStdString(item.value));
                tell(e);
            } else {
                send(iface, QAccessible::NameChanged);
            }
        }
        // The exclusive or leaves the bits that differ: CHECKED before and CHECKED with DISABLED
        // now gives DISABLED. FOCUSED is masked out because focus has its own event at the end.
        const unsigned changed = (before->states ^ item.states) & ~ax::FOCUSED;
        if (changed) {
            // The flags name the states that changed, not their new values; the client asks
            // state() for those.
            QAccessible::State s;
            s.checked = (changed & ax::CHECKED) != 0;
            s.disabled = (changed & ax::DISABLED) != 0;
            s.focusable = (changed & ax::FOCUSABLE) != 0;
            s.offscreen = (changed & ax::OFFSCREEN) != 0;
            QAccessibleStateChangeEvent e(iface, s);
            tell(e);
        }
    }
    const std::uint64_t focusedNow = _tree.focused == ax::NONE ? 0 : _tree.items[_tree.focused].id;
    // Sent last, when the other changes are known. interfaceOf() makes the interface if the
    // focused item had none. Losing the focus without a new holder sends nothing.
    if (focusedNow && focusedNow != focusedBefore) send(interfaceOf(_tree.focused), QAccessible::Focus);
}

// Boxes are in device pixels, Qt's screen coordinates in logical ones. With a ratio of 2 and the
// window at x 10, a box at x 100 of width 51 spans 60 to 85.5, and rounding outwards makes it 60
// to 86.
QRect AccessibleTree::screenRect(const platform::Rect& box) const {
    const double dpr = _window.devicePixelRatioF();
    const QRectF local(box.x / dpr, box.y / dpr, box.w / dpr, box.h / dpr);
    return local.translated(_window.mapToGlobal(QPoint(0, 0))).toAlignedRect();
}

std::size_t AccessibleTree::topItemAt(QPoint global) {
    // The way back from screenRect(): logical screen point to device pixels in the window.
    const QPointF local = QPointF(_window.mapFromGlobal(global)) * _window.devicePixelRatioF();
    const auto& t = tree();
    // The node under the point, as a tap finds it, and the top item it lies in.
    platform::Node* hit = _stage.hitTest({local.x(), local.y()});
    // The node that is hit may have no item of its own, such as a part of a button; the nearest
    // ancestor with one stands for it.
    for (platform::Node* n = hit; n; n = n->parent()) {
        const ax::Item* item = t.find(n->serial());
        if (!item) continue;
        std::size_t index = t.byId.at(n->serial());
        while (t.items[index].parent != ax::NONE) index = t.items[index].parent;
        return index;
    }
    // Else the topmost top item whose box holds it (a text takes no presses).
    for (auto i = t.top.rbegin(); i != t.top.rend(); ++i) {
        const auto& box = t.items[*i].box;
        // Right and bottom edges are excluded, so a point on the border of two adjoining boxes
        // belongs to one of them.
        if (local.x() >= box.x && local.x() < box.right() && local.y() >= box.y && local.y() < box.bottom()) return *i;
    }
    return ax::NONE;
}

// Runs the work on the next pass of the event loop, after the client's call has returned, because
// the work may change the stage and remove the very interface that was called. If the node is gone
// by then, nothing happens.
void AccessibleTree::later(std::uint64_t id, std::function<void(platform::Node&)> work) {
    QTimer::singleShot(0, &_window, [this, id, work = std::move(work)] {
        update();  // the node may have gone since the client asked
        // Works even if update() has just dropped everything for want of a client, since tree()
        // then reads again.
        const ax::Item* item = tree().find(id);
        if (!item) return;
        // Holds a shared node until the work is done, as an action may take it off the stage.
        auto keep = item->node->weak_from_this().lock();
        work(*item->node);
        _window.update();
        // Tells clients the result at once instead of at the next regular update.
        update();
    });
}

void AccessibleTree::act(std::uint64_t id, ax::Action action) {
    later(id, [this, action](platform::Node& node) { ax::perform(_stage, node, action); });
}

void AccessibleTree::focus(std::uint64_t id) {
    later(id, [this](platform::Node& node) { _stage.setKeyFocus(&node, true); });
}

// Serves deletion, insertion and replacement alike: an empty text deletes the range, an empty
// range inserts at start.
void AccessibleTree::edit(std::uint64_t id, int start, int end, const QString& text) {
    later(id, [this, start, end, text](platform::Node& node) {
        auto* field = dynamic_cast<platform::TextField*>(&node);
        if (!field || !field->editable()) return;
        // The field becomes the stage's editing focus first, as if the user had begun typing in
        // it.
        if (_stage.focus() != field) _stage.setFocus(field);
        const int size = static_cast<int>(QString::fromStdString(field->text()).size());
        // The text may have changed since the client asked, so the range is fitted to its present
        // length; an end before the start gives an empty range. With 5 characters, 3 to 9 becomes
        // 3 to 5.
        const int from = std::clamp(start, 0, size), to = std::clamp(end, from, size);
        field->setSelection(from, to);
        platform::Composition c;
        c.commit = text.toStdString();
        c.replaceLength = to - from;
        // Counted from the cursor, which is read after setSelection() because that may move it.
        // With the cursor at 7, replacing 3 to 7 gives start -4 and length 4.
        c.replaceStart = c.replaceLength ? from - field->cursor() : 0;
        field->compose(c);
    });
}
