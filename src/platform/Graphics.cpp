/*
 * Records filled shapes and lines as a list and replays it through a QPainter. The fill and line
 * calls append an item with its enclosing rect, worked out at once; bounds(), hitTest() and
 * soleRect() answer from the list without painting. paint() draws in the order of recording, so
 * later shapes lie over earlier ones, and bitmap pixels are asked for only there.
 */
#include "platform/Graphics.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace platform {

namespace {
QColor toColor(std::uint32_t rgb, double alpha) {
    QColor c(QRgb(rgb | 0xFF000000u));
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

QBrush toBrush(const Fill& fill) {
    switch (fill.kind) {
    case Fill::Kind::Solid:
        return QBrush(toColor(fill.rgb, fill.alpha));
    case Fill::Kind::Linear: {
        QLinearGradient g(fill.from.x, fill.from.y, fill.to.x, fill.to.y);
        for (const auto& s : fill.stops) g.setColorAt(s.position, toColor(s.rgb, s.alpha));
        return QBrush(g);
    }
    case Fill::Kind::Image:
        // Gives an empty brush; paint() builds the brush of an image fill itself, as it needs the
        // pixels' scale.
        break;
    }
    return {};
}

QPolygonF toPolygon(const std::vector<Point>& pts) {
    QPolygonF poly;
    for (const auto& p : pts) poly << QPointF(p.x, p.y);
    return poly;
}
}  // namespace

std::optional<Rect> Graphics::soleRect() const {
    // Only a single opaque solid rect qualifies; one more shape, a gradient or an alpha of 0.99
    // gives nothing.
    if (_shapes.size() != 1) return std::nullopt;
    const Item& i = _shapes.front();
    if (i.shape != Shape::Rect || i.fill.kind != Fill::Kind::Solid || i.fill.alpha < 1) return std::nullopt;
    return i.rect;
}

Fill Fill::solid(std::uint32_t rgb, double alpha) {
    Fill f;
    f.rgb = rgb;
    f.alpha = alpha;
    return f;
}

Fill Fill::linear(Point from, Point to, std::vector<GradientStop> stops) {
    Fill f;
    f.kind = Kind::Linear;
    f.from = from;
    f.to = to;
    f.stops = std::move(stops);
    return f;
}

Fill Fill::image(BitmapPtr bitmap, bool repeat, bool smooth) {
    Fill f;
    f.kind = Kind::Image;
    f.bitmap = std::move(bitmap);
    f.repeat = repeat;
    f.smooth = smooth;
    return f;
}

void Graphics::fillRect(Rect r, const Fill& fill) { _shapes.push_back({Shape::Rect, r, 0, {}, fill}); }

void Graphics::fillRoundRect(Rect r, double radius, const Fill& fill) {
    _shapes.push_back({Shape::RoundRect, r, radius, {}, fill});
}

void Graphics::fillEllipse(Rect r, const Fill& fill) { _shapes.push_back({Shape::Ellipse, r, 0, {}, fill}); }

void Graphics::fillPolygon(std::vector<Point> points, const Fill& fill) {
    Rect r;
    if (!points.empty()) {
        double l = points[0].x, t = points[0].y, rr = l, b = t;
        for (auto& p : points) {
            l = std::min(l, p.x), t = std::min(t, p.y), rr = std::max(rr, p.x), b = std::max(b, p.y);
        }
        r = {l, t, rr - l, b - t};
    }
    _shapes.push_back({Shape::Polygon, r, 0, std::move(points), fill});
}

void Graphics::line(Point a, Point b, double width, std::uint32_t rgb, double alpha) {
    Item item{Shape::Line, {}, 0, {a, b}, Fill::solid(rgb, alpha), width};
    // The box grows by half the width on each side: a line from (0, 0) to (10, 0) of width 2 gets
    // {-1, -1, 12, 2}. Without that a level line would have no height and be left out of bounds().
    const double l = std::min(a.x, b.x) - width / 2, t = std::min(a.y, b.y) - width / 2;
    item.rect = {l, t, std::abs(a.x - b.x) + width, std::abs(a.y - b.y) + width};
    _shapes.push_back(std::move(item));
}

Rect Graphics::bounds() const {
    Rect r;
    for (const auto& s : _shapes) r = r.united(s.rect);
    return r;
}

bool Graphics::hitTest(Point p) const {
    for (const auto& s : _shapes) {
        // Lines are never hit; round rects and ellipses are hit anywhere in their box.
        if (s.shape == Shape::Line || !s.rect.contains(p)) continue;
        // Odd-even is also how drawPolygon() fills by default, so holes in a self-crossing polygon
        // are neither painted nor hit.
        if (s.shape == Shape::Polygon && !toPolygon(s.points).containsPoint(QPointF(p.x, p.y), Qt::OddEvenFill))
            continue;
        return true;
    }
    return false;
}

void Graphics::paint(QPainter& painter) const {
    for (const auto& s : _shapes) {
        const QRectF rect(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
        if (s.shape == Shape::Line) {
            QPen pen(toColor(s.fill.rgb, s.fill.alpha), s.lineWidth);
            // Ends the line at its points; Qt's default square cap would reach half a width
            // further.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(s.points[0].x, s.points[0].y), QPointF(s.points[1].x, s.points[1].y));
            continue;
        }
        // Drops the pen an earlier line may have set, which would outline the shape.
        painter.setPen(Qt::NoPen);
        if (s.fill.kind == Fill::Kind::Image) {
            // Asking for the pixels may run the bitmap's recipe. Leaving on a null image also
            // keeps the scale below from dividing by zero.
            if (!s.fill.bitmap || s.fill.bitmap->image().isNull()) continue;  // nothing to paint
            const auto& bmp = *s.fill.bitmap;
            painter.setRenderHint(QPainter::SmoothPixmapTransform, s.fill.smooth);
            if (s.shape == Shape::Rect && !s.fill.repeat) {
                // The bitmap lies at the origin at its own size; the rect cuts it.
                painter.save();
                // Narrows a clip already set on the painter instead of replacing it.
                painter.setClipRect(rect, Qt::IntersectClip);
                painter.drawImage(QRectF(0, 0, bmp.width(), bmp.height()), bmp.image());
                painter.restore();
                continue;
            }
            QBrush brush(bmp.image());
            QTransform t;
            // A texture brush counts in pixels: a bitmap 100 units wide with 200 pixels is scaled
            // by 0.5.
            t.scale(bmp.width() / bmp.image().width(), bmp.height() / bmp.image().height());
            brush.setTransform(t);
            painter.setBrush(brush);
        } else {
            painter.setBrush(toBrush(s.fill));
        }
        switch (s.shape) {
        case Shape::Rect: painter.drawRect(rect); break;
        case Shape::RoundRect: painter.drawRoundedRect(rect, s.radius, s.radius); break;
        case Shape::Ellipse: painter.drawEllipse(rect); break;
        case Shape::Polygon: painter.drawPolygon(toPolygon(s.points)); break;
        case Shape::Line: break;
        }
    }
}

}  // namespace platform
