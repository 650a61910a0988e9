#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/Node.h"
#include "platform/PageEngine.h"
#include "ui/PageView.h"
#include "platform/Renderer.h"
#include "platform/TextField.h"
#include "RenderTestSupport.h"

using platform::Fill;
using platform::Node;
using platform::Renderer;

namespace {

using render_test::at;
using render_test::box;

// A cached column of coloured bands, each `band` units high, far taller than
// any single image may be.
std::shared_ptr<Node> bands(int count, double band) {
    auto column = std::make_shared<Node>();
    column->setCacheAsBitmap(true);
    for (int i = 0; i < count; ++i) column->addChild(box(0, i * band, 100, band, i % 2 ? 0x00FF00 : 0x0000FF));
    return column;
}

std::uint64_t rasterized(const Renderer& r) { return r.stats().tilesRasterized; }

}  // namespace

TEST(RenderLayers, MovingOrFadingACachedLayerReusesItsTiles) {
    Renderer r;
    auto root = std::make_shared<Node>();
    auto layer = bands(4, 50);
    root->addChild(layer);
    EXPECT_EQ(at(r.renderToImage(*root, 100, 200), 10, 10), 0x0000FFu);
    const auto once = rasterized(r);
    EXPECT_GT(once, 0u);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool redraws;
    } steps[] = {
        {"moved", [&] { layer->setY(-50); }, false},
        {"faded", [&] { layer->setAlpha(0.5); }, false},
        {"shown whole again", [&] { layer->setAlpha(1), layer->setY(0); }, false},
        {"content changed", [&] { layer->childAt(0)->graphics().fillRect({0, 0, 10, 10}, Fill::solid(0xFF0000)); }, true},
    };
    for (const auto& s : steps) {
        const auto before = rasterized(r);
        s.change();
        r.renderToImage(*root, 100, 200);
        EXPECT_EQ(rasterized(r) > before, s.redraws) << s.what;
    }
    EXPECT_EQ(at(r.renderToImage(*root, 100, 200), 5, 5), 0xFF0000u);
}

TEST(RenderLayers, ALayerFarTallerThanOneImageDrawsEveryPartAndKeepsOnlyWhatIsShown) {
    Renderer r;
    auto root = std::make_shared<Node>();
    auto layer = bands(400, 100);  // 40,000 units
    layer->setScale(1.5);          // 60,000 device pixels
    root->addChild(layer);
    for (double y : {0.0, -30000.0, -59800.0}) {
        layer->setY(y);
        const QImage img = r.renderToImage(*root, 150, 200);
        for (int py : {5, 100, 195}) {
            const int band = static_cast<int>((py - y) / 150);
            EXPECT_EQ(at(img, 75, py), band % 2 ? 0x00FF00u : 0x0000FFu) << "at " << y << " + " << py;
        }
    }
    // Only the tiles near the display exist, not 60,000 pixels' worth.
    EXPECT_LE(r.stats().bytesKept, std::size_t(150) * 4 * Renderer::TILE_HEIGHT * 3 * 2);
}

TEST(RenderLayers, TheBudgetBoundsWhatIsKept) {
    Renderer r;
    r.setBudget(2u << 20);
    auto root = std::make_shared<Node>();
    auto layer = bands(400, 100);
    root->addChild(layer);
    for (int i = 0; i < 40; ++i) {
        layer->setY(-i * 1000.0);
        r.renderToImage(*root, 400, 1000);
        EXPECT_LE(r.stats().bytesKept, std::size_t(3) << 20) << i;  // the budget plus the tiles of this frame
    }
}

