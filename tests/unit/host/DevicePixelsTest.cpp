#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <memory>

#include "host/DesktopWindow.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "platform/RenderTestSupport.h"

namespace {

constexpr int COLUMNS = 4, ROWS = 6;

// A window's stage at a pixel ratio, drawn the way the window draws it: a
// painter on a device with that ratio. The canvas (640 units wide) is scaled
// to the stage as the app's root is; its cells are plain nodes (rows 0-1),
// inside a cached layer (rows 2-3) and inside a clipping mask (rows 4-5), so
// that direct painting, tile blits and clips all meet the ratio.
struct Window {
    QSize size;
    double ratio;
    QSize pixels = DesktopWindow::stageSize(size, ratio);
    platform::Stage stage{static_cast<double>(pixels.width()), static_cast<double>(pixels.height())};
    std::map<const platform::Node*, QRgb> colours;
    QImage frame;

    Window(QSize windowSize, double pixelRatio) : size(windowSize), ratio(pixelRatio) {
        auto canvas = std::make_shared<platform::Node>();
        const double unit = pixels.width() / 640.0;
        canvas->setScale(unit);
        stage.addChild(canvas);
        auto cached = std::make_shared<platform::Node>();
        cached->setCacheAsBitmap(true);
        auto clipped = std::make_shared<platform::Node>();
        auto mask = std::make_shared<platform::Node>();
        mask->graphics().fillRect({0, 0, 640, 2000}, platform::Fill::solid(0xFFFFFF));
        clipped->setMask(mask);
        canvas->addChild(cached);
        canvas->addChild(clipped);
        const double w = 640.0 / COLUMNS, h = pixels.height() / unit / ROWS;
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLUMNS; ++c) {
                const QRgb rgb = 0x102030u * (1 + r) + 0x3F0000u * (c % 2) + 0x00003Fu * c;
                auto cell = render_test::box(c * w, r * h, w, h, rgb);
                (r < 2 ? *canvas : r < 4 ? *cached : *clipped).addChild(cell);
                colours[cell.get()] = rgb & 0xFFFFFF;
            }
        }
        frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        QPainter p(&frame);
        platform::Renderer().renderFrame(p, stage, Qt::black);
    }
};

}  // namespace

TEST(DevicePixels, APressLandsOnTheNodeDrawnUnderIt) {
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        Window win({360, 640}, ratio);
        ASSERT_EQ(win.pixels, QSize(static_cast<int>(std::ceil(360 * ratio)), static_cast<int>(std::ceil(640 * ratio))));
        int checked = 0;
        // Points all over the window, in its own units, as mouse events give them.
        for (double y = 3.5; y < 640; y += 9) {
            for (double x = 2.25; x < 360; x += 7) {
                const QPointF at = DesktopWindow::toStage({x, y}, ratio);
                platform::Node* hit = win.stage.hitTest({at.x(), at.y()});
                const auto colour = win.colours.find(hit);
                ASSERT_NE(colour, win.colours.end()) << "nothing at " << x << "," << y << " x" << ratio;
                // Away from the cell's antialiased edges.
                const platform::Rect b = hit->boundsIn(&win.stage);
                if (at.x() < b.x + 1.5 || at.x() > b.x + b.w - 1.5 || at.y() < b.y + 1.5 || at.y() > b.y + b.h - 1.5)
                    continue;
                const int px = static_cast<int>(at.x()), py = static_cast<int>(at.y());
                ASSERT_EQ(render_test::at(win.frame, px, py), colour->second)
                    << "at " << x << "," << y << " (pixel " << px << "," << py << ") x" << ratio;
                ++checked;
            }
        }
        EXPECT_GT(checked, 2500) << ratio;
        // The whole window is drawn, to its last pixel: not a magnified top-left part.
        const platform::Node* corner = win.stage.hitTest({win.pixels.width() - 2.0, win.pixels.height() - 2.0});
        EXPECT_EQ(render_test::at(win.frame, win.pixels.width() - 2, win.pixels.height() - 2), win.colours.at(corner))
            << ratio;
    }
}

TEST(DevicePixels, TheStageCoversTheWindowsPixels) {
    struct Case {
        QSize window;
        double ratio;
        QSize stage;
    } cases[] = {
        {{360, 640}, 1, {360, 640}},
        {{540, 960}, 2, {1080, 1920}},
        {{720, 1280}, 1.5, {1080, 1920}},
        {{601, 901}, 1.5, {902, 1352}},  // a half pixel at the edge is still drawn
        {{480, 853}, 1.25, {600, 1067}},
        {{360, 640}, 3, {1080, 1920}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopWindow::stageSize(c.window, c.ratio), c.stage) << c.window.width() << "x" << c.ratio;
}
