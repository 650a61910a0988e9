/*
 * Computes and draws the thin scroll bar of a moving view, then fades it out. moved() redraws the
 * thumb when its shape changes and cancels a running fade; linger() starts a tick in which step()
 * lowers the strength until dismiss() takes the bar out of its parent. The owner puts the bar into
 * a parent, since nothing here does.
 */
#include "ui/ScrollIndicator.h"

#include <algorithm>

#include "app/App.h"
#include "platform/Ticker.h"
#include "ui/Style.h"

namespace ui {

namespace scroll_indicator {

Thumb thumb(double track, double view, double content, double offset) {
    if (track <= 0 || content <= 0) return {0, 0};
    const double range = std::max(0.0, content - view);
    // Capped at the track, so that on a track shorter than MIN_LENGTH the clamp's lower bound does
    // not exceed its upper one.
    const double minimum = std::min(MIN_LENGTH, track);
    double length = std::clamp(track * view / content, minimum, track);
    const double over = offset < 0 ? -offset : offset > range ? offset - range : 0;
    // Track 200, view 400 and content 1000 give a length of 80; at offset 650, 50 past the range
    // of 600, it is 80 - 50 * 200 / 1000 = 70, with its top at 130.
    length = std::max(minimum, length - over * track / content);
    const double ratio = range > 0 ? std::clamp(offset / range, 0.0, 1.0) : 0;
    return {ratio * (track - length), length};
}

double alphaAfter(int ticks) {
    if (ticks <= HOLD_TICKS) return 1;
    // 30 ticks give 1 - 6 / 12 = 0.5, and 36 give 0.
    return std::max(0.0, 1 - static_cast<double>(ticks - HOLD_TICKS) / FADE_TICKS);
}

}  // namespace scroll_indicator

ScrollIndicator::ScrollIndicator() : _ticker(App::ticker()) {
    setName("scrollIndicator");
    setMouseEnabled(false);
    setMouseChildren(false);
}

ScrollIndicator::~ScrollIndicator() = default;

void ScrollIndicator::moved(double x, double trackTop, double track, double view, double content, double offset) {
    const auto t = scroll_indicator::thumb(track, view, content, offset);
    if (t.top != _thumb.top || t.length != _thumb.length || track != _track || graphics().empty()) {
        _thumb = t;
        _track = track;
        auto& g = graphics();
        g.clear();
        constexpr double w = scroll_indicator::WIDTH;
        // The bar's bounds are its whole track, clear but for the thumb: a move changes
        // the pixels of the thumb only, not where the picture it is drawn into begins.
        g.fillRect({0, 0, w, track}, platform::Fill::solid(style::TEXT_BLUE, 0));
        g.fillRoundRect({0, t.top, w, t.length}, w / 2, platform::Fill::solid(style::TEXT_BLUE));
    }
    setPosition(x, trackTop);
    _tick.reset();
    setStrength(1);
    setVisible(true);
}

void ScrollIndicator::setStrength(double strength) { setAlpha(scroll_indicator::ALPHA * std::clamp(strength, 0.0, 1.0)); }

void ScrollIndicator::linger() {
    if (!parent()) return;
    // A repeated call restarts the hold and keeps the tick already running.
    _still = 0;
    if (!_tick) _tick = _ticker.start([this] { step(); });
}

void ScrollIndicator::step() {
    ++_still;
    const double a = scroll_indicator::alphaAfter(_still);
    if (a <= 0) return dismiss();
    setStrength(a);
}

void ScrollIndicator::dismiss() {
    _tick.reset();
    setVisible(false);
    removeFromParent();
}

}  // namespace ui