TEST(RenderLayers, ACachedLayerMovingInsideACachedParentRedrawsNeither) {
    Renderer r;
    auto root = std::make_shared<Node>();
    auto screen = std::make_shared<Node>();
    screen->setCacheAsBitmap(true);
    screen->addChild(box(0, 0, 100, 100, 0xFFFFFF));  // background
    auto content = bands(10, 20);
    screen->addChild(content);
    screen->addChild(box(0, 0, 100, 10, 0xFF0000));  // header above the content
    root->addChild(screen);
    r.renderToImage(*root, 100, 100);
    const auto first = rasterized(r);
    for (int step = 1; step <= 5; ++step) {
        content->setY(-step * 3.0);  // a drag-scroll of the content only
        const QImage img = r.renderToImage(*root, 100, 100);
        EXPECT_EQ(at(img, 50, 5), 0xFF0000u);  // the header stays on top
        const int band = static_cast<int>((30 + step * 3.0) / 20);
        EXPECT_EQ(at(img, 50, 30), band % 2 ? 0x00FF00u : 0x0000FFu) << step;
    }
    // Composing the screen made pictures of its background and header once;
    // the scrolling itself rasterised nothing.
    const auto composed = rasterized(r);
    content->setY(-40);
    r.renderToImage(*root, 100, 100);
    EXPECT_EQ(rasterized(r), composed);
    EXPECT_LE(composed - first, 2u);

    // A part that changes, or one put in another's place, shows at once.
    struct Change {
        const char* what;
        std::function<void()> apply;
        QRgb header;
    } changes[] = {
        {"recoloured", [&] { screen->childAt(2)->graphics().fillRect({0, 0, 100, 10}, Fill::solid(0xFFFF00)); }, 0xFFFF00},
        {"replaced", [&] { screen->removeChildAt(2), screen->addChild(box(0, 0, 100, 10, 0x00FFFF)); }, 0x00FFFF},
    };
    for (const auto& c : changes) {
        c.apply();
        EXPECT_EQ(at(r.renderToImage(*root, 100, 100), 50, 5), c.header) << c.what;
    }
}

TEST(RenderLayers, StretchedBitmapKeepsItsCapsAndStretchesTheBand) {
    // 10 x 30 pixels for 10 x 30 units: a red top cap, a green band, a blue bottom cap.
    QImage art(10, 30, QImage::Format_ARGB32_Premultiplied);
    art.fill(0xFF00FF00);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) art.setPixel(x, y, 0xFFFF0000), art.setPixel(x, 29 - y, 0xFF0000FF);
    auto node = std::make_shared<platform::BitmapNode>(platform::Bitmap::fromImage(art));
    struct Case {
        double height;
        int topRed, bandFrom, bandTo, bottomBlue;
    } cases[] = {{30, 9, 11, 18, 21}, {100, 9, 11, 88, 91}, {18, 8, -1, -1, 10}};
    for (const auto& c : cases) {
        node->setStretchedHeight(c.height, 10);
        EXPECT_DOUBLE_EQ(node->height(), c.height);
        auto root = std::make_shared<Node>();
        root->addChild(node);
        Renderer r;
        const QImage img = r.renderToImage(*root, 10, 100);
        EXPECT_EQ(at(img, 5, 0), 0xFF0000u) << c.height;
        EXPECT_EQ(at(img, 5, c.topRed), 0xFF0000u) << c.height;
        for (int y = c.bandFrom; y >= 0 && y <= c.bandTo; y += 7) EXPECT_EQ(at(img, 5, y), 0x00FF00u) << c.height << " " << y;
        EXPECT_EQ(at(img, 5, c.bottomBlue), 0x0000FFu) << c.height;
        EXPECT_EQ(at(img, 5, static_cast<int>(c.height) - 1), 0x0000FFu) << c.height;
        root->removeChild(node);
    }
}

TEST(RenderLayers, ALongContentPageDrawsItsLastParagraph) {
    std::string text = "# Lange Seite\n\n";
    for (int i = 0; i < 300; ++i) text += "Absatz " + std::to_string(i) + " mit etwas Text, der die Seite lang macht.\n\n";
    text += "! Der letzte Hinweis steht ganz unten.\n";
    platform::Assets assets;
    assets.setScale(1.6875);
    auto page = ui::buildPage("long", platform::parsePage(text), assets);
    ASSERT_TRUE(page->cacheAsBitmap());
    auto root = std::make_shared<Node>();
    root->addChild(box(0, 0, 1080, 1920, 0xFFFFFF));
    auto sheet = std::make_shared<Node>();
    sheet->setScale(1.6875);
    sheet->addChild(page);
    root->addChild(sheet);
    const double tall = page->height() * 1.6875;
    ASSERT_GT(tall, 16384 * 1.5);
    // The page's end scrolled onto a display of 1080 x 1920.
    sheet->setY(1920 - tall);
    Renderer r;
    const QImage img = r.renderToImage(*root, 1080, 1920);
    int edge = 0, text_ = 0, black = 0;
    for (int y = 1920 - 300; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80) ++edge;    // the note box's red edge
            if (qRed(p) < 60 && qGreen(p) < 80 && qBlue(p) > 90) ++text_;    // its dark blue text
            if ((p & 0xFFFFFF) == 0) ++black;
        }
    EXPECT_GT(edge, 1000);
    EXPECT_GT(text_, 1000);
    EXPECT_EQ(black, 0);
}

