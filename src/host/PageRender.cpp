/*
 * Loads one content page by name, lays it over the background bitmap and saves the result as an
 * image. The page's own height, not the display's, sets the height of the picture.
 */
#include "host/PageRender.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/App.h"
#include "host/AppRoot.h"
#include "host/Host.h"
#include "platform/BitmapNode.h"
#include "platform/PageEngine.h"
#include "ui/Style.h"

bool renderPage(Host& host, const std::string& name, const std::string& pngPath) {
    host.start();
    platform::NodePtr page;
    App::pages().load(name, [&](platform::NodePtr p) { page = std::move(p); });
    while (host.queue().busy()) {
        host.queue().waitForWork(50);
        host.queue().drain();
    }
    if (!page) return false;
    const double s = host.app()->deviceScale();
    auto sheet = std::make_shared<platform::Node>();
    auto bg = std::make_shared<platform::BitmapNode>(host.assets().bitmap(style::BACKGROUND));
    sheet->addChild(bg);
    sheet->addChild(page);
    sheet->setScale(s);
    const int w = static_cast<int>(std::ceil(640 * s));
    const int h = static_cast<int>(std::ceil(page->height() * s));
    // Stretches the background only as far as a long page needs: a page 1500 high over a bitmap
    // 1000 high gives 1.5, a shorter page keeps 1.
    bg->setScaleXY(1, std::max(1.0, page->height() / bg->bitmap()->height()));
    QImage img = host.renderer().renderToImage(*sheet, w, h);
    return img.save(QString::fromStdString(pngPath));
}
