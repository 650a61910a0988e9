#include "ui/Label.h"

#include "domain/NumberGlue.h"

namespace ui {

Label::Label(const TextStyle& look) {
    setFont(look._font);
    TextField::setSize(look._size);
    setColor(look._color);
    setBold(look._bold);
    setLeading(look._leading);
    setLetterSpacing(look._letterSpacing);
    setMultiline(look._multiline);
    TextField::setAlign(look._centred ? platform::TextAlign::Center : platform::TextAlign::Left);
    setAutoSize(true);
    setEditable(look._editable);
    setBreakGlue(&number_glue::keepNumbersWithUnits);  // a number stays with its unit on every line shown
    setMouseEnabled(look._editable);  // display-only labels let presses through to what lies around them
    if (look._editable) {
        setFocusable(true);
        setFocusRole(platform::FocusRole::EditableText);
        // Raw listener: on itself.
        addEventListener(FOCUS_IN, [this](platform::Event&) {
            if (text() == PLACEHOLDER) setText("");
        });
    }
}

LabelMeasure::LabelMeasure(double size, const std::string& font)
    : _label(std::make_shared<Label>(TextStyle(size, font))) {}

platform::Size LabelMeasure::operator()(const std::string& text) {
    _label->setText(text);
    const platform::Size size{_label->width(), _label->height()};
    _label->setText({});
    return size;
}

}  // namespace ui
