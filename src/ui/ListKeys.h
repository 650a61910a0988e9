#pragma once
#include "platform/Node.h"

namespace ui {

// The arrow keys of a list: Up and Down move the focus to the row above or
// below inside `list`, stopping at its ends. Set on the list with setFocusKeys.
platform::Node::FocusKeys listArrowKeys(platform::Node& list);

}  // namespace ui