TEST(RenderLayers, ArtIsPaintedOnFirstShowAndSharedByEverySkin) {
    platform::Assets assets;
    assets.setScale(2);
    auto a = assets.skin("ReportItem");
    auto b = assets.skin("ReportItem");
    auto bgA = std::dynamic_pointer_cast<platform::BitmapNode>(a->childByName("bg"));
    auto bgB = std::dynamic_pointer_cast<platform::BitmapNode>(b->childByName("bg"));
    ASSERT_TRUE(bgA && bgB);
    EXPECT_EQ(bgA->bitmap(), bgB->bitmap());  // one set of pixels for every row
    EXPECT_EQ(assets.bitmap("Butterfly"), assets.bitmap("Butterfly"));
    EXPECT_FALSE(bgA->bitmap()->rasterized());  // building the widget painted nothing
    EXPECT_FALSE(assets.bitmap("Butterfly")->rasterized());
    auto root = std::make_shared<Node>();
    root->addChild(a);
    Renderer r;
    r.renderToImage(*root, 200, 200);
    EXPECT_TRUE(bgA->bitmap()->rasterized());
    EXPECT_EQ(bgA->bitmap()->image().width(), static_cast<int>(std::ceil(bgA->bitmap()->width() * 2)));
}

// A screen's background stands still, so only the top of a tall one shows:
// rasterised alone, that top gives the very pixels the whole picture gives,
// at phone and tablet scales, with fewer rows kept.
TEST(RenderLayers, TheTopOfATallPictureDrawsAsTheWholeOneDoes) {
    struct Case {
        double scale, shown;  // device pixels per unit; units of the view
    };
    for (const Case& c : {Case{1.6875, 1137.78}, Case{2048.0 / 920, 920}, Case{1, 960}, Case{1.6875, 300.5}}) {
        platform::Assets assets;
        assets.setScale(c.scale);
        const auto whole = assets.bitmap("BackgroundGeneral");
        const auto top = assets.bitmapTop("BackgroundGeneral", c.shown);
        ASSERT_NE(top, whole) << c.scale;
        EXPECT_EQ(top, assets.bitmapTop("BackgroundGeneral", c.shown));  // made once
        EXPECT_LT(top->image().height(), whole->image().height() * (c.shown + 20) / whole->height()) << c.scale;
        EXPECT_GE(top->height(), c.shown);
        const int w = static_cast<int>(std::ceil(640 * c.scale)), h = static_cast<int>(std::ceil(c.shown * c.scale));
        auto frameOf = [&](const platform::BitmapPtr& bitmap) {
            auto root = std::make_shared<Node>();
            auto view = std::make_shared<Node>();
            view->setScale(c.scale);
            auto art = std::make_shared<platform::BitmapNode>(bitmap);
            art->setY(0.25);  // off the pixel grid, as below a header
            view->addChild(art);
            root->addChild(view);
            Renderer r;
            return r.renderToImage(*root, w, h);
        };
        EXPECT_TRUE(frameOf(top) == frameOf(whole)) << c.scale << " " << c.shown;
    }
    platform::Assets assets;
    assets.setScale(1.6875);
    EXPECT_EQ(assets.bitmapTop("BackgroundGeneral", 1500), assets.bitmap("BackgroundGeneral"));
}

