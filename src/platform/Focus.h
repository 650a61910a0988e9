#pragma once
#include <QtCore/qnamespace.h>
#include <string>

namespace platform {

class Node;

// What a focusable node is, for the keys and for assistive technology.
enum class FocusRole { None, Button, ListItem, EditableText, Tab, Wheel, SelectorItem };

namespace focus {
// Dispatched on the stage (not bubbling) when the keyboard focus moves, when
// the ring is shown or hidden, and after each key while it is shown.
constexpr const char* CHANGED = "focus_changed";
}  // namespace focus

namespace keys {
// The keys of the focus model beside those of Keys.h.
constexpr int UP = Qt::Key_Up;
constexpr int DOWN = Qt::Key_Down;
constexpr int SPACE = Qt::Key_Space;
constexpr int BACKTAB = Qt::Key_Backtab;  // Shift+Tab as the desktop reports it

// Modifier bits as the platform reports them.
constexpr int SHIFT = Qt::ShiftModifier;
constexpr int CTRL = Qt::ControlModifier;
constexpr int ALT = Qt::AltModifier;
constexpr int META = Qt::MetaModifier;
}  // namespace keys

// The text a focusable node shows: its own, else its descendants' texts in
// tree order, joined by spaces (what a screen reader would name it by).
std::string focusName(const Node& node);

}  // namespace platform
