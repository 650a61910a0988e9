/*
 * Turns Up and Down into focus steps of -1 and 1 within a list; other keys, or a list outside a
 * stage, are reported as unhandled.
 */
#include "ui/ListKeys.h"

#include "platform/Focus.h"
#include "platform/Stage.h"

namespace ui {

platform::Node::FocusKeys listArrowKeys(platform::Node& list) {
    return [&list](int key, int) {
        if (key != platform::keys::UP && key != platform::keys::DOWN) return false;
        auto* stage = dynamic_cast<platform::Stage*>(list.root());
        if (!stage) return false;
        stage->moveKeyFocus(key == platform::keys::DOWN ? 1 : -1, &list, false);
        return true;
    };
}

}  // namespace ui
