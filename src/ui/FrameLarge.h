#pragma once
#include "ui/FrameSmall.h"

namespace ui {

// The large frame of the child card.
class FrameLarge : public PhotoFrame {
public:
    static constexpr double PHOTO_WIDTH = 294;
    static constexpr double PHOTO_HEIGHT = 294;
    FrameLarge();
    const char* className() const override { return "FrameLarge"; }
};

}  // namespace ui
