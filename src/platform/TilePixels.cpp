#include "platform/TilePixels.h"

#include <QRgb>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <vector>

namespace platform::pixels {

namespace {

// Integer quotients by one divisor, looked up: the blur divides every pixel.
class Quotients {
public:
    Quotients(int divisor, int maxDividend) : _q(static_cast<size_t>(maxDividend) + 1) {
        for (int i = 0; i <= maxDividend; ++i) _q[i] = i / divisor;
    }
    int operator()(int dividend) const { return _q[dividend]; }

private:
    std::vector<int> _q;
};

// One pass of a box blur over an 8-bit channel, horizontally then vertically;
// what lies beyond the edges counts as zero.
void boxBlur(std::vector<int>& a, int w, int h, int rx, int ry) {
    std::vector<int> tmp(a.size());
    if (rx > 0) {
        const int n = 2 * rx + 1;
        const Quotients div(n, 255 * n);
        for (int y = 0; y < h; ++y) {
            const int* row = &a[y * w];
            int* out = &tmp[y * w];
            int sum = 0;
            for (int i = 0; i <= rx && i < w; ++i) sum += row[i];
            for (int x = 0; x < w; ++x) {
                out[x] = div(sum);
                const int add = x + rx + 1, sub = x - rx;
                if (add < w) sum += row[add];
                if (sub >= 0) sum -= row[sub];
            }
        }
        a.swap(tmp);
    }
    if (ry > 0) {
        const int n = 2 * ry + 1;
        const Quotients div(n, 255 * n);
        // Running sums of every column, advanced a row at a time.
        std::vector<int> sums(static_cast<size_t>(w), 0);
        for (int i = 0; i <= ry && i < h; ++i)
            for (int x = 0; x < w; ++x) sums[x] += a[i * w + x];
        for (int y = 0; y < h; ++y) {
            int* out = &tmp[y * w];
            for (int x = 0; x < w; ++x) out[x] = div(sums[x]);
            const int add = y + ry + 1, sub = y - ry;
            if (add < h)
                for (int x = 0; x < w; ++x) sums[x] += a[add * w + x];
            if (sub >= 0)
                for (int x = 0; x < w; ++x) sums[x] -= a[sub * w + x];
        }
        a.swap(tmp);
    }
}

// Whether no pixel of a run lets anything show through: the alphas are
// and-ed without a branch per pixel, which the compiler runs in vectors.
bool allOpaque(const QRgb* pixels, int count) {
    QRgb all = 0xFFFFFFFF;
    for (int x = 0; x < count; ++x) all &= pixels[x];
    return qAlpha(all) == 255;
}

// The smallest rectangle holding every pixel that is not fully transparent;
// an empty one when there is none.
QRect drawnArea(const QImage& layer) {
    const int width = layer.width(), height = layer.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        int first = 0;
        while (first < width && !qAlpha(line[first])) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (!qAlpha(line[last])) --last;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QImage shadowOf(const QImage& layer, const DropShadow& s, double scale) {
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // Only the drawn part and what its blur reaches: captions are short texts in wide fields.
    const QRect drawn = drawnArea(layer);
    if (drawn.isEmpty()) return out;
    const int rx = std::max(0, static_cast<int>(std::lround(s.blurX * scale / 2)));
    const int ry = std::max(0, static_cast<int>(std::lround(s.blurY * scale / 2)));
    const QRect area =
        drawn.adjusted(-rx * s.passes, -ry * s.passes, rx * s.passes, ry * s.passes).intersected(layer.rect());
    const int w = area.width(), h = area.height();
    std::vector<int> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(area.top() + y)) + area.left();
        for (int x = 0; x < w; ++x) alpha[y * w + x] = qAlpha(line[x]);
    }
    for (int i = 0; i < s.passes; ++i) boxBlur(alpha, w, h, rx, ry);
    // The shadow's pixel for each blurred alpha.
    const int r = (s.rgb >> 16) & 0xFF, g = (s.rgb >> 8) & 0xFF, b = s.rgb & 0xFF;
    QRgb shade[256];
    for (int v = 0; v < 256; ++v) {
        const int a = std::clamp(static_cast<int>(v * s.strength * s.alpha), 0, 255);
        shade[v] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(area.top() + y)) + area.left();
        const int* from = &alpha[y * w];
        for (int x = 0; x < w; ++x) line[x] = shade[from[x]];
    }
    return out;
}

void applyColorTransform(QImage& img, const ColorTransform& c) {
    // Each channel's new value for each old one.
    auto table = [](double multiplier, double offset) {
        std::array<std::uint8_t, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * multiplier + offset)), 0, 255));
        return t;
    };
    const auto red = table(c.redMultiplier, c.redOffset), green = table(c.greenMultiplier, c.greenOffset),
               blue = table(c.blueMultiplier, c.blueOffset), alpha = table(c.alphaMultiplier, c.alphaOffset);
    QImage plain = img.convertToFormat(QImage::Format_ARGB32);
    const int width = plain.width(), height = plain.height();
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(plain.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(red[qRed(p)], green[qGreen(p)], blue[qBlue(p)], alpha[qAlpha(p)]);
        }
    }
    img = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A tile without any transparent pixel is kept without alpha: blitting it is
// a copy instead of a blend.
QImage opaqueAsRgb(QImage img) {
    const int width = img.width(), height = img.height();
    for (int y = 0; y < height; ++y)
        if (!allOpaque(reinterpret_cast<const QRgb*>(img.constScanLine(y)), width)) return img;
    img.reinterpretAsFormat(QImage::Format_RGB32);
    return img;
}

// Whether every pixel of an image is fully transparent.
bool isBlank(const QImage& img) {
    if (!img.hasAlphaChannel()) return false;
    const int width = img.width(), height = img.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb any = 0;
        for (int x = 0; x < width; ++x) any |= line[x];
        if (any) return false;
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
            for (int y = top; y < top + h && opaque; ++y)
                opaque = allOpaque(reinterpret_cast<const QRgb*>(img.constScanLine(y)) + left, w);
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
