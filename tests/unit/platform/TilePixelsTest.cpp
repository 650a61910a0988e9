/*
 * Checks the tile pixel routines against slow reference versions written out beside the tests.
 * Seeded random layers go once through the platform routine and once through the plain
 * computation, and the two images must be equal to the last bit. Rounding is therefore part of the
 * contract: a faster shadow or colour transform has to truncate and round at the same steps as the
 * reference.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/TilePixels.h"

namespace {

using platform::ColorTransform;
using platform::DropShadow;

// A layer with a few opaque and half-transparent blobs on transparency, the
// way a caption's text lies in a wide field.
QImage blobs(int w, int h, unsigned seed) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // std::mt19937 yields the same numbers with every standard library, so a seed names one fixed
    // layer.
    std::mt19937 rng(seed);
    for (int i = 0; i < 6; ++i) {
        const int x0 = static_cast<int>(rng() % w), y0 = static_cast<int>(rng() % h);
        const int bw = 1 + static_cast<int>(rng() % 12), bh = 1 + static_cast<int>(rng() % 9);
        for (int y = y0; y < std::min(h, y0 + bh); ++y)
            for (int x = x0; x < std::min(w, x0 + bw); ++x) {
                // The channels stay at or below alpha, as premultiplied pixels must: a = 200 gives
                // 100, 66, 200 and 200.
                const int a = static_cast<int>(rng() % 256);
                reinterpret_cast<QRgb*>(img.scanLine(y))[x] = qRgba(a / 2, a / 3, a, a);
            }
    }
    return img;
}

// The shadow computed plainly: every sum taken afresh for every pixel, over
// the whole layer.
QImage plainShadow(const QImage& layer, const DropShadow& s, double scale) {
    const int w = layer.width(), h = layer.height();
    // A blur of 5 at scale 1.6875 gives lround(4.21875) = 4, so the window is 2 * 4 + 1 = 9 pixels
    // wide. Radius 0 leaves that direction out.
    const int rx = std::max(0, static_cast<int>(std::lround(s.blurX * scale / 2)));
    const int ry = std::max(0, static_cast<int>(std::lround(s.blurY * scale / 2)));
    std::vector<int> a(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[y * w + x] = qAlpha(reinterpret_cast<const QRgb*>(layer.constScanLine(y))[x]);
    // Pixels outside the layer count as 0 while the divisor stays the full window, so the shadow
    // fades towards the edges. This also lets a radius of 15 run over a 3 by 3 layer.
    auto at = [&](const std::vector<int>& v, int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[y * w + x]; };
    for (int p = 0; p < s.passes; ++p) {
        std::vector<int> t(a.size());
        if (rx > 0) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int sum = 0;
                    for (int i = -rx; i <= rx; ++i) sum += at(a, x + i, y);
                    t[y * w + x] = sum / (2 * rx + 1);
                }
            // Copied only when the direction is done, so no sum reads an already blurred
            // neighbour. The vertical sums then start from the truncated horizontal ones, which
            // fixes the order.
            a = t;
        }
        if (ry > 0) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int sum = 0;
                    for (int i = -ry; i <= ry; ++i) sum += at(a, x, y + i);
                    t[y * w + x] = sum / (2 * ry + 1);
                }
            a = t;
        }
    }
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    const int r = (s.rgb >> 16) & 0xFF, g = (s.rgb >> 8) & 0xFF, b = s.rgb & 0xFF;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Strength 1.5 with alpha 0.8 raises 255 to 306, cut to 255; below the limit the cast
            // drops the fraction.
            const int v = std::clamp(static_cast<int>(a[y * w + x] * s.strength * s.alpha), 0, 255);
            reinterpret_cast<QRgb*>(out.scanLine(y))[x] = qRgba(r * v / 255, g * v / 255, b * v / 255, v);
        }
    return out;
}

TEST(TilePixels, ShadowEqualsTheBlurComputedPixelByPixel) {
    struct Case {
        int w, h;
        double blurX, blurY, strength, alpha, scale;
        int passes;
    };
    // They cover a blur in one direction only, a window wider than the layer, and no pass at all,
    // which leaves the layer's own alpha tinted.
    const Case cases[] = {
        {40, 20, 5, 5, 1, 1, 1.6875, 3},  {64, 33, 4, 0, 1.5, 0.8, 1, 2},   {7, 50, 0, 9, 2, 0.5, 2.2261, 1},
        {120, 24, 12, 3, 0.7, 1, 1.6875, 3}, {3, 3, 30, 30, 1, 1, 1, 3},   {50, 50, 2, 2, 1, 1, 1, 0},
    };
    unsigned seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " blur " << c.blurX << "/" << c.blurY);
        DropShadow s;
        s.blurX = c.blurX, s.blurY = c.blurY, s.strength = c.strength, s.alpha = c.alpha, s.passes = c.passes;
        s.rgb = 0x336699;
        const QImage layer = blobs(c.w, c.h, seed++);
        EXPECT_EQ(platform::pixels::shadowOf(layer, s, c.scale), plainShadow(layer, s, c.scale));
    }
    // Nothing drawn casts nothing.
    QImage empty(30, 10, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    const QImage none = platform::pixels::shadowOf(empty, DropShadow{}, 1);
    EXPECT_TRUE(platform::pixels::isBlank(none));
}

TEST(TilePixels, ColorTransformActsOnTheUnpremultipliedChannels) {
    ColorTransform c;
    c.redMultiplier = 0.5, c.redOffset = 40;
    c.greenMultiplier = 1.2, c.greenOffset = -10;
    c.blueMultiplier = 0, c.blueOffset = 300;
    c.alphaMultiplier = 0.6, c.alphaOffset = 0;
    const QImage layer = blobs(48, 30, 7);
    QImage got = layer;
    platform::pixels::applyColorTransform(got, c);
    // The multipliers apply to straight colour, so the reference leaves the premultiplied form
    // first and returns to it for the comparison. Premultiplying again clears the colour of pixels
    // with alpha 0, whatever the offsets added.
    QImage want = layer.convertToFormat(QImage::Format_ARGB32);
    auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            QRgb& p = reinterpret_cast<QRgb*>(want.scanLine(y))[x];
            p = qRgba(ch(qRed(p) * 0.5 + 40), ch(qGreen(p) * 1.2 - 10), ch(300), ch(qAlpha(p) * 0.6));
        }
    EXPECT_EQ(got, want.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace
