#include "ui/ListItem.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "ui/BitmapSprite.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "ui/TapTracker.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double ICON_MARGIN = 20;   // icons from the row's edges
constexpr double CAPTION_X = 110;    // caption beside a left icon
constexpr double CAPTION_RAISE = 4;  // captions sit a little above the middle, except on a top row
constexpr double CAPTION_ROOM = 10;  // the least room above and below a caption of several lines
constexpr double TIGHTEST_LEADING = -14;
constexpr double LEAST_CAPTION_SIZE = 28;  // the smallest a caption is set to fit its row
}  // namespace

ListItem::Icon::Icon(platform::BitmapPtr bitmap) : node(sprite(std::move(bitmap))) {}

ListItem::ListItem(const std::string& text, std::string value, Icon leftIcon, Icon rightIcon, double letterSpacing,
                   double lineSpacing, double fontSize)
    : _value(std::move(value)), _iconLeft(std::move(leftIcon.node)), _iconRight(std::move(rightIcon.node)) {
    _label = std::make_shared<ui::Label>(
        style::rowCaption(fontSize).multiline().leading(lineSpacing).letterSpacing(letterSpacing));
    _lineSpacing = lineSpacing;
    _fontSize = fontSize;
    _label->setDropShadow(ui::captionShadow());
    _label->setText(text);
    setButtonMode(true);
    setFocusRole(platform::FocusRole::ListItem);
    _tap = std::make_unique<ui::TapTracker>(*this, [this] { dispatchEvent(ListEvent(_value)); });
}

ListItem::~ListItem() = default;

platform::NodePtr ListItem::sprite(platform::BitmapPtr bitmap) {
    if (!bitmap) return nullptr;
    return std::make_shared<ui::BitmapSprite>(std::move(bitmap));
}

const char* ListItem::backgroundAsset(const std::string& type) {
    if (type == TOP) return "ListButtonFirst";
    if (type == MIDDLE) return "ListButtonDark";
    if (type == BOTTOM) return "ListButtonLast";
    if (type == ACTION) return "ListButtonAction";
    return "ListButtonSingle";
}

void ListItem::setType(const std::string& type) {
    if (type == _type) return;  // a list restyles all its rows as each one is added
    _type = type;
    redraw();
}

const std::string& ListItem::text() const { return _label->text(); }

void ListItem::setText(const std::string& text) {
    _label->setText(text);
    redraw();
}

void ListItem::setLeftIcon(platform::BitmapPtr bitmap) {
    // The old icon leaves the row before its pointer is overwritten, as it could not be found
    // through the member afterwards. An icon set before any style was given has not been added
    // yet, hence the parent check.
    if (_iconLeft && _iconLeft->parent() == this) removeChild(_iconLeft);
    _iconLeft = sprite(std::move(bitmap));
    redraw();
}

void ListItem::setRightIcon(platform::BitmapPtr bitmap) {
    if (_iconRight && _iconRight->parent() == this) removeChild(_iconRight);
    _iconRight = sprite(std::move(bitmap));
    redraw();
}

void ListItem::redraw() {
    if (_type.empty()) return;
    const platform::BitmapPtr bg = App::assets().bitmap(backgroundAsset(_type));
    const double w = bg->width(), h = bg->height();
    auto& g = graphics();
    g.clear();
    g.fillRect({0, 0, w, h}, platform::Fill::image(bg, false, true));

    if (_iconLeft) {
        _iconLeft->setPosition(ICON_MARGIN, std::round((h - _iconLeft->height()) / 2));
        if (_iconLeft->parent() != this) addChild(_iconLeft);
    }
    if (_iconRight) {
        _iconRight->setPosition(w - _iconRight->width() - ICON_MARGIN, std::round((h - _iconRight->height()) / 2));
        if (_iconRight->parent() != this) addChild(_iconRight);
    }
    const bool action = _type == ACTION;
    _label->setColor(action ? style::BRAND_RED : style::WHITE);
    _label->setDropShadow(action ? std::nullopt : std::optional<platform::DropShadow>(ui::captionShadow()));
    const double x = _iconLeft ? CAPTION_X : ICON_MARGIN;
    const double right = _iconRight ? _iconRight->width() + ICON_MARGIN : ICON_MARGIN;
    _label->setWidth(w - x - right);
    // A caption of several lines keeps at least the font's own line spacing,
    // never lines on each other. One that does not fit the row with its room
    // above and below is set smaller (it may then fit on one line), down to
    // the least caption size; only beyond that do its lines draw closer.
    _label->setSize(_fontSize);
    _label->setLeading(_lineSpacing);
    if (_label->numLines() > 1) _label->setLeading(std::max(_lineSpacing, 0.0));
    const double room = h - 2 * CAPTION_ROOM;
    while (_label->numLines() > 1 && _label->textHeight() > room && _label->getSize() > LEAST_CAPTION_SIZE) {
        _label->setSize(_label->getSize() - 1);
        _label->setLeading(_label->numLines() > 1 ? std::max(_lineSpacing, 0.0) : _lineSpacing);
    }
    while (_label->numLines() > 1 && _label->textHeight() > room && _label->leading() > TIGHTEST_LEADING)
        _label->setLeading(_label->leading() - 1);
    _label->setX(x);
    _label->setY(std::round((h - _label->textHeight()) / 2) - (_type == TOP ? 0 : CAPTION_RAISE));
    if (_label->parent() != this) addChild(_label);
}

}  // namespace ui
