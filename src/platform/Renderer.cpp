#include "platform/Renderer.h"

#include <QPainter>
#include <QTransform>
#include <cmath>
#include <vector>

#include "platform/Node.h"
#include "platform/RenderCache.h"

namespace platform {

namespace {

bool needsLayer(const Node& n) {
    return n.cacheAsBitmap() || n.mask() || n.dropShadow() || n.colorTransform();
}

QTransform linearPart(const QTransform& t) { return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0); }

double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

// One pass of a box blur over an 8-bit channel, horizontally then vertically.
void boxBlur(std::vector<int>& a, int w, int h, int rx, int ry) {
    std::vector<int> tmp(a.size());
    if (rx > 0) {
        for (int y = 0; y < h; ++y) {
            int* row = &a[y * w];
            int* out = &tmp[y * w];
            int sum = 0;
            const int n = 2 * rx + 1;
            for (int i = -rx; i <= rx; ++i) sum += row[std::clamp(i, 0, w - 1)] * (i >= 0 && i < w);
            for (int x = 0; x < w; ++x) {
                out[x] = sum / n;
                const int add = x + rx + 1, sub = x - rx;
                if (add < w) sum += row[add];
                if (sub >= 0) sum -= row[sub];
            }
        }
        a.swap(tmp);
    }
    if (ry > 0) {
        const int n = 2 * ry + 1;
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int i = 0; i <= ry && i < h; ++i) sum += a[i * w + x];
            for (int y = 0; y < h; ++y) {
                tmp[y * w + x] = sum / n;
                const int add = y + ry + 1, sub = y - ry;
                if (add < h) sum += a[add * w + x];
                if (sub >= 0) sum -= a[sub * w + x];
            }
        }
        a.swap(tmp);
    }
}

QImage shadowOf(const QImage& layer, const DropShadow& s, double scale) {
    const int w = layer.width(), h = layer.height();
    std::vector<int> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[y * w + x] = qAlpha(line[x]);
    }
    const int rx = std::max(0, static_cast<int>(std::lround(s.blurX * scale / 2)));
    const int ry = std::max(0, static_cast<int>(std::lround(s.blurY * scale / 2)));
    for (int i = 0; i < s.passes; ++i) boxBlur(alpha, w, h, rx, ry);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const int r = (s.rgb >> 16) & 0xFF, g = (s.rgb >> 8) & 0xFF, b = s.rgb & 0xFF;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(static_cast<int>(alpha[y * w + x] * s.strength * s.alpha), 0, 255);
            line[x] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
    return out;
}

void applyColorTransform(QImage& img, const ColorTransform& c) {
    QImage plain = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(plain.scanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb p = line[x];
            auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
            line[x] = qRgba(ch(qRed(p) * c.redMultiplier + c.redOffset), ch(qGreen(p) * c.greenMultiplier + c.greenOffset),
                            ch(qBlue(p) * c.blueMultiplier + c.blueOffset),
                            ch(qAlpha(p) * c.alphaMultiplier + c.alphaOffset));
        }
    }
    img = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void Renderer::render(QPainter& painter, Node& root) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawNode(painter, root, QTransform(), 1.0);
    painter.resetTransform();
    painter.setOpacity(1);
}

QImage Renderer::renderToImage(Node& root, int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    render(p, root);
    p.end();
    return img;
}

void Renderer::drawNode(QPainter& painter, Node& node, const QTransform& parentToDevice, double alpha) {
    if (!node.visible()) return;
    const double a = alpha * node.alpha();
    if (a <= 0) return;
    const QTransform t = node.localTransform() * parentToDevice;
    if (needsLayer(node)) {
        drawLayer(painter, node, t, a);
        return;
    }
    painter.setTransform(t);
    painter.setOpacity(a);
    node.paintContent(painter);
    for (const auto& child : node.children()) drawNode(painter, *child, t, a);
}

QImage Renderer::rasterize(Node& node, const QTransform& linear, QPointF& origin) {
    const Rect b = node.localBounds();
    if (b.empty()) return {};
    const double scale = scaleOf(linear);
    double pad = 0;
    if (const auto& s = node.dropShadow()) pad = (std::max(s->blurX, s->blurY) * s->passes / 2 + s->distance + 1) * scale;
    QRectF area = linear.mapRect(QRectF(b.x, b.y, b.w, b.h)).adjusted(-pad, -pad, pad, pad);
    const QRect pixels(static_cast<int>(std::floor(area.left())), static_cast<int>(std::floor(area.top())),
                       static_cast<int>(std::ceil(area.right()) - std::floor(area.left())),
                       static_cast<int>(std::ceil(area.bottom()) - std::floor(area.top())));
    if (pixels.width() <= 0 || pixels.height() <= 0 || pixels.width() > 16384 || pixels.height() > 16384) return {};
    origin = pixels.topLeft();
    const QTransform base = linear * QTransform::fromTranslate(-pixels.left(), -pixels.top());

    QImage img(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setTransform(base);
        node.paintContent(p);
        for (const auto& child : node.children()) drawNode(p, *child, base, 1.0);
    }
    if (const auto& mask = node.mask()) {
        QImage m(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        m.fill(Qt::transparent);
        {
            QPainter p(&m);
            p.setRenderHint(QPainter::Antialiasing, true);
            drawNode(p, *mask, base, 1.0);
        }
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, m);
    }
    if (const auto& c = node.colorTransform()) applyColorTransform(img, *c);
    if (const auto& s = node.dropShadow()) {
        const QImage shadow = shadowOf(img, *s, scale);
        const double rad = s->angle * M_PI / 180;
        QImage composed(img.size(), QImage::Format_ARGB32_Premultiplied);
        composed.fill(Qt::transparent);
        QPainter p(&composed);
        p.drawImage(QPointF(std::cos(rad) * s->distance * scale, std::sin(rad) * s->distance * scale), shadow);
        p.drawImage(0, 0, img);
        p.end();
        img = composed;
    }
    return img;
}

void Renderer::drawLayer(QPainter& painter, Node& node, const QTransform& toDevice, double alpha) {
    const QTransform linear = linearPart(toDevice);
    RenderCache* cache = node.renderCache();
    const bool valid = cache && cache->revision == node.revision() && cache->m11 == linear.m11() &&
                       cache->m12 == linear.m12() && cache->m21 == linear.m21() && cache->m22 == linear.m22();
    QImage fresh;
    QPointF origin;
    const QImage* image = nullptr;
    if (valid) {
        image = &cache->image;
        origin = cache->origin;
    } else {
        fresh = rasterize(node, linear, origin);
        if (node.cacheAsBitmap()) {
            auto c = std::make_unique<RenderCache>();
            c->image = std::move(fresh);
            c->origin = origin;
            c->m11 = linear.m11(), c->m12 = linear.m12(), c->m21 = linear.m21(), c->m22 = linear.m22();
            c->revision = node.revision();
            node.setRenderCache(std::move(c));
            image = &node.renderCache()->image;
        } else {
            image = &fresh;
        }
    }
    if (image->isNull()) return;
    const QPointF at = toDevice.map(QPointF(0, 0)) + origin;
    painter.resetTransform();
    painter.setOpacity(alpha);
    painter.drawImage(QPointF(std::round(at.x()), std::round(at.y())), *image);
}

}  // namespace platform
