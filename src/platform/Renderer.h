#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QRect>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/RenderCache.h"

class QPainter;

namespace platform {

class Node;
class TilePool;
struct RenderCache;

// Paints a display tree with QPainter at device pixels, also on a device with a
// pixel ratio (a window on a scaled display): the tree's units are its pixels. Nodes with a mask, a
// filter or cacheAsBitmap are drawn through an offscreen layer made of tiles
// of bounded size; only tiles that meet the display are rasterised. Cached
// layers keep their tiles until something inside the node changes, so moving,
// fading or scrolling one costs a blit. A node that holds cached layers is
// composed from its parts: its cached layers, and between them the runs of
// other children, each run kept as a picture of its own until one of its
// children changes or moves. Of each tile blitted at the top level, what later
// blits cover opaquely is left out.
class Renderer {
public:
    static constexpr int TILE_HEIGHT = RenderCache::TILE_HEIGHT;
    static constexpr int MAX_TILE_WIDTH = RenderCache::MAX_TILE_WIDTH;
    static constexpr std::size_t DEFAULT_BUDGET = 24u << 20;
    // From this many children on, a node finds those on the display through an index.
    static constexpr std::size_t INDEXED_CHILDREN = 64;

    // Where a renderer keeps its caches of nodes: on the nodes, as the app's does,
    // or to itself, so that it draws afresh what another renderer has cached.
    enum class Caches { OnNodes, Own };
    explicit Renderer(Caches caches = Caches::OnNodes);
    ~Renderer();

    // Paints the tree over what the painter's device holds.
    void render(QPainter& painter, Node& root);
    // Paints a whole frame: the pixels the tree leaves bare get the background,
    // without clearing first what the tree covers opaquely.
    void renderFrame(QPainter& painter, Node& root, QColor background);
    QImage renderToImage(Node& root, int width, int height);

    // What the caches cost and how often layers were rasterised.
    struct Stats {
        std::uint64_t tilesRasterized = 0;  // every tile painted for a layer, since construction
        std::size_t tilesKept = 0;
        std::size_t bytesKept = 0;
    };
    Stats stats() const;
    void setBudget(std::size_t bytes);
    // After painting a frame, while the frame has taken less than `ms`, makes the
    // missing tiles of kept layers that moved in it (one scrolling) within half a
    // display beyond its edges (the rows a scroll brings in next), as far as the
    // pool has room; 0 (the default) makes none.
    // The tiles are the same pixels as those made when they come into sight.
    void setAheadBudget(double ms) { _aheadBudgetMs = ms; }

private:
    void drawNode(QPainter& painter, Node& node, const QTransform& parentToDevice, double alpha);
    void drawLayer(QPainter& painter, Node& node, const QTransform& toDevice, double alpha);
    void drawChildren(QPainter& painter, Node& node, const QTransform& toDevice, double alpha);
    void compose(QPainter& painter, Node& node, const QTransform& toDevice);
    // `repaint`, when given, paints the stale pixels of a kept tile again in place
    // (the tile's image, its rectangle, the stale pixels); without it such a tile is made anew.
    using Repaint = std::function<void(QImage&, QRect, const QRegion&)>;
    void drawTiles(QPainter& painter, RenderCache& cache, bool keep, QPoint at, double alpha,
                   const std::function<QImage(QRect)>& make, const Repaint& repaint = {});
    QImage paintTile(const QTransform& linear, QRect region,
                     const std::function<void(QPainter&, const QTransform&)>& paint);
    // Paints `stale` (pixels relative to the layer's origin) of a tile covering `region` again.
    void repaintTile(const QTransform& linear, QRect region, QImage& img, const QRegion& stale,
                     const std::function<void(QPainter&, const QTransform&)>& paint);
    QImage rasterizeTile(Node& node, const QTransform& linear, QRect tile);
    // Before painting `area` (device pixels) at the top level of a frame: gives what
    // of it is still bare the background, unless the paint covers it opaquely.
    void prepareArea(QPainter& painter, const QRect& area, bool opaque);
    void prepareContent(QPainter& painter, const Node& node);
    RenderCache& cacheOf(Node& node);
    bool holdsCachedLayer(Node& node);
    // Sets a transform to device pixels on the painter at hand (the frame's, or a tile's).
    void setPainterTransform(QPainter& painter, const QTransform& toDevice) const;
    // The walk after a frame that makes tiles ahead of the display.
    void makeAhead(QPainter& painter, Node& root, const QRect& frameView);
    // Whether another tile of that many pixels fits the time and the pool left.
    bool aheadRoom(const QSize& tile) const;

    std::shared_ptr<TilePool> _pool;
    std::unordered_map<const Node*, std::unique_ptr<RenderCache>> _own;  // Caches::Own
    bool _ownCaches = false;
    std::uint64_t _frame = 1;
    std::uint64_t _tilesRasterized = 0;
    int _depth = 0;  // > 0 while painting into a layer's tile
    QRect _view;     // the device pixels of the image painted now
    QRegion _uncovered;  // pixels of the frame nothing has painted yet
    QColor _background;
    QTransform _toPainter;  // device pixels to the frame painter's units (its device's pixel ratio undone)
    // A frame is walked first without painting: each walk notes, per blit of a tile
    // at the top level, the pixels it covers opaquely, and makes the missing tiles
    // of one layer that would show (`_making`); the last walk paints each blit
    // without what later blits cover.
    bool _planning = false;
    struct PlannedBlit {
        QRegion opaque;  // what the blit covers opaquely, as far as known
        QRect target;    // the device pixels it reaches
        RenderCache* cache;
        std::pair<int, int> tile;  // (column, row) in the cache
    };
    std::vector<PlannedBlit> _blits;  // as noted by the last walk, in paint order
    std::vector<QRegion> _coveredAfter;  // per blit: what the blits after it cover
    const RenderCache* _making = nullptr;
    std::size_t _blit = 0;
    double _aheadBudgetMs = 0;
    bool _ahead = false;           // walking to make tiles ahead of the display
    QElapsedTimer _frameClock;     // since the frame began
    double _msPerPixel = 0;        // what tiles made lately cost a pixel, at most
};

}  // namespace platform
