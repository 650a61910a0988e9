/*
 * Paints a pill once, in the constructor, after measuring the caption that decides its width.
 */
#include "ui/PillButton.h"

#include <algorithm>
#include <cmath>

#include "platform/Stage.h"
#include "ui/Style.h"
#include "ui/Label.h"

namespace ui {

namespace {
constexpr double PAD = 22;  // the caption from the button's ends
constexpr double CAPTION_SIZE = 24;
}  // namespace

PillButton::PillButton(const std::string& caption, double minWidth, double height) {
    _caption = std::make_shared<Label>(style::body(CAPTION_SIZE).color(style::WHITE).bold());
    _caption->setText(caption);
    // A caption 100.4 wide gives 101 + 44 = 145, unless minWidth is larger.
    const double w = std::max(minWidth, std::ceil(_caption->textWidth()) + 2 * PAD);
    auto& g = graphics();
    g.fillRoundRect({0, 3, w, height}, height / 2, platform::Fill::solid(style::RED_EDGE));
    g.fillRoundRect({0, 0, w, height}, height / 2,
                    platform::Fill::linear({0, 0}, {0, height}, {{0, style::RED_LIGHT, 1}, {1, style::RED_DEEP, 1}}));
    // Centres the visible text; the label's own origin lies one gutter up and left of it.
    _caption->setPosition(std::round((w - _caption->textWidth()) / 2) - platform::TextField::GUTTER,
                          std::round((height - _caption->textHeight()) / 2) - platform::TextField::GUTTER);
    addChild(_caption);
    setButtonMode(true);
    // Keeps a press from also reaching the nodes around the button.
    addEventListener(platform::pointer::DOWN, [](platform::Event& e) { e.stopPropagation(); });
}

}  // namespace ui
