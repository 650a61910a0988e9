/*
 * Lays out a row that grows when it holds a picture. The constructor takes its parts from the skin
 * and ends in setPicture, which swaps the picture and runs layout. Pictures from the camera or
 * from storage arrive through received, which goes the same way and then raises the event. layout
 * puts the caption band below the picture area, or at the top when there is no picture.
 */
#include "ui/PhotoItem.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "store/Storage.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/services/Services.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "ui/TapTracker.h"
#include "ui/Style.h"

namespace ui {

// The smaller ratio decides and the other direction gets the free room: 1200 by 1600 in 600 by 400
// gives scale 0.25, so 300 by 400 at x 150, y 0. Both picture sides must be above zero.
PhotoItem::Fit PhotoItem::fitInside(double areaWidth, double areaHeight, double pictureWidth, double pictureHeight) {
    const double k = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
    const double w = pictureWidth * k, h = pictureHeight * k;
    return {k, (areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

PhotoItem::PhotoItem(const std::string& caption, std::string value, platform::NodePtr leftIcon,
                     platform::NodePtr rightIcon, platform::BitmapPtr picture)
    : _value(std::move(value)), _leftIcon(std::move(leftIcon)), _rightIcon(std::move(rightIcon)) {
    setName(_value);
    setButtonMode(true);
    setMouseChildren(false);
    App::assets().skinInto(*this, "PhotoItem");
    _bg = std::dynamic_pointer_cast<platform::BitmapNode>(childByName("bg"));
    _msk = childByName("msk");
    _holder = childByName("photo");
    _area = {_msk->x(), _msk->y(), _msk->width(), _msk->height()};
    _msk->setVisible(false);
    _holder->setVisible(false);
    _holder->setPosition(_area.x, _area.y);
    // Photos keep the soft corners of the picture area.
    auto corners = std::make_shared<platform::Node>();
    corners->graphics().fillRoundRect({0, 0, _area.w, _area.h}, 12, platform::Fill::solid(style::WHITE));
    _holder->setMask(corners);

    if (_leftIcon) addChild(_leftIcon);
    if (_rightIcon) addChild(_rightIcon);
    _caption = std::make_shared<ui::Label>(style::rowCaption(36).multiline());
    _caption->setDropShadow(ui::captionShadow());
    _caption->setText(caption);
    addChild(_caption);

    _tap = std::make_unique<ui::TapTracker>(*this, [this] { openCamera(); }, _bg.get());
    // Comes last because its layout needs the background, holder and caption in place; it runs
    // even without a picture.
    setPicture(std::move(picture));
}

// Defined here, where TapTracker is a complete type, as its unique_ptr needs.
PhotoItem::~PhotoItem() = default;

double PhotoItem::width() const { return _bg->width(); }
double PhotoItem::height() const { return _bg->height(); }

void PhotoItem::setPicture(platform::BitmapPtr picture) {
    _load.invalidate();  // a stored picture still loading no longer counts
    _holder->removeChildren();
    _photo = std::move(picture);
    if (_photo && _photo->width() > 0 && _photo->height() > 0) {
        const Fit fit = fitInside(_area.w, _area.h, _photo->width(), _photo->height());
        auto shown = std::make_shared<platform::BitmapNode>(_photo, true);
        shown->setScale(fit.scale);
        shown->setPosition(fit.x, fit.y);
        _holder->addChild(shown);
    }
    layout();
}

void PhotoItem::loadPath(const std::string& reference) {
    if (reference.empty() || !App::STORAGE) return;
    // Drops an earlier load first, so that its picture cannot arrive after this one's.
    _load.invalidate();
    App::STORAGE->loadImage(reference, _load.bind([this](platform::BitmapPtr picture) { received(std::move(picture)); }));
}

void PhotoItem::openCamera() {
    auto& camera = App::services().camera;
    if (!camera || !camera->available()) return;
    // The row may be gone by the time the camera answers, so the callback keeps only a weak
    // reference and checks it before touching this.
    std::weak_ptr<platform::Node> self = weak_from_this();
    camera->capture([this, self](platform::CaptureResult result) {
        if (self.expired()) return;
        switch (result.status) {
        case platform::CaptureResult::Status::Picture: received(std::move(result.picture)); break;
        case platform::CaptureResult::Status::Error: App::log("error capturing photo"); break;
        case platform::CaptureResult::Status::Cancelled: break;
        }
    });
}

void PhotoItem::received(platform::BitmapPtr picture) {
    if (!picture) return;
    // Shown before the event goes out, so listeners already find the new picture and row height.
    setPicture(std::move(picture));
    dispatchEvent(PhotoItemEvent());
}

void PhotoItem::layout() {
    const bool hasPicture = _photo != nullptr;
    // Icons and caption are centred in the 100 unit band, then moved down by b: with an area
    // ending at 320 the row is 420 high and an icon 40 high sits at 350.
    const double b = hasPicture ? _area.bottom() : 0;
    _bg->setStretchedHeight(b + BAND_HEIGHT, ui::ROW_CAP);
    const double rowWidth = _bg->width();
    if (_leftIcon) _leftIcon->setPosition(20, std::round((BAND_HEIGHT - _leftIcon->height()) / 2) + b);
    if (_rightIcon)
        _rightIcon->setPosition(rowWidth - _rightIcon->width() - 20,
                                std::round((BAND_HEIGHT - _rightIcon->height()) / 2) + b);
    const double x = _leftIcon ? 110 : 20;
    _caption->setX(x);
    // Ends at the right icon's left edge. Set before textHeight() is read, because the caption
    // wraps to this width.
    _caption->setWidth(rowWidth - x - (_rightIcon ? _rightIcon->width() + 20 : 20));
    _caption->setY(std::round((BAND_HEIGHT - _caption->textHeight()) / 2) + b);
    _holder->setVisible(hasPicture);
    _msk->setVisible(false);
}

}  // namespace ui
