#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace ui {
class Label;
class PillButton;

// The bar on top of a sheet (a picker or a selector): what is being chosen on
// the left, a cancel button on the right. It lies above its origin, HEIGHT
// tall, so that a sheet places it at its own top edge. A tap on the button
// raises EVENT_CANCEL; presses elsewhere on the bar stop there.
class SheetTitle : public platform::Node {
public:
    static constexpr const char* EVENT_CANCEL = "event_sheet_cancel";
    static constexpr double HEIGHT = 84;
    static constexpr const char* CANCEL = "Abbrechen";

    SheetTitle(double width, const std::string& title);

    const Label& title() const { return *_title; }
    const PillButton& cancelButton() const { return *_cancel; }
    const char* className() const override { return "SheetTitle"; }

private:
    std::shared_ptr<Label> _title;
    std::shared_ptr<PillButton> _cancel;
};

}  // namespace ui
