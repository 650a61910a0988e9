#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AccessRole.h"
#include "platform/Geometry.h"

namespace platform {

class Bitmap;
class Node;
class Stage;

// The display tree as assistive technology sees it: one item per node that
// means something to a parent (a text, a button, a row, a field, a tab, a
// wheel, a picture that says something, a sheet), with no toolkit's types in
// it, for the desktop's accessibility bridge and the web's hidden elements
// alike. Hidden, fully transparent and leaving nodes are not in it, nor what
// lies behind an open sheet; decoration (a picture without a description, a
// node without text) is not in it either, its meaningful children are lifted
// to the nearest item above it.
namespace access {

enum State : unsigned {
    FOCUSABLE = 1u << 0,
    FOCUSED = 1u << 1,
    OFFSCREEN = 1u << 2,  // outside the stage, clipped away, or half under a block painted over it
    DISABLED = 1u << 3,
    CHECKABLE = 1u << 4,
    CHECKED = 1u << 5,
    EDITABLE = 1u << 6,
    MULTILINE = 1u << 7,
    MODAL = 1u << 8,
};

enum Action : unsigned {
    PRESS = 1u << 0,      // what a tap does
    INCREMENT = 1u << 1,  // a wheel one row on
    DECREMENT = 1u << 2,  // a wheel one row back
};

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

struct Item {
    std::uint64_t id = 0;  // the node's serial: the same node keeps it, no other node has it
    std::size_t parent = NONE;  // index in Tree::items, NONE at the top
    std::vector<std::size_t> children;
    AccessRole role = AccessRole::Text;
    std::string name;         // what it is called, from what it shows
    std::string description;  // what its pictures show
    std::string value;        // a field's text, a wheel's row
    unsigned states = 0;
    unsigned actions = 0;
    Rect box;            // on the stage, cut by the masks above it
    Node* node = nullptr;  // valid while the tree it was read from stays as it is
};

struct Tree {
    std::vector<Item> items;     // parents before their children
    std::vector<std::size_t> top;  // the items without a parent, in reading order
    std::unordered_map<std::uint64_t, std::size_t> byId;
    const Item* find(std::uint64_t id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : &items[it->second];
    }
    std::size_t focused = NONE;  // the item with the keyboard focus or being edited
};

// A picture's short description, by its bitmap; empty for decoration.
using PictureNames = std::function<std::string(const Bitmap&)>;

Tree describe(const Stage& stage, const PictureNames& pictures = {});

// Does what the action means on a node of the stage's tree (a press acts like
// Enter, which acts like a tap); false when the node does not offer it.
bool perform(Stage& stage, Node& node, Action action);

// The role's name in English, for logs and tests.
const char* roleName(AccessRole role);

}  // namespace access
}  // namespace platform
