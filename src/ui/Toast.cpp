/*
 * Shows a short message on a plate sized to its text, then holds and fades it by counting ticker
 * callbacks. show() lays out the plate, sets the count to zero and subscribes if no subscription
 * runs; each tick calls step(), which lowers the alpha until it reaches 0 and dismiss() drops the
 * subscription. show() doesn't attach the node, so the caller must add it to a parent.
 */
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
    // The cast keeps the division from truncating: tick 117 gives 1 - 9/18 = 0.5, and tick 126
    // gives 0.
    return std::max(0.0, 1 - static_cast<double>(ticks - HOLD_TICKS) / FADE_TICKS);
}

}  // namespace toast

Toast::Toast() : _ticker(App::ticker()), _label(std::make_shared<Label>(style::headline(toast::TEXT_SIZE).color(style::WHITE))) {
    setName("toast");
    setMouseEnabled(false);
    setMouseChildren(false);
    _label->setName("toastText");
    addChild(_label);
}

Toast::~Toast() = default;

void Toast::draw() {
    auto& g = graphics();
    g.clear();
    // A dark plate that stands out on the red rows and the cream paper alike, a soft
    // shadow under it, and a yellow tick before the text.
    g.fillRoundRect({0, 5, _width, toast::HEIGHT}, toast::RADIUS, platform::Fill::solid(style::BLACK, 0.18));
    g.fillRoundRect({0, 0, _width, toast::HEIGHT}, toast::RADIUS, platform::Fill::solid(style::TEXT_BLUE));
    const double c = toast::HEIGHT / 2;
    g.line({toast::TICK_X, c + 1}, {toast::TICK_X + 9, c + 10}, 6, style::CAPTION_YELLOW);
    g.line({toast::TICK_X + 9, c + 10}, {toast::TICK_X + 26, c - 10}, 6, style::CAPTION_YELLOW);
}

void Toast::show(const std::string& text) {
    _text = text;
    _label->setText(text);
    const double left = toast::TICK_X + 26 + toast::GAP;
    // Measured after setText(). Text starts at 34 + 26 + 18 = 78, so labels up to 208 wide keep
    // the minimum of 320.
    _width = std::max(toast::MIN_WIDTH, std::round(left + _label->width() + toast::TICK_X));
    _label->setPosition(left, std::round((toast::HEIGHT - _label->height()) / 2));
    draw();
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
