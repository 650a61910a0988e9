#pragma once
#include <QRect>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/Access.h"

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;
namespace platform {
class Stage;
}

// The display tree for the desktop's assistive technology: the window's
// accessible object has one virtual child per item of the stage's
// description (platform/Access.h), made when a client first asks for it and
// dropped when its node leaves the description. Nothing is read or made while
// no assistive technology is active (QAccessible::isActive()).
class AccessibleTree {
public:
    // Whether a client listens, and where the events go: Qt's own by default
    // (tests listen themselves where the platform has no bridge).
    struct Clients {
        std::function<bool()> active;
        std::function<void(QAccessibleEvent*)> tell;
    };
    static Clients qtClients();

    AccessibleTree(QWidget& window, platform::Stage& stage, platform::access::PictureNames pictures = {},
                   Clients clients = qtClients());
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    // After input and after each frame: reads the description anew when the
    // display or the focus changed and tells the clients what changed
    // (created, destroyed, name, text, states, focus).
    void update();

    // The description as of the last update (read now when there is none yet).
    const platform::access::Tree& tree();
    // The item's interface, made on first use; null for an index out of range.
    QAccessibleInterface* interfaceOf(std::size_t index);
    QAccessibleInterface* windowInterface() const;
    // A stage box in screen coordinates.
    QRect screenRect(const platform::Rect& box) const;
    // The top item at a point in screen coordinates, or NONE.
    std::size_t topItemAt(QPoint global);
    // Carries out an action on the node of that id at the next turn of the
    // event loop, when the node is still there (a client's call must not change the tree).
    void act(std::uint64_t id, platform::access::Action action);
    // Replaces UTF-16 units [start, end) of a field's text with `text`, as
    // typing would, at the next turn of the event loop.
    void edit(std::uint64_t id, int start, int end, const QString& text);
    // Gives the keyboard focus to the node (shown), at the next turn of the event loop.
    void focus(std::uint64_t id);

    QWidget& window() const { return _window; }
    platform::Stage& stage() const { return _stage; }
    // How many interfaces exist now.
    std::size_t interfaceCount() const { return _interfaces.size(); }

private:
    bool stale() const;
    void read();
    void dropAll();
    void later(std::uint64_t id, std::function<void(platform::Node&)> work);

    QWidget& _window;
    platform::Stage& _stage;
    platform::access::PictureNames _pictures;
    Clients _clients;
    void send(QAccessibleInterface* iface, int type);
    void tell(QAccessibleEvent& event);
    platform::access::Tree _tree;
    bool _read = false;
    std::uint64_t _revision = 0, _keyFocus = 0, _editing = 0, _start = 0;
    std::unordered_map<std::uint64_t, unsigned> _interfaces;  // node id -> QAccessible::Id
};