TEST(RenderLayers, ManyChildrenAreFoundOnTheDisplayWhateverTheirShapeAndOrder) {
    // A column of 300 bands (and a row of them, turned), painted under one
    // tall bar that spans all of them and added first, and over one small
    // box added last: the order of painting stays the order of the children.
    for (bool turned : {false, true}) {
        auto root = std::make_shared<Node>();
        auto column = std::make_shared<Node>();
        column->addChild(box(0, 0, 10, 30000, 0xFF00FF));  // the bar
        for (int i = 0; i < 300; ++i) column->addChild(box(10, i * 100, 90, 100, i % 2 ? 0x00FF00 : 0x0000FF));
        column->addChild(box(40, 15040, 20, 20, 0xFF0000));  // on top of band 150
        if (turned) column->setRotation(-90);
        root->addChild(column);
        Renderer r;
        for (double offset : {0.0, -15000.0, -29900.0}) {
            if (turned) column->setPosition(offset, 100);
            else column->setPosition(0, offset);
            const QImage img = r.renderToImage(*root, 100, 100);
            // Along the column, a point at distance d from the view's start.
            auto sample = [&](double across, double along) {
                return turned ? at(img, static_cast<int>(along), static_cast<int>(100 - across))
                              : at(img, static_cast<int>(across), static_cast<int>(along));
            };
            for (double along : {5.0, 50.0, 95.0}) {
                const int band = static_cast<int>((along - offset) / 100);
                EXPECT_EQ(sample(3, along), 0xFF00FFu) << turned << " " << offset;
                EXPECT_EQ(sample(80, along), band % 2 ? 0x00FF00u : 0x0000FFu) << turned << " " << offset << " " << along;
            }
            if (offset == -15000.0) {
                EXPECT_EQ(sample(50, 50), 0xFF0000u) << turned;
            }
        }
    }
}

// A frame is not cleared before painting: what the tree covers opaquely is
// copied over the old pixels, and only the rest gets the background.
TEST(RenderLayers, FrameGivesOnlyBarePixelsTheBackground) {
    auto root = std::make_shared<Node>();
    auto opaque = bands(2, 50);  // 100 x 100 at the top, opaque
    root->addChild(opaque);
    auto faded = bands(1, 50);  // 100 x 50 below it, at half alpha
    faded->setY(100);
    faded->setAlpha(0.5);
    root->addChild(faded);
    auto plain = box(0, 170, 50, 10, 0xFF0000);  // painted directly
    root->addChild(plain);

    Renderer r;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame blits kept tiles
        QImage img(100, 200, QImage::Format_ARGB32_Premultiplied);
        img.fill(0xFFFFFFFF);  // what the last frame left
        QPainter p(&img);
        r.renderFrame(p, *root, Qt::black);
        p.end();
        struct Probe {
            int x, y;
            QRgb rgb;
            const char* what;
        } probes[] = {
            {10, 10, 0x0000FF, "opaque layer"},
            {10, 60, 0x00FF00, "opaque layer, second band"},
            {10, 120, 0x00007F, "faded layer over black"},
            {10, 160, 0x000000, "bare between layers"},
            {10, 175, 0xFF0000, "direct paint"},
            {80, 175, 0x000000, "bare beside the direct paint"},
            {10, 195, 0x000000, "bare at the bottom"},
        };
        for (const auto& pr : probes) {
            const QRgb got = at(img, pr.x, pr.y);
            // Half alpha rounds either way.
            const bool near = std::abs(qRed(got) - qRed(pr.rgb)) <= 1 && std::abs(qGreen(got) - qGreen(pr.rgb)) <= 1 &&
                              std::abs(qBlue(got) - qBlue(pr.rgb)) <= 1;
            EXPECT_TRUE(near) << pr.what << " frame " << frame << ": " << std::hex << got;
        }
    }
}

