#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace ui {
class Label;

// A rounded red button with a white caption, sized to its caption (or wider).
// A press stays on it; owners listen for platform::pointer::TAP.
class PillButton : public platform::Node {
public:
    static constexpr double HEIGHT = 52;
    PillButton(const std::string& caption, double minWidth = 0, double height = HEIGHT);
    const Label& caption() const { return *_caption; }
    const char* className() const override { return "PillButton"; }

private:
    std::shared_ptr<Label> _caption;
};

}  // namespace ui
