#pragma once
#include "platform/Filters.h"
#include "ui/Style.h"

namespace ui {

// The soft shadow under row captions, header captions and date texts.
inline platform::DropShadow captionShadow() {
    platform::DropShadow s;
    s.distance = 1;
    s.angle = 45;
    s.rgb = style::BLACK;
    s.alpha = 0.25;
    s.blurX = s.blurY = 5;
    s.strength = 1;
    s.passes = 3;
    return s;
}

// Applied while a widget is pressed: each colour channel becomes 1.1 x value - 40.
inline platform::ColorTransform pressHighlight() {
    platform::ColorTransform c;
    c.redMultiplier = c.greenMultiplier = c.blueMultiplier = 1.1;
    c.redOffset = c.greenOffset = c.blueOffset = -40;
    return c;
}

}  // namespace ui
