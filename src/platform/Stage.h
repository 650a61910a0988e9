#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace platform {

class Clipboard;
struct Composition;
class TextField;
struct WheelDelta;

// A pointer event. Positions are in stage units (device pixels).
class PointerEvent : public Event {
public:
    PointerEvent(std::string type, bool bubbles, double stageX, double stageY)
        : Event(std::move(type), bubbles), _stageX(stageX), _stageY(stageY) {}
    double stageX() const { return _stageX; }
    double stageY() const { return _stageY; }
    Point localPoint(const Node& node) const { return node.globalToLocal({_stageX, _stageY}); }
    // A press in the field being edited: its drag selects text, so nothing
    // under it starts a scroll of its own.
    bool selectsText() const { return _selectsText; }
    void setSelectsText(bool s) { _selectsText = s; }

private:
    double _stageX, _stageY;
    bool _selectsText = false;
};

class KeyEvent : public Event {
public:
    KeyEvent(int key, std::string text, int modifiers = 0)
        : Event(KEY_DOWN), _key(key), _text(std::move(text)), _modifiers(modifiers) {}
    int key() const { return _key; }
    const std::string& text() const { return _text; }
    int modifiers() const { return _modifiers; }  // keys::SHIFT, CTRL, ALT, META
    static constexpr const char* KEY_DOWN = "key_down";

private:
    int _key;
    std::string _text;
    int _modifiers;
};

namespace pointer {
constexpr const char* DOWN = "mouse_down";  // to the node under the pointer; bubbles
constexpr const char* MOVE = "mouse_move";  // to the stage only
constexpr const char* UP = "mouse_up";      // to the stage only
constexpr const char* TAP = "tap";          // press and release on the same node; bubbles
}  // namespace pointer

// The moves and the release of one press, watched on the stage wherever the
// pointer goes. The watch ends with the release (before `onRelease` runs), on
// cancel(), or when the watch itself is destroyed.
class PressWatch {
public:
    using Handler = std::function<void(const PointerEvent&)>;
    void begin(Node& stage, Handler onMove, Handler onRelease);
    void cancel();
    bool active() const { return _up.active(); }

private:
    Subscription _move, _up;
};

// The root of the display tree, in device pixels. It turns pointer and key
// input into events: presses go to the node under the pointer and bubble;
// moves and releases go to the stage, so that watchers see them wherever the
// pointer goes; keys go to the focused text field, or else to the stage.
class Stage : public Node {
public:
    Stage(double width, double height);

    double stageWidth() const { return _width; }
    double stageHeight() const { return _height; }
    void setStageSize(double width, double height);

    // `clicks` is 2 for the second press of a double click: in an editable
    // field it selects a word, as a single press places the caret and a drag selects.
    void pointerDown(double x, double y, int clicks = 1);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    bool pointerIsDown() const { return _pressTarget != nullptr; }
    // The middle button: in an editable field, the caret there and the primary selection pasted.
    void middleClick(double x, double y);
    // A wheel or touchpad scroll at a point (Wheel.h): to the node under it, bubbling.
    void wheel(double x, double y, const WheelDelta& delta);

    // Returns true when the key's default action is to be suppressed.
    // `modifiers` are Qt's keyboard modifier bits.
    bool keyDown(int key, const std::string& text, int modifiers = 0);
    // An input method's edit, for the focused field; false when no field has the focus.
    bool compose(const Composition& composition);
    // The focused field's caret, in stage units (false when no field has the focus).
    bool caretRect(Rect& out) const;
    // The clipboard that fields copy to and paste from; selections become the primary selection.
    void setClipboard(Clipboard* clipboard) { _clipboard = clipboard; }
    // What the platform's input method must be told since the last call: that
    // the focused field's text, caret, selection or place changed (Update), or
    // that a composition in it is over (Reset: the focus left the field, or
    // its text was set from outside).
    enum class InputMethodChange { None, Update, Reset };
    InputMethodChange takeInputMethodChange();

    Node* hitTest(Point stagePoint);
    // On this stage, shown, and not inside a subtree that takes no input.
    bool reachable(const Node& node) const;
    TextField* focus() const { return _focus; }
    void setFocus(TextField* field);

    // Keyboard focus (FocusRouting.cpp): one focusable node, or none. Tab and
    // Shift+Tab move it in reading order among focusOrder(); while it is shown,
    // Enter and Space activate it and other keys are offered to its focusKeys
    // first. A text field being edited keeps its keys but for Tab (which ends
    // the editing and moves on) and Escape (which only ends the editing).
    Node* keyFocus() const;
    // `shown`: whether the focus ring is to be seen (after a key, not after a press).
    void setKeyFocus(Node* node, bool shown);
    bool focusShown() const { return _focusShown && keyFocus(); }
    // The nodes that can take the focus, in reading order: reachable, enabled
    // and focusable, inside the topmost focus scope if one is on the stage,
    // and inside `within` if given; a node clipped away by a mask is left out.
    // Each focus group is read whole, in its place among the others.
    std::vector<Node*> focusOrder(const Node* within = nullptr) const;
    // Moves the focus `step` places on in focusOrder(within), wrapping round
    // or else stopping at the ends; shows it. False when it did not move.
    bool moveKeyFocus(int step, const Node* within = nullptr, bool wrap = true);
    // What Enter does on a node: its activation, editing for an editable
    // field, else a tap at its centre.
    void activate(Node& node);
    // A node's box on the stage, cut by the masks above it (empty when clipped away).
    Rect focusBox(const Node& node) const;

    // Repaint bookkeeping: set by any change below the stage.
    bool dirty() const { return _dirty; }
    void clearDirty() { _dirty = false; }
    void setChangeHandler(std::function<void()> handler) { _onChange = std::move(handler); }

    const char* className() const override { return "Stage"; }

protected:
    void onTreeChanged() override;

private:
    double _width, _height;
    Node* _pressTarget = nullptr;
    std::weak_ptr<Node> _pressTargetRef;
    TextField* _focus = nullptr;
    std::weak_ptr<Node> _focusRef;
    // The field whose editing Enter just ended: typing goes on into it until
    // the next press, so no key is lost and Backspace does not mean "back".
    std::weak_ptr<Node> _endedRef;
    // The field a press landed in: moves drag its selection until the release.
    std::weak_ptr<Node> _selectingRef;
    Clipboard* _clipboard = nullptr;
    // A field's new selection becomes the primary selection.
    void publishSelection(TextField& field);
    TextField* focusedField() const;
    bool _dirty = true;
    std::function<void()> _onChange;
    // The focused field as the input method last heard of it.
    struct InputMethodState {
        bool any = false;
        std::weak_ptr<Node> field;
        std::uint64_t serial = 0, revision = 0, textSets = 0;
        Rect caret;
    } _inputMethod;

    // The keys of the focus model before the usual routing; true when taken.
    bool focusKey(int key, const std::string& text, int modifiers);
    void focusChanged();
    // After a key that may have removed the focused node (a sheet closed): says so.
    void focusSettled();
    Node* focusFromPress(Node* target);
    std::weak_ptr<Node> _keyFocusRef;
    // The focus before a sheet took it: Tab goes on from there once the sheet is gone.
    std::weak_ptr<Node> _resumeRef;
    bool _focusShown = false;
};

}  // namespace platform
