/*
 * Shows a bitmap at its own size or stretched vertically in three slices. The setters record state
 * and report the change; bounds and hit tests use shownHeight(), so they follow the stretch.
 * Painting draws the base node's content first and the bitmap over it, and asks for the pixels
 * only then.
 */
#include "platform/BitmapNode.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

BitmapNode::BitmapNode(BitmapPtr bitmap, bool smooth) : _bitmap(std::move(bitmap)), _smooth(smooth) {}

void BitmapNode::setBitmap(BitmapPtr bitmap) {
    _bitmap = std::move(bitmap);
    // A stretch belongs to the bitmap it was set for; the new one shows at its own height until
    // setStretchedHeight() is called again.
    _stretched = false;
    contentChanged();
}

void BitmapNode::setSmooth(bool s) {
    _smooth = s;
    contentChanged();
}

void BitmapNode::setStretchedHeight(double height, double capTop, double capBottom) {
    const bool stretched = !_bitmap || height != _bitmap->height();
    if (stretched == _stretched && height == _height && capTop == _capTop && capBottom == _capBottom) return;
    _stretched = stretched;
    _height = height, _capTop = capTop, _capBottom = capBottom;
    contentChanged();
}

Rect BitmapNode::contentBounds() const {
    Rect r = Node::contentBounds();
    if (_bitmap) r = r.united({0, 0, _bitmap->width(), shownHeight()});
    return r;
}

bool BitmapNode::hitTestContent(Point p) const {
    // The whole rectangle counts as hit, transparent pixels included.
    if (_bitmap && Rect{0, 0, _bitmap->width(), shownHeight()}.contains(p)) return true;
    return Node::hitTestContent(p);
}

void BitmapNode::paintContent(QPainter& painter) const {
    Node::paintContent(painter);
    if (!_bitmap) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    if (_stretched) paintStretched(painter, _bitmap->image());
    else painter.drawImage(QRectF(0, 0, _bitmap->width(), _bitmap->height()), _bitmap->image());
}

void BitmapNode::paintStretched(QPainter& painter, const QImage& img) const {
    if (img.isNull() || _bitmap->height() <= 0 || _height <= 0) return;
    // Example: 80 pixel rows for 40 units give 2 per unit. Stretched to 100 with caps of 10, each
    // cap takes 20 rows, and the middle 40 rows fill 9.5 to 90.5.
    const double perUnit = img.height() / _bitmap->height();
    const double w = _bitmap->width();
    // The caps never take more than half of either height.
    const int limit = std::min(img.height(), static_cast<int>(std::ceil(_height * perUnit))) / 2;
    // At a height of 10 the same bitmap has a limit of 10 rows, so both caps shrink to 5 units and
    // just meet.
    const int top = std::min(static_cast<int>(std::lround(_capTop * perUnit)), limit);
    const int bottom = std::min(static_cast<int>(std::lround(_capBottom * perUnit)), limit);
    const double topUnits = top / perUnit, bottomUnits = bottom / perUnit;
    // The band reaches a pixel under both caps, so that no seam shows where they meet.
    const double seam = 1 / perUnit;
    const int bandTop = top, bandBottom = img.height() - bottom;
    if (bandBottom > bandTop)
        painter.drawImage(QRectF(0, std::max(0.0, topUnits - seam), w,
                                 std::min(_height, _height - bottomUnits + seam) - std::max(0.0, topUnits - seam)),
                          img, QRectF(0, bandTop, img.width(), bandBottom - bandTop));
    // The caps are drawn after the band, or its overlap would cover their edges.
    if (top > 0) painter.drawImage(QRectF(0, 0, w, topUnits), img, QRectF(0, 0, img.width(), top));
    if (bottom > 0)
        painter.drawImage(QRectF(0, _height - bottomUnits, w, bottomUnits), img,
                          QRectF(0, img.height() - bottom, img.width(), bottom));
}

}  // namespace platform
