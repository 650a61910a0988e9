#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace ui {
class Label;
}

// The state line at the top of the dose screen, large on a white panel whose
// edge and text are brand red under a warning and text blue otherwise.
class StatePanel : public platform::Node {
public:
    static constexpr double WIDTH = 600;

    StatePanel();
    void show(const std::string& line, bool warning);
    const std::string& text() const;
    bool warning() const { return _warning; }

    const char* className() const override { return "StatePanel"; }
    double height() const override { return _height; }

private:
    std::shared_ptr<ui::Label> _line;
    bool _warning = false;
    double _height = 0;
};
