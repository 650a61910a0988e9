#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/Node.h"
#include "platform/Renderer.h"
#include "RenderTestSupport.h"

using platform::Node;
using platform::Renderer;

namespace {

using render_test::box;

std::uint64_t rasterized(const Renderer& r) { return r.stats().tilesRasterized; }

// A cached column of bands with antialiased edges (placed off whole pixels), taller than a tile.
std::shared_ptr<Node> column(int count) {
    auto c = std::make_shared<Node>();
    c->setCacheAsBitmap(true);
    for (int i = 0; i < count; ++i) c->addChild(box(3.3, i * 37.5 + 0.4, 90.4, 20.2, i % 3 ? 0x3366CC : 0xCC6633));
    return c;
}

// The same tree drawn by a renderer that has cached nothing of it.
QImage fresh(Node& root, int w, int h) { return Renderer(Renderer::Caches::Own).renderToImage(root, w, h); }

}  // namespace

// Tiles made ahead of the display, while a frame of a scroll leaves time, are those
// it shows next: showing them rasterises nothing and gives the pixels of tiles made then.
TEST(RenderAhead, TilesMadeAheadAreThoseAScrollShowsNextWithTheSamePixels) {
    auto root = std::make_shared<Node>();
    auto layer = column(40);  // 1,500 pixels, three rows of tiles
    root->addChild(layer);
    Renderer ahead, plain(Renderer::Caches::Own);
    ahead.setAheadBudget(1e9);  // time never runs out here
    for (double y : {0.0, -10.0}) {  // the layer scrolls
        layer->setY(y);
        ahead.renderToImage(*root, 100, 400);
        plain.renderToImage(*root, 100, 400);
    }
    // Half a display beyond the bottom edge reaches the second row of tiles.
    EXPECT_GT(ahead.stats().tilesKept, plain.stats().tilesKept);

    ahead.setAheadBudget(0);
    for (double y : {-190.0, -150.0, 0.0}) {
        layer->setY(y);
        const auto before = rasterized(ahead);
        const QImage shown = ahead.renderToImage(*root, 100, 400);
        EXPECT_EQ(rasterized(ahead), before) << y;
        EXPECT_EQ(shown, plain.renderToImage(*root, 100, 400)) << y;
        EXPECT_EQ(shown, fresh(*root, 100, 400)) << y;
    }
}

// Ahead work stays within the frame's time and the pool's room, and is done only
// for a layer that moves: one that stays put shows nothing new beyond the display.
TEST(RenderAhead, NothingIsMadeAheadWithoutTimeRoomOrAScroll) {
    struct Case {
        const char* what;
        double ms;
        std::size_t budget;
        double scroll;
    } cases[] = {
        {"no time", 0, Renderer::DEFAULT_BUDGET, -10},
        {"time spent before a tile could be made", 1e-6, Renderer::DEFAULT_BUDGET, -10},
        {"no room in the pool", 1e9, 100 * 512 * 4, -10},
        {"a layer that stays put", 1e9, Renderer::DEFAULT_BUDGET, 0},
    };
    for (const auto& c : cases) {
        auto root = std::make_shared<Node>();
        auto layer = column(40);
        root->addChild(layer);
        Renderer r;
        r.setBudget(c.budget);
        r.setAheadBudget(c.ms);
        Renderer plain(Renderer::Caches::Own);
        plain.setBudget(c.budget);
        QImage shown;
        for (double y : {0.0, c.scroll}) {
            layer->setY(y);
            shown = r.renderToImage(*root, 100, 400);
            plain.renderToImage(*root, 100, 400);
        }
        EXPECT_EQ(r.stats().tilesKept, plain.stats().tilesKept) << c.what;
        EXPECT_EQ(shown, fresh(*root, 100, 400)) << c.what;
    }
}
