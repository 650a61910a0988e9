#include "platform/BitmapNode.h"

#include <QPainter>

namespace platform {

BitmapNode::BitmapNode(BitmapPtr bitmap, bool smooth) : _bitmap(std::move(bitmap)), _smooth(smooth) {}

void BitmapNode::setBitmap(BitmapPtr bitmap) {
    _bitmap = std::move(bitmap);
    contentChanged();
}

void BitmapNode::setSmooth(bool s) {
    _smooth = s;
    contentChanged();
}

Rect BitmapNode::contentBounds() const {
    Rect r = Node::contentBounds();
    if (_bitmap) r = r.united({0, 0, _bitmap->width(), _bitmap->height()});
    return r;
}

bool BitmapNode::hitTestContent(Point p) const {
    if (_bitmap && Rect{0, 0, _bitmap->width(), _bitmap->height()}.contains(p)) return true;
    return Node::hitTestContent(p);
}

void BitmapNode::paintContent(QPainter& painter) const {
    Node::paintContent(painter);
    if (!_bitmap) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    painter.drawImage(QRectF(0, 0, _bitmap->width(), _bitmap->height()), _bitmap->image());
}

}  // namespace platform
