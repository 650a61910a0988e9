#include "ui/BitmapButton.h"

#include "platform/Stage.h"
#include "ui/Effects.h"

namespace ui {

BitmapButton::BitmapButton(platform::BitmapPtr bitmap) : BitmapSprite(std::move(bitmap)) {
    setButtonMode(true);
    addEventListener(platform::pointer::DOWN, [this](platform::Event& e) {
        e.stopPropagation();
        setColorTransform(pressHighlight());
        release();
        _watchedStage = root();
        _upListener = _watchedStage->addEventListener(platform::pointer::UP, [this](platform::Event&) {
            setColorTransform(std::nullopt);
            release();
        });
    });
}

BitmapButton::~BitmapButton() { release(); }

void BitmapButton::release() {
    if (_watchedStage && _upListener) _watchedStage->removeEventListener(_upListener);
    _watchedStage = nullptr;
    _upListener = 0;
}

}  // namespace ui
