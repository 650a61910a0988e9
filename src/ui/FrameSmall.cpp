#include "ui/FrameSmall.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "store/Storage.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"

namespace ui {

PhotoFrame::Cover PhotoFrame::cover(double square, double pictureWidth, double pictureHeight) {
    // The larger ratio fills both sides: a 200 x 100 picture in a square of 114 gets scale 1.14,
    // becomes 228 x 114 and sits at x -57, y 0.
    const double k = std::max(square / pictureWidth, square / pictureHeight);
    const double w = pictureWidth * k, h = pictureHeight * k;
    return {k, (square - w) / 2, (square - h) / 2, w, h};
}

PhotoFrame::PhotoFrame(const std::string& skin, double square) : _square(square) {
    setName(skin);
    auto& assets = App::assets();
    _frameWidth = assets.width(skin);
    _frameHeight = assets.height(skin);
    assets.skinInto(*this, skin);
    _picture = childByName("picture");
    // The clipping shape moves from the skin onto the holder, in the holder's units.
    auto msk = childByName("msk");
    removeChild(msk);
    // Subtracting the holder's position keeps the mask where the skin drew it.
    msk->setPosition(msk->x() - _picture->x(), msk->y() - _picture->y());
    _picture->setMask(msk);
}

PhotoFrame::~PhotoFrame() = default;

void PhotoFrame::setPhoto(const std::string& reference) {
    _load.invalidate();
    _picture->removeChildren();
    _shown.reset();
    if (reference.empty() || !App::STORAGE) return;
    // A later photo, or the frame's end, drops this one. Decoded at the size the
    // square has on the display, not the stored picture's.
    const int cover = static_cast<int>(std::ceil(_square * App::assets().scale()));
    App::STORAGE->loadImage(reference, _load.bind([this](platform::BitmapPtr photo) { show(std::move(photo)); }),
                            cover);
}

void PhotoFrame::show(platform::BitmapPtr photo) {
    _picture->removeChildren();
    _shown = std::move(photo);
    // A picture without width or height would make cover() divide by zero.
    if (!_shown || _shown->width() <= 0 || _shown->height() <= 0) return;
    const Cover c = cover(_square, _shown->width(), _shown->height());
    auto node = std::make_shared<platform::BitmapNode>(_shown, true);
    node->setScale(c.scale);
    node->setPosition(c.x, c.y);
    _picture->addChild(node);
}

FrameSmall::FrameSmall() : PhotoFrame("FrameSmall", PHOTO_WIDTH) {}

}  // namespace ui
