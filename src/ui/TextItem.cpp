#include "ui/TextItem.h"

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
constexpr double ICON_X = 20, ICON_Y = 20;
constexpr double TEXT_X = 110;
constexpr double FIELD_GAP = 10;     // between the icon and the field
constexpr double BOTTOM_MARGIN = 20;  // below the field's text
// The caps of the Box artwork: the top keeps the rounded corners, the title
// area and the upper end of the field's inset; the bottom keeps the lower end.
constexpr double BOX_TOP = 112, BOX_BOTTOM = 34;
}  // namespace

TextItem::TextItem(const std::string& title, std::string value, platform::BitmapPtr icon)
    : TextItem(title, std::move(value), PLACEHOLDER, std::move(icon)) {}

TextItem::TextItem(const std::string& title, std::string value, const std::string& text, platform::BitmapPtr icon)
    : _value(std::move(value)) {
    buildBox();
    _icon = std::make_shared<ui::BitmapSprite>(std::move(icon));
    _icon->setPosition(ICON_X, ICON_Y);
    addChild(_icon);

    _title = std::make_shared<ui::Label>(style::rowCaption(36));
    _title->setDropShadow(ui::captionShadow());
    _title->setText(title);
    addChild(_title);

    _field = std::make_shared<ui::Label>(style::body(36).color(style::WHITE).multiline().editable());
    _field->setAcceptsNewlines(false);  // Enter ends editing; the text stays one paragraph
    _field->setWidth(_boxWidth - 40 - (TEXT_X - ICON_X));
    _field->setText(text);
    addChild(_field);

    // Raw listeners: they are on its own children, which go with it.
    _field->addEventListener(platform::TextField::FOCUS_IN, [this](platform::Event&) { focusIn(); });
    _field->addEventListener(platform::TextField::FOCUS_OUT, [this](platform::Event&) { focusOut(); });
    // The box follows the text while it is typed, so that every line stays on it.
    _field->addEventListener(platform::TextField::CHANGE, [this](platform::Event&) {
        const double before = _boxHeight;
        layout();
        if (_boxHeight != before) dispatchEvent(TextItemEvent(TextItemEvent::RESIZED));
    });

    // Presses darken the row and travel on (the screen may scroll); a tap raises nothing.
    _tap = std::make_unique<ui::TapTracker>(*this, nullptr);
    layout();
}

TextItem::~TextItem() = default;

const std::string& TextItem::text() const { return _field->text(); }

void TextItem::setText(const std::string& text) {
    _field->setText(text);
    layout();
}

void TextItem::buildBox() {
    _box = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("Box"));
    _box->setName("Box");
    _boxWidth = _box->bitmap()->width();
    addChild(_box);
}

void TextItem::setBoxHeight(double h) {
    _boxHeight = h;
    _box->setStretchedHeight(h, BOX_TOP, BOX_BOTTOM);
}

void TextItem::layout() {
    const double iconH = _icon->height();
    _title->setPosition(TEXT_X, ICON_Y + (iconH - _title->textHeight()) * 0.5);
    const double fieldY = ICON_Y + iconH + FIELD_GAP;
    _field->setPosition(TEXT_X, fieldY);
    _field->setWidth(_boxWidth - 40 - (TEXT_X - ICON_X));
    setBoxHeight(fieldY + _field->textHeight() + BOTTOM_MARGIN);
}

void TextItem::focusIn() {
    _tap->setEnabled(false);
    setColorTransform(std::nullopt);
    // While the field grows under the typing, the row lies above its neighbours.
    Node* owner = parent();
    if (auto self = weak_from_this().lock(); owner && self) {
        _editIndex = owner->childIndex(this);
        owner->addChild(self);
    }
}

void TextItem::focusOut() {
    Node* owner = parent();
    if (auto self = weak_from_this().lock(); owner && self && _editIndex >= 0) owner->addChildAt(self, _editIndex);
    _editIndex = -1;
    _tap->setEnabled(true);
    layout();
    dispatchEvent(TextItemEvent());
}

}  // namespace ui