// Blits that later opaque blits cover are left out of a frame. Whatever the last
// frame left, the new one must come out the same, and layers that let anything
// show through (gaps, rounded and half-transparent corners, fading) must not hide
// what lies below them.
TEST(RenderLayers, WhatLaterOpaqueLayersCoverIsLeftOutWithoutChangingTheFrame) {
    auto root = std::make_shared<Node>();
    auto background = bands(8, 40);  // 100 x 320, opaque
    root->addChild(background);
    auto rows = std::make_shared<Node>();  // rows with gaps and soft edges between them
    rows->setCacheAsBitmap(true);
    for (int i = 0; i < 6; ++i) {
        auto row = std::make_shared<Node>();
        row->graphics().fillRoundRect({0, 0, 90, 30}, 7, Fill::solid(0xFFFFFF));
        row->graphics().fillRect({20, 5, 40, 20}, Fill::solid(0x808080, 0.5));
        row->setPosition(5, 10 + i * 45);
        rows->addChild(row);
    }
    root->addChild(rows);
    root->addChild(box(0, 150, 30, 8, 0xFF0000));  // painted directly, between layers
    auto header = std::make_shared<Node>();  // opaque body, soft lower edge
    header->setCacheAsBitmap(true);
    header->graphics().fillRect({0, 0, 100, 37.5}, Fill::solid(0x203040));
    header->graphics().fillEllipse({30, 30, 40, 15}, Fill::solid(0x203040));
    root->addChild(header);
    auto bar = bands(1, 30);  // a bar at the bottom, half faded
    bar->setY(270);
    bar->setAlpha(0.5);
    root->addChild(bar);

    QImage noise(100, 300, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x ^ y) % 256, 255));
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"first frame", [] {}},
        {"kept tiles", [] {}},
        {"scrolled by a whole pixel", [&] { rows->setY(-37); }},
        {"scrolled by part of a pixel", [&] { rows->setY(-52.4); }},
        {"header faded", [&] { header->setAlpha(0.6); }},
        {"header back", [&] { header->setAlpha(1); }},
    };
    Renderer r;
    for (const auto& c : cases) {
        c.change();
        QImage white(100, 300, QImage::Format_ARGB32_Premultiplied);
        white.fill(0xFFFFFFFF);
        QImage mixed = noise;
        QPainter p(&white);
        r.renderFrame(p, *root, Qt::black);
        p.end();
        p.begin(&mixed);
        r.renderFrame(p, *root, Qt::black);
        p.end();
        EXPECT_EQ(white, mixed) << c.what << ": an old pixel shows through";
        EXPECT_EQ(white, Renderer(Renderer::Caches::Own).renderToImage(*root, 100, 300)) << c.what;
        if (header->alpha() >= 1) {
            EXPECT_EQ(at(white, 10, 20), 0x203040u) << c.what << ": header over the rows";
            EXPECT_EQ(at(white, 2, 40 + 5), 0x00FF00u) << c.what << ": background beside the rows";
        }
    }
}

// A layer that an opaque layer above it covers whole is not rasterised, not even
// in the first frame nor when it changes, only once something of it shows; a layer
// of nothing but transparent pixels keeps its tiles without pixels. Every frame
// equals one drawn afresh.
TEST(RenderLayers, CoveredOrBlankTilesCostNoPixels) {
    auto root = std::make_shared<Node>();
    auto under = bands(3, 100);  // 100 x 300
    root->addChild(under);
    auto cover = box(0, 0, 100, 300, 0x203040);
    cover->setCacheAsBitmap(true);
    root->addChild(cover);
    auto blank = std::make_shared<Node>();  // a hit area: bounds, no colour
    blank->graphics().fillRect({0, 0, 100, 300}, Fill::solid(0xFFFFFF, 0));
    blank->setCacheAsBitmap(true);
    root->addChild(blank);

    Renderer r;
    const std::size_t tileBytes = 100 * 300 * 4;
    r.renderToImage(*root, 100, 300);
    EXPECT_EQ(r.stats().tilesKept, 2u) << "the covered layer was rasterised";
    EXPECT_EQ(r.stats().bytesKept, tileBytes) << "the blank layer holds pixels";

    struct Case {
        const char* what;
        std::function<void()> change;
        std::uint64_t tiles;  // rasterised for the frame
    } cases[] = {
        {"nothing changed", [] {}, 0},
        {"the covered layer changed", [&] { under->addChild(box(10, 10, 20, 20, 0xFF0000)); }, 0},
        {"the cover moved off a strip", [&] { cover->setX(8); }, 1},
        {"the cover faded", [&] { cover->setAlpha(0.5); }, 0},
        {"the blank layer changed", [&] { blank->graphics().fillRect({0, 0, 50, 50}, Fill::solid(0, 0)); }, 1},
    };
    for (const auto& c : cases) {
        c.change();
        const auto before = rasterized(r);
        const QImage frame = r.renderToImage(*root, 100, 300);
        EXPECT_EQ(rasterized(r) - before, c.tiles) << c.what;
        EXPECT_EQ(frame, Renderer(Renderer::Caches::Own).renderToImage(*root, 100, 300)) << c.what;
    }
    EXPECT_EQ(at(r.renderToImage(*root, 100, 300), 4, 20), 0x0000FFu) << "the strip the cover left";
}

