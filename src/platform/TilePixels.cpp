#include "platform/TilePixels.h"

#include <QRgb>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::pixels {

namespace {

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

}  // namespace

QImage shadowOf(const QImage& layer, const DropShadow& s, double scale) {
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // Only the drawn part and what its blur reaches: captions are short texts in wide fields.
    const int width = layer.width(), height = layer.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x])) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = y;
    }
    if (right < 0) return out;
    const int rx = std::max(0, static_cast<int>(std::lround(s.blurX * scale / 2)));
    const int ry = std::max(0, static_cast<int>(std::lround(s.blurY * scale / 2)));
    const QRect area = QRect(QPoint(left, top), QPoint(right, bottom))
                           .adjusted(-rx * s.passes, -ry * s.passes, rx * s.passes, ry * s.passes)
                           .intersected(layer.rect());
    const int w = area.width(), h = area.height();
    std::vector<int> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(area.top() + y)) + area.left();
        for (int x = 0; x < w; ++x) alpha[y * w + x] = qAlpha(line[x]);
    }
    for (int i = 0; i < s.passes; ++i) boxBlur(alpha, w, h, rx, ry);
    const int r = (s.rgb >> 16) & 0xFF, g = (s.rgb >> 8) & 0xFF, b = s.rgb & 0xFF;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(static_cast<int>(alpha[y * w + x] * s.strength * s.alpha), 0, 255);
            line[x] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
    return out;
}

void applyColorTransform(QImage& img, const ColorTransform& c) {
    QImage plain = img.convertToFormat(QImage::Format_ARGB32);
    const int width = plain.width(), height = plain.height();
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(plain.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
            line[x] = qRgba(ch(qRed(p) * c.redMultiplier + c.redOffset), ch(qGreen(p) * c.greenMultiplier + c.greenOffset),
                            ch(qBlue(p) * c.blueMultiplier + c.blueOffset),
                            ch(qAlpha(p) * c.alphaMultiplier + c.alphaOffset));
        }
    }
    img = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A tile without any transparent pixel is kept without alpha: blitting it is
// a copy instead of a blend.
QImage opaqueAsRgb(QImage img) {
    const int width = img.width(), height = img.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 255) return img;
    }
    img.reinterpretAsFormat(QImage::Format_RGB32);
    return img;
}

// Whether every pixel of an image is fully transparent.
bool isBlank(const QImage& img) {
    if (!img.hasAlphaChannel()) return false;
    const int width = img.width(), height = img.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (line[x]) return false;
    }
    return true;
}

// The blocks of an image in which no pixel lets anything show through.
QRegion opaqueBlocks(const QImage& img) {
    if (!img.hasAlphaChannel()) return QRegion(img.rect());
    constexpr int BLOCK = 16;
    QRegion out;
    std::vector<QRect> band;
    const int width = img.width(), height = img.height();
    for (int top = 0; top < height; top += BLOCK) {
        const int h = std::min(BLOCK, height - top);
        band.clear();
        for (int left = 0; left < width; left += BLOCK) {
            const int w = std::min(BLOCK, width - left);
            bool opaque = true;
            for (int y = top; y < top + h && opaque; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y)) + left;
                for (int x = 0; x < w; ++x)
                    if (qAlpha(line[x]) != 255) {
                        opaque = false;
                        break;
                    }
            }
            if (!opaque) continue;
            if (!band.empty() && band.back().right() + 1 == left) band.back().setRight(left + w - 1);
            else band.push_back(QRect(left, top, w, h));
        }
        if (!band.empty()) {
            QRegion r;
            r.setRects(band.data(), static_cast<int>(band.size()));
            out += r;
        }
    }
    return out;
}

}  // namespace platform::pixels
