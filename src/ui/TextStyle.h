#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "ui/Style.h"

namespace ui {

// How a label sets its text: size, colour, font family, weight and spacing,
// and whether it wraps, takes input or stays centred. Start from one of the
// faces below (style::body, style::headline, style::neutral) or a named look,
// and chain the rest; every step returns a new value:
//     style::headline(48).color(style::BRAND_RED).multiline().leading(-8)
class TextStyle {
public:
    TextStyle(double size, std::string font) : _size(size), _font(std::move(font)) {}

    [[nodiscard]] TextStyle color(std::uint32_t rgb) const { return with(&TextStyle::_color, rgb); }
    [[nodiscard]] TextStyle font(std::string family) const { return with(&TextStyle::_font, std::move(family)); }
    [[nodiscard]] TextStyle bold(bool on = true) const { return with(&TextStyle::_bold, on); }
    [[nodiscard]] TextStyle leading(double extra) const { return with(&TextStyle::_leading, extra); }
    [[nodiscard]] TextStyle letterSpacing(double extra) const { return with(&TextStyle::_letterSpacing, extra); }
    // Wraps at the width its owner gives and grows downwards; otherwise one
    // line as wide as its text.
    [[nodiscard]] TextStyle multiline(bool on = true) const { return with(&TextStyle::_multiline, on); }
    // Takes input; the placeholder text clears on focus.
    [[nodiscard]] TextStyle editable(bool on = true) const { return with(&TextStyle::_editable, on); }
    // Keeps the text's centre where it is when the text changes.
    [[nodiscard]] TextStyle centred(bool on = true) const { return with(&TextStyle::_centred, on); }

private:
    friend class Label;

    template <typename T, typename V>
    TextStyle with(T TextStyle::*field, V&& value) const {
        TextStyle s = *this;
        s.*field = std::forward<V>(value);
        return s;
    }

    double _size;
    std::string _font;
    std::uint32_t _color = style::TEXT_BLUE;
    bool _bold = false;
    double _leading = 0;
    double _letterSpacing = 0;
    bool _multiline = false;
    bool _editable = false;
    bool _centred = false;
};

}  // namespace ui

namespace style {

// The three faces, in text blue until told otherwise.
inline ui::TextStyle body(double size) { return {size, BODY_FONT}; }
inline ui::TextStyle headline(double size) { return {size, HEADLINE_FONT}; }
inline ui::TextStyle neutral(double size) { return {size, NEUTRAL_FONT}; }

// Looks the screens repeat.
// A screen's headline above its rows, wrapping with tight lines.
inline ui::TextStyle screenHeadline() { return headline(48).multiline().leading(-8); }
// The black paragraph under a headline that introduces a screen.
inline ui::TextStyle intro() { return body(24).color(BLACK).multiline(); }
// The white caption of a red row or plate.
inline ui::TextStyle rowCaption(double size) { return headline(size).color(WHITE); }

}  // namespace style
