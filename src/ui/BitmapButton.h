#pragma once
#include "platform/Stage.h"
#include "ui/BitmapSprite.h"

namespace ui {

// A pressable picture. A press never reaches the nodes around it (so it never
// starts drag scrolling) and darkens the button until the pointer is released.
// Owners listen for platform::pointer::TAP.
class BitmapButton : public BitmapSprite {
public:
    explicit BitmapButton(platform::BitmapPtr bitmap);
    ~BitmapButton() override;
    const char* className() const override { return "BitmapButton"; }

private:
    platform::PressWatch _press;
};

}  // namespace ui
