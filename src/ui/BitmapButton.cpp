#include "ui/BitmapButton.h"

#include "platform/Stage.h"
#include "ui/Effects.h"

namespace ui {

BitmapButton::BitmapButton(platform::BitmapPtr bitmap) : BitmapSprite(std::move(bitmap)) {
    setButtonMode(true);
    // Raw listener: on itself; the release is watched through a handle.
    addEventListener(platform::pointer::DOWN, [this](platform::Event& e) {
        e.stopPropagation();
        setColorTransform(pressHighlight());
        // Watched from the root, so a release away from the button is noticed too.
        _press.begin(*root(), {}, [this](const platform::PointerEvent&) { setColorTransform(std::nullopt); });
    });
}

BitmapButton::~BitmapButton() = default;

}  // namespace ui
