#include "platform/Access.h"

#include <QRectF>
#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/BitmapNode.h"
#include "platform/FocusOrder.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace platform::access {

namespace {

const TextField* editableField(const Node& node) {
    const auto* field = dynamic_cast<const TextField*>(&node);
    return field && field->editable() ? field : nullptr;
}

bool takesFocus(const Node& node) { return node.mouseEnabled() && (node.focusable() || editableField(node)); }

bool hidden(const Node& node) {
    const AccessInfo* info = node.accessInfo();
    return !node.visible() || node.alpha() <= 0 || (info && info->hidden);
}

// A shown text as one line: a word broken at its hyphen is whole again, other breaks are spaces.
std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out += text[i];
            continue;
        }
        if (!out.empty() && out.back() == '-') {
            // "Gesundheits-\nratgeber" is one word; "Mutter-\nKind" keeps its hyphen.
            if (i + 1 < text.size() && std::islower(static_cast<unsigned char>(text[i + 1]))) out.pop_back();
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void join(std::string& to, const std::string& part, const char* between) {
    if (part.empty()) return;
    if (!to.empty()) to += between;
    to += part;
}

// The texts shown inside a node, in tree order; `skip` and what is inside it left out.
void shownTexts(const Node& node, const Node* skip, std::vector<std::string>& out) {
    for (const auto& c : node.children()) {
        if (c.get() == skip || hidden(*c)) continue;
        if (const AccessInfo* info = c->accessInfo(); info && !info->name.empty()) {
            out.push_back(info->name);
            continue;
        }
        if (const std::string* text = c->textContent(); text && !text->empty()) out.push_back(oneLine(*text));
        shownTexts(*c, skip, out);
    }
}

std::string pictureName(const Node& node, const PictureNames& pictures) {
    if (const AccessInfo* info = node.accessInfo(); info && !info->description.empty()) return info->description;
    const auto* bitmap = dynamic_cast<const BitmapNode*>(&node);
    if (!bitmap || !bitmap->bitmap() || !pictures) return {};
    return pictures(*bitmap->bitmap());
}

void pictureNames(const Node& node, const PictureNames& pictures, std::string& out) {
    for (const auto& c : node.children()) {
        if (hidden(*c)) continue;
        join(out, pictureName(*c, pictures), ", ");
        pictureNames(*c, pictures, out);
    }
}

AccessRole roleOf(const Node& node, const PictureNames& pictures) {
    const AccessInfo* info = node.accessInfo();
    if (info && info->role != AccessRole::None) return info->role;
    if (editableField(node)) return AccessRole::EditableText;
    // A button that takes no presses now is still a button, a disabled one.
    if (takesFocus(node) || node.buttonMode()) {
        switch (node.focusable() ? node.focusRole() : FocusRole::Button) {
        case FocusRole::ListItem:
        case FocusRole::SelectorItem: return AccessRole::ListItem;
        case FocusRole::EditableText: return AccessRole::EditableText;
        case FocusRole::Tab: return AccessRole::Tab;
        case FocusRole::Wheel: return AccessRole::Wheel;
        default: return AccessRole::Button;
        }
    }
    if (const std::string* text = node.textContent(); text && !text->empty()) return AccessRole::Text;
    if (!pictureName(node, pictures).empty()) return AccessRole::Image;
    return AccessRole::None;
}

// Whether `above` is painted over `below`, neither lying inside the other:
// the later of their branches below their nearest common ancestor.
bool paintedOver(const Node& above, const Node& below) {
    std::vector<const Node*> chain;
    for (const Node* n = &below; n; n = n->parent()) chain.push_back(n);
    const Node* branch = &above;
    for (const Node* a = above.parent(); a; branch = a, a = a->parent()) {
        const auto at = std::find(chain.begin(), chain.end(), a);
        if (at == chain.end()) continue;
        if (at == chain.begin()) return false;  // `below` holds `above`
        return a->childIndex(branch) > a->childIndex(*(at - 1));
    }
    return false;
}

// The area `a` and `b` share.
double sharedArea(const Rect& a, const Rect& b) {
    const QRectF r = QRectF(a.x, a.y, a.w, a.h).intersected(QRectF(b.x, b.y, b.w, b.h));
    return r.isEmpty() ? 0 : r.width() * r.height();
}

// Roles whose nodes stand for all inside them.
bool leaf(AccessRole role) { return role != AccessRole::List && role != AccessRole::TabList && role != AccessRole::Dialog; }

class Reader {
public:
    Reader(const Stage& stage, const PictureNames& pictures) : _stage(stage), _pictures(pictures) {}

    Tree read() {
        const Node* scope = nullptr;
        findScope(_stage, scope);
        findGroups(scope ? *scope : static_cast<const Node&>(_stage));
        if (scope) {
            const std::size_t dialog = add(*scope, AccessRole::Dialog, NONE);
            walk(*scope, dialog);
            // A sheet is called by its title.
            for (std::size_t i = dialog + 1; i < _tree.items.size() && _tree.items[dialog].name.empty(); ++i)
                if (_tree.items[i].role == AccessRole::Heading) _tree.items[dialog].name = _tree.items[i].name;
        } else {
            walk(_stage, NONE);
        }
        order();
        return std::move(_tree);
    }

private:
    // The topmost focus scope on the stage, as the keyboard sees it.
    void findScope(const Node& node, const Node*& scope) const {
        for (const auto& c : node.children()) {
            if (hidden(*c)) continue;
            if (c->focusScope()) scope = c.get();
            findScope(*c, scope);
        }
    }

    // The blocks read together (a screen, the tab bar) and where they stand:
    // what another one is painted over is out of sight.
    void findGroups(const Node& node) {
        for (const auto& c : node.children()) {
            if (hidden(*c)) continue;
            if (c->focusGroup()) {
                const Rect box = _stage.focusBox(*c);
                if (!box.empty()) _groups.push_back({c.get(), box});
            }
            findGroups(*c);
        }
    }

    // Half or more of `box` lies under a block painted over the node (a row
    // behind the tab bar).
    bool covered(const Node& node, const Rect& box) const {
        const double whole = box.empty() ? 0 : box.w * box.h;
        if (whole <= 0) return false;
        for (const auto& [group, place] : _groups)
            if (sharedArea(box, place) >= whole / 2 && paintedOver(*group, node)) return true;
        return false;
    }

    void walk(const Node& node, std::size_t parent) {
        for (const auto& c : node.children()) {
            if (hidden(*c)) continue;
            const AccessRole role = roleOf(*c, _pictures);
            if (role == AccessRole::None) {
                walk(*c, parent);
                continue;
            }
            const std::size_t index = add(*c, role, parent);
            if (!leaf(role)) walk(*c, index);
        }
    }

    std::size_t add(const Node& node, AccessRole role, std::size_t parent) {
        Item item;
        item.id = node.serial();
        item.parent = parent;
        item.role = role;
        item.node = const_cast<Node*>(&node);
        const AccessInfo* info = node.accessInfo();
        const TextField* field = editableField(node);
        if (info && !info->name.empty()) {
            item.name = info->name;
        } else if (field) {
            // A field is named by the caption beside it, never by what is typed in it.
            std::vector<std::string> texts;
            if (node.parent()) shownTexts(*node.parent(), &node, texts);
            for (const auto& t : texts) join(item.name, t, " ");
        } else if (role == AccessRole::Image) {
            item.name = pictureName(node, _pictures);
        } else if (const std::string* text = node.textContent(); text && leaf(role)) {
            item.name = oneLine(*text);
        } else if (leaf(role)) {
            std::vector<std::string> texts;
            shownTexts(node, nullptr, texts);
            // A row reads as it shows its caption and what it holds: "Temperatur: 38,5 °C".
            for (const auto& t : texts) join(item.name, t, " ");
        }
        if (info && !info->description.empty() && role != AccessRole::Image) {
            item.description = info->description;
        } else if (leaf(role) && role != AccessRole::Image) {
            if (!dynamic_cast<const TextField*>(&node)) item.description = pictureName(node, _pictures);
            pictureNames(node, _pictures, item.description);
        }
        // A picture's button is called by what its picture says; a picture that says what the text does adds nothing.
        if (item.name.empty() && role != AccessRole::Image) item.name = std::exchange(item.description, {});
        if (item.description == item.name) item.description.clear();
        if (field) item.value = field->text();
        else if (info && info->value) item.value = info->value();
        // A wheel is called by what it sets and the row it shows, as every platform speaks its name.
        if (role == AccessRole::Wheel && !item.value.empty()) join(item.name, item.value, ": ");

        const bool focusable = takesFocus(node) && _stage.reachable(node);
        if (focusable) item.states |= FOCUSABLE;
        const Node* focus = _stage.focus() ? _stage.focus() : _stage.keyFocus();
        if (!focus) focus = _stage.readingStart();
        if (&node == focus) item.states |= FOCUSED;
        if (node.buttonMode() && !node.mouseEnabled()) item.states |= DISABLED;
        if (info && info->checked) item.states |= CHECKABLE | (*info->checked ? CHECKED : 0u);
        if (field) item.states |= EDITABLE | (field->multiline() ? MULTILINE : 0u);
        if (role == AccessRole::Dialog) item.states |= MODAL;
        item.box = _stage.focusBox(node);
        const Rect stageBox{0, 0, _stage.stageWidth(), _stage.stageHeight()};
        const bool outside = item.box.empty() || item.box.right() <= stageBox.x || item.box.x >= stageBox.right() ||
                             item.box.bottom() <= stageBox.y || item.box.y >= stageBox.bottom();
        if (outside) {
            item.states |= OFFSCREEN;
            if (item.box.empty()) item.box = node.boundsIn(&_stage);
        } else if (covered(node, item.box)) {
            item.states |= OFFSCREEN;
        }
        if (focusable && role != AccessRole::Wheel) item.actions |= PRESS;
        if (info && info->adjust) item.actions |= INCREMENT | DECREMENT;

        const std::size_t index = _tree.items.size();
        _tree.byId.emplace(item.id, index);
        if (item.states & FOCUSED) _tree.focused = index;
        _tree.items.push_back(std::move(item));
        if (parent == NONE) _tree.top.push_back(index);
        else _tree.items[parent].children.push_back(index);
        return index;
    }

    // Siblings in reading order: lines from top to bottom, each from left to right.
    void order() {
        auto sort = [this](std::vector<std::size_t>& list) {
            std::vector<Rect> boxes;
            boxes.reserve(list.size());
            for (std::size_t i : list) boxes.push_back(_tree.items[i].box);
            std::vector<std::size_t> sorted;
            sorted.reserve(list.size());
            for (std::size_t k : readingOrder(boxes)) sorted.push_back(list[k]);
            list = std::move(sorted);
        };
        sort(_tree.top);
        for (auto& item : _tree.items)
            if (item.children.size() > 1) sort(item.children);
    }

    const Stage& _stage;
    const PictureNames& _pictures;
    Tree _tree;
    std::vector<std::pair<const Node*, Rect>> _groups;
};

}  // namespace

Tree describe(const Stage& stage, const PictureNames& pictures) { return Reader(stage, pictures).read(); }

bool perform(Stage& stage, Node& node, Action action) {
    if (!stage.reachable(node)) return false;
    const AccessInfo* info = node.accessInfo();
    switch (action) {
    case PRESS:
        if (!takesFocus(node)) return false;
        stage.activate(node);
        return true;
    case INCREMENT:
    case DECREMENT:
        if (!info || !info->adjust) return false;
        info->adjust(action == INCREMENT ? 1 : -1);
        return true;
    }
    return false;
}

const char* roleName(AccessRole role) {
    switch (role) {
    case AccessRole::None: return "none";
    case AccessRole::Text: return "text";
    case AccessRole::Heading: return "heading";
    case AccessRole::Button: return "button";
    case AccessRole::Link: return "link";
    case AccessRole::EditableText: return "editable text";
    case AccessRole::List: return "list";
    case AccessRole::ListItem: return "list item";
    case AccessRole::TabList: return "tab list";
    case AccessRole::Tab: return "tab";
    case AccessRole::Wheel: return "wheel";
    case AccessRole::Image: return "image";
    case AccessRole::Dialog: return "dialog";
    }
    return "none";
}

}  // namespace platform::access