// A change inside a cached layer rasterises again only the tiles it reaches, what
// the changed part covered before and covers now, however deep it lies, also
// for children taken out or put in while the others keep their order; the frame
// equals one drawn afresh. Tiles are 512 pixels high: rows of 100 units, at one
// pixel per unit, lie five or six to a tile.
TEST(RenderLayers, AChangeInsideALayerRedrawsOnlyTheTilesItReaches) {
    auto root = std::make_shared<Node>();
    auto layer = std::make_shared<Node>();
    layer->setCacheAsBitmap(true);
    auto list = std::make_shared<Node>();  // rows in a container, as lists hold them
    std::vector<std::shared_ptr<Node>> rows;
    for (int i = 0; i < 20; ++i) {
        auto row = std::make_shared<Node>();
        row->addChild(box(0, 0, 100, 90, i % 2 ? 0x00FF00 : 0x0000FF));
        row->setY(i * 100);
        list->addChild(row);
        rows.push_back(row);
    }
    layer->addChild(list);
    root->addChild(layer);
    auto extra = box(0, 0, 100, 100, 0x808080);
    auto beside = box(0, 1200, 100, 50, 0xFF8000);

    struct Case {
        const char* what;
        std::function<void()> change;
        std::uint64_t tiles;  // rasterised for the frame of 100 x 1600: tiles 0 to 3
    } cases[] = {
        {"a row's part changed", [&] { rows[1]->children()[0]->graphics().fillRect({5, 5, 10, 10}, Fill::solid(0xFF0000)); }, 1},
        {"a row grew a part", [&] { rows[7]->addChild(box(10, 10, 20, 20, 0xFF00FF)); }, 1},
        {"a row on the seam of two tiles", [&] { rows[5]->addChild(box(0, 0, 5, 5, 0xFFFF00)); }, 2},
        {"a row moved into the next tile", [&] { rows[2]->setY(560); }, 2},
        {"a row hidden", [&] { rows[12]->setVisible(false); }, 1},
        {"a row removed", [&] { list->removeChild(rows[10]); }, 2},  // 1000 to 1090: on the seam
        {"a row added", [&] { list->addChild(extra); }, 1},
        {"a row put after the next two", [&] { list->removeChild(rows[14]), list->addChildAt(rows[14], 16); }, 4},
        {"a box put in beside the list", [&] { layer->addChild(beside); }, 1},
        {"a box put in under the list", [&] { layer->addChildAt(box(0, 300, 100, 50, 0x00FFFF), 0); }, 1},
        {"both taken out again", [&] { layer->removeChild(beside), layer->removeChildAt(0); }, 2},
        {"a row taken out at the top, one put in at the bottom",
         [&] { list->removeChild(rows[1]), list->addChild(box(0, 1550, 100, 30, 0xFFFFFF)); }, 2},
        {"a row released and one built at the bottom, likely in the memory it had",
         [&] {
             list->removeChild(rows[3]);
             rows[3].reset();
             auto row = std::make_shared<Node>();
             row->addChild(box(0, 0, 100, 90, 0xFF00FF));
             row->setY(1400);
             list->addChild(row);
             rows[3] = row;
         },
         2},
        {"the list moved", [&] { list->setY(-3); }, 4},
        {"nothing", [] {}, 0},
    };
    Renderer r;
    r.renderToImage(*root, 100, 1600);
    for (const auto& c : cases) {
        c.change();
        const auto before = rasterized(r);
        const QImage frame = r.renderToImage(*root, 100, 1600);
        EXPECT_EQ(rasterized(r) - before, c.tiles) << c.what;
        EXPECT_EQ(frame, Renderer(Renderer::Caches::Own).renderToImage(*root, 100, 1600)) << c.what;
    }
}

