#include "ui/Toast.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "platform/Ticker.h"
#include "ui/Label.h"
#include "ui/Style.h"

namespace ui {

namespace toast {

double alphaAfter(int ticks) {
    if (ticks <= HOLD_TICKS) return 1;
    return std::max(0.0, 1 - static_cast<double>(ticks - HOLD_TICKS) / FADE_TICKS);
}

}  // namespace toast

Toast::Toast() : _ticker(App::ticker()), _label(std::make_shared<Label>(style::headline(toast::TEXT_SIZE).color(style::WHITE))) {
    setName("toast");
    setMouseEnabled(false);
    setMouseChildren(false);
    auto& g = graphics();
    // The offset edge under red shapes, then the plate.
    g.fillRoundRect({0, 4, toast::WIDTH, toast::HEIGHT}, toast::RADIUS, platform::Fill::solid(style::RED_EDGE));
    g.fillRoundRect({0, 0, toast::WIDTH, toast::HEIGHT}, toast::RADIUS, platform::Fill::solid(style::BRAND_RED));
    _label->setName("toastText");
    addChild(_label);
}

Toast::~Toast() = default;

void Toast::show(const std::string& text) {
    _text = text;
    _label->setText(text);
    _label->setPosition(std::round((toast::WIDTH - _label->width()) / 2),
                        std::round((toast::HEIGHT - _label->height()) / 2));
    _ticks = 0;
    setAlpha(1);
    setVisible(true);
    if (!_tick) _tick = _ticker.start([this] { step(); });
}

void Toast::step() {
    const double a = toast::alphaAfter(++_ticks);
    if (a <= 0) return dismiss();
    setAlpha(a);
}

void Toast::dismiss() {
    _tick.reset();
    setVisible(false);
    removeFromParent();
}

}  // namespace ui
