#include "ui/SheetTitle.h"

#include <cmath>

#include "platform/Stage.h"
#include "ui/Style.h"
#include "ui/Label.h"
#include "ui/PillButton.h"

namespace ui {

namespace {
constexpr double MARGIN = 28;         // title and button from the bar's sides
constexpr double RADIUS = 26;         // the bar's upper corners
constexpr double TITLE_SIZE = 34;
}  // namespace

SheetTitle::SheetTitle(double width, const std::string& title) {
    setName("sheetTitle");
    auto& g = graphics();
    // Rounded at the top; the lower corners hide behind the sheet.
    g.fillRoundRect({0, -HEIGHT, width, HEIGHT + RADIUS}, RADIUS, platform::Fill::solid(style::CREAM));
    g.fillRect({0, -2, width, 2}, platform::Fill::solid(style::HAIRLINE));
    addEventListener(platform::pointer::DOWN, [](platform::Event& e) { e.stopPropagation(); });

    _cancel = std::make_shared<PillButton>(CANCEL);
    _cancel->setName("btnCancel");
    _cancel->setPosition(width - MARGIN - _cancel->width(), -std::round((HEIGHT + PillButton::HEIGHT) / 2));
    // Raw listeners: they are on its own children, which go with it.
    _cancel->addEventListener(platform::pointer::TAP, [this](platform::Event&) {
        dispatchEvent(platform::Event(EVENT_CANCEL, true));
    });
    addChild(_cancel);

    _title = std::make_shared<Label>(style::headline(TITLE_SIZE).color(style::BRAND_RED));
    _title->setAccessRole(platform::AccessRole::Heading);
    _title->setText(title);
    // A title too long for the room beside the button is set smaller.
    const double room = _cancel->x() - MARGIN - MARGIN;
    if (_title->textWidth() > room) _title->setSize(std::floor(TITLE_SIZE * room / _title->textWidth()));
    _title->setPosition(MARGIN, -std::round((HEIGHT + _title->textHeight()) / 2) - platform::TextField::GUTTER);
    addChild(_title);
}

}  // namespace ui