// A change inside a long layer paints again only what it reaches, in place, and
// the pixels around it (antialiased edges, text, a shadow's blur reaching out of
// its row and in from the rows beside) come out as a frame drawn afresh has them.
TEST(RenderLayers, WhatAChangeReachesIsPaintedAgainInPlaceAsAFreshFrameHasIt) {
    auto root = std::make_shared<Node>();
    root->setScale(1.6875);  // the phone's scale: edges fall between pixels
    auto layer = std::make_shared<Node>();
    layer->setCacheAsBitmap(true);
    auto list = std::make_shared<Node>();
    std::vector<std::shared_ptr<Node>> rows;
    std::vector<std::shared_ptr<platform::TextField>> captions;
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<Node>();
        row->graphics().fillRoundRect({0, 0, 600, 86}, 17.3, Fill::solid(i % 2 ? 0xE03030 : 0xC02020));
        row->graphics().fillEllipse({520.4, 10.7, 66.2, 66.2}, Fill::solid(0xFFFFFF, 0.6));
        auto caption = std::make_shared<platform::TextField>();
        caption->setSize(36);
        caption->setColor(0xFFFFFF);
        caption->setAutoSize(true);
        caption->setText("Eintrag " + std::to_string(i + 1));
        // Every second caption sits low: its shadow reaches out of its row, over the gap into the next.
        caption->setPosition(20.5, i % 2 ? 52.25 : 18.25);
        caption->setDropShadow(platform::DropShadow{10, 90, 0xFFFF00, 1, 8, 8, 2, 3});  // long, and seen on black
        row->addChild(caption);
        row->setY(i * 110.3);  // a gap under each row, where a low caption's shadow shows
        list->addChild(row);
        rows.push_back(row);
        captions.push_back(caption);
    }
    layer->addChild(list);
    root->addChild(layer);
    const platform::ColorTransform pressed{1.1, 1.1, 1.1, 1, -40, -40, -40, 0};

    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a row pressed", [&] { rows[4]->setColorTransform(pressed); }},
        {"and let go", [&] { rows[4]->setColorTransform(std::nullopt); }},
        {"a low caption changed", [&] { captions[7]->setText("Fieber: 38,5 °C, Ausschlag"); }},
        {"and moved lower", [&] { captions[7]->setY(58.5); }},
        {"a row moved by a fraction", [&] { rows[2]->setY(2 * 110.3 + 0.37); }},
        {"a row on the seam of two tiles pressed", [&] { rows[3]->setColorTransform(pressed); }},
    };
    const int w = 1080, h = 1920;
    Renderer r;
    r.renderToImage(*root, w, h);
    for (const auto& c : cases) {
        c.change();
        const auto before = rasterized(r);
        const QImage frame = r.renderToImage(*root, w, h);
        EXPECT_GT(rasterized(r), before) << c.what;
        EXPECT_EQ(frame, Renderer(Renderer::Caches::Own).renderToImage(*root, w, h)) << c.what;
    }
}

// A pressed row across the seam of two tiles of the layer it lies in is rasterised
// once for both (its captions' shadows with it); let go, and pressed again, each frame
// is the one drawn before in that state, and as a frame drawn afresh has it.
TEST(RenderLayers, APressedRowIsRasterisedOnceForTheTilesItSpans) {
    auto root = std::make_shared<Node>();
    root->setScale(1.6875);
    auto layer = std::make_shared<Node>();
    layer->setCacheAsBitmap(true);
    std::vector<std::shared_ptr<Node>> rows;
    for (int i = 0; i < 8; ++i) {
        auto row = std::make_shared<Node>();
        row->graphics().fillRoundRect({0, 0, 600, 140}, 17.3, Fill::solid(0x3070C0));
        auto caption = std::make_shared<platform::TextField>();
        caption->setSize(36);
        caption->setColor(0xFFFFFF);
        caption->setAutoSize(true);
        caption->setText("Eintrag " + std::to_string(i + 1));
        caption->setPosition(20.5, 40.25);
        caption->setDropShadow(platform::DropShadow{1, 45, 0x000000, 0.25, 5, 5, 1, 3});
        row->addChild(caption);
        row->setY(i * 150.3);
        layer->addChild(row);
        rows.push_back(row);
    }
    root->addChild(layer);
    // 150.3 x 1.6875 = 253.6 pixels a row: the third row spans the seam at 512.
    const auto& row = rows[2];
    const platform::ColorTransform pressed{1.1, 1.1, 1.1, 1, -40, -40, -40, 0};
    const int w = 1080, h = 1920;
    Renderer r;
    const QImage still = r.renderToImage(*root, w, h);
    QImage down;
    for (int stroke = 0; stroke < 2; ++stroke) {
        row->setColorTransform(pressed);
        const auto before = rasterized(r);
        const QImage frame = r.renderToImage(*root, w, h);
        // The two tiles it reaches painted again in place, the row's one layer tile once.
        EXPECT_EQ(rasterized(r) - before, 3u) << stroke;
        EXPECT_EQ(frame, Renderer(Renderer::Caches::Own).renderToImage(*root, w, h)) << stroke;
        EXPECT_NE(frame, still);
        if (stroke == 0) down = frame;
        EXPECT_EQ(frame, down) << stroke;
        row->setColorTransform(std::nullopt);
        EXPECT_EQ(r.renderToImage(*root, w, h), still) << stroke;
    }
}
