/*
 * Draws a text in a rounded box that grows with it; each call of show measures the text anew and
 * repaints the whole box.
 */
#include "screens/dose/StatePanel.h"

#include "ui/Label.h"
#include "ui/Style.h"
#include "ui/TextStyle.h"

namespace {
constexpr double PAD = 22;
constexpr double EDGE = 4;
}  // namespace

StatePanel::StatePanel() {
    setName("doseState");
    _line = std::make_shared<ui::Label>(style::body(30).multiline().bold());
    _line->setName("doseStateLine");
    _line->setWidth(WIDTH - 2 * PAD);
    _line->setMouseEnabled(false);
    _line->setPosition(PAD, PAD);
    addChild(_line);
    // Comes last because show needs the label, and it gives the empty panel its first height.
    show({}, false);
}

const std::string& StatePanel::text() const { return _line->text(); }

void StatePanel::show(const std::string& line, bool warning) {
    _warning = warning;
    const std::uint32_t colour = warning ? style::BRAND_RED : style::TEXT_BLUE;
    _line->setColor(colour);
    _line->setText(line);
    // Measured after setText, since the height follows from the new text at the label's fixed
    // width of 556.
    _height = _line->textHeight() + 2 * PAD;
    auto& g = graphics();
    g.clear();
    g.fillRoundRect({0, 0, WIDTH, _height}, 24, platform::Fill::solid(colour));
    // The inset of 4 leaves the coloured shape visible as an edge; radius 20 is 24 less that
    // inset, which keeps the edge even at the corners.
    g.fillRoundRect({EDGE, EDGE, WIDTH - 2 * EDGE, _height - 2 * EDGE}, 20, platform::Fill::solid(style::WHITE));
}
