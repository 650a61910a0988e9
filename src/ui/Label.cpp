#include "ui/Label.h"

namespace ui {

Label::Label(double size, std::uint32_t color, bool multiline, const std::string& font, bool bold, double leading,
             double letterSpacing, bool editable, bool centred) {
    setFont(font);
    TextField::setSize(size);
    setColor(color);
    setBold(bold);
    setLeading(leading);
    setLetterSpacing(letterSpacing);
    setMultiline(multiline);
    TextField::setAlign(centred ? platform::TextAlign::Center : platform::TextAlign::Left);
    setAutoSize(true);
    setEditable(editable);
    setMouseEnabled(editable);  // display-only labels let presses through to what lies around them
    if (editable) {
        // Raw listener: on itself.
        addEventListener(FOCUS_IN, [this](platform::Event&) {
            if (text() == PLACEHOLDER) setText("");
        });
    }
}

LabelMeasure::LabelMeasure(double size, const std::string& font)
    : _label(std::make_shared<Label>(size, style::TEXT_BLUE, false, font)) {}

platform::Size LabelMeasure::operator()(const std::string& text) {
    _label->setText(text);
    const platform::Size size{_label->width(), _label->height()};
    _label->setText({});
    return size;
}

}  // namespace ui
