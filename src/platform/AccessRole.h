#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// What a node is to assistive technology. None: whatever its focus role and
// its content make it (Access.h).
enum class AccessRole { None, Text, Heading, Button, Link, EditableText, List, ListItem, TabList, Tab, Wheel, Image, Dialog };

// What a node tells assistive technology beside what it shows.
struct AccessInfo {
    AccessRole role = AccessRole::None;
    std::string name;         // instead of the texts it shows (a picture's button)
    std::string description;  // what a picture shows
    std::function<std::string()> value;  // the value shown now (a wheel's row)
    std::function<void(int step)> adjust;  // a wheel turned `step` rows (+1: the next, a larger value)
    std::optional<bool> checked;         // a tab or a choice: the chosen one
    bool hidden = false;                 // it and all inside it are not there (a screen leaving)
};

}  // namespace platform
