#include "ui/ScrollSelectorItem.h"

#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/Style.h"

namespace ui {

ScrollSelectorItem::ScrollSelectorItem(double width, double height) : _viewHeight(height) {
    setMouseChildren(false);
    setFocusable(true);
    setFocusRole(platform::FocusRole::SelectorItem);
    // Enter and Space choose it as a tap does.
    setActivation([this] { dispatchEvent(platform::Event(EVENT_SELECTED)); });
    // The whole view takes presses.
    graphics().fillRect({0, 0, width, height}, platform::Fill::solid(style::WHITE, 0));

    _check = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("CheckPicker"));
    _check->setPosition(CHECK_X, CHECK_Y);
    _check->setVisible(false);
    addChild(_check);

    _caption = std::make_shared<ui::Label>(style::neutral(CAPTION_SIZE).color(COLOR).multiline());
    _caption->setWidth(width - CAPTION_X);
    _caption->setPosition(CAPTION_X, CAPTION_Y);
    addChild(_caption);

    // Raw listener: on itself.
    addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { onPress(e); });
}

ScrollSelectorItem::~ScrollSelectorItem() = default;

void ScrollSelectorItem::setEntry(ScrollSelectorEntryPtr entry, bool marked) {
    _entry = std::move(entry);
    _caption->setSize(_captionSize);
    _caption->setText(_entry ? _entry->caption : std::string());
    if (_caption->numLines() > 1) {
        _caption->setSize(CAPTION_SIZE_SMALL);
        // Two small lines, at their font's own spacing, sit in the middle of the view.
        _caption->setY(std::round((_viewHeight - _caption->textHeight()) / 2) - platform::TextField::GUTTER);
    } else {
        // A smaller line keeps the middle of a full-size one.
        _caption->setY(CAPTION_Y + std::round((CAPTION_SIZE - _captionSize) * 0.6));
    }
    setMarked(marked);
}

void ScrollSelectorItem::setCaptionSize(double size) {
    _captionSize = size;
    if (_entry) setEntry(_entry, _marked);
}

double ScrollSelectorItem::fittingSize(const std::vector<std::string>& captions, double width) {
    ui::Label probe(style::neutral(CAPTION_SIZE).color(COLOR));
    const double room = width - CAPTION_X - platform::TextField::GUTTER - RIGHT_MARGIN;
    double size = CAPTION_SIZE;
    for (const auto& caption : captions) {
        probe.setText(caption);
        const double w = probe.textWidth();
        if (w <= room || w * LEAST_ONE_LINE_SIZE / CAPTION_SIZE > room) continue;  // fits, or goes to two lines
        size = std::min(size, std::floor(CAPTION_SIZE * room / w));
    }
    return size;
}

void ScrollSelectorItem::setMarked(bool marked) {
    _marked = marked;
    _check->setVisible(marked);
    _caption->setColor(marked ? COLOR_MARKED : COLOR);
}

void ScrollSelectorItem::onPress(platform::Event& e) {
    const auto& p = static_cast<const platform::PointerEvent&>(e);
    _pressPoint = p.localPoint(*this);
    _pressStageToLocal = globalTransform().inverted();
    setMarked(true);
    _watch.begin(
        *root(),
        [this](const platform::PointerEvent& ev) {
            if (_marked && movedAway(ev)) setMarked(false);
        },
        [this](const platform::PointerEvent& ev) {
            if (_marked && movedAway(ev)) setMarked(false);
            // Listeners may discard the selector that holds this view: dispatch last.
            if (_marked) dispatchEvent(platform::Event(EVENT_SELECTED));
        });
}

// The pointer counts as moved when it lies more than 10 units from the press
// point, measured on the view as it is now (the view may have coasted away
// under a resting finger) and as it was at the press (the view follows a
// dragging finger, so on the view alone a drag would never count).
bool ScrollSelectorItem::movedAway(const platform::Event& e) const {
    const auto& p = static_cast<const platform::PointerEvent&>(e);
    const platform::Point now = p.localPoint(*this);
    const QPointF then = _pressStageToLocal.map(QPointF(p.stageX(), p.stageY()));
    auto far = [this](double x, double y) { return std::hypot(x - _pressPoint.x, y - _pressPoint.y) > MAX_DISTANCE; };
    return far(now.x, now.y) || far(then.x(), then.y());
}


}  // namespace ui
