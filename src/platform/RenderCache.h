#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Node;
class TilePool;
struct Segment;

// A node's subtree rasterised at device resolution as tiles of bounded size,
// reused while neither the subtree nor the device scale changed. Only tiles on
// or near the display are made and kept; the pool evicts the least recently
// used ones beyond its budget.
struct RenderCache {
    struct Tile {
        QImage image;
        std::uint64_t lastUse = 0;
        QRegion opaque;  // blocks of the image without a transparent pixel
        QRegion stale;   // pixels a change reached since it was painted, relative to the node's origin
    };

    explicit RenderCache(std::shared_ptr<TilePool> pool);
    ~RenderCache();
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    // Forgets every tile and takes the new key.
    void reset(std::uint64_t revision, double m11, double m12, double m21, double m22, QRect area);
    bool matches(std::uint64_t revision, double m11, double m12, double m21, double m22) const {
        return revision == this->revision && m11 == this->m11 && m12 == this->m12 && m21 == this->m21 &&
               m22 == this->m22;
    }
    // Takes an area that starts where the present one does, with tiles of the
    // same width: keeps the tiles whose pixels stay the same (a layer that
    // grew or shrank at its far end). False, with nothing done, for another grid.
    bool regrid(QRect pixels);
    void putTile(QPoint index, QImage image, QRegion opaque, std::uint64_t frame);
    void dropTile(std::map<std::pair<int, int>, Tile>::iterator it);
    void dropTiles();
    // Marks what of the tiles these pixels meet is stale, to be painted again;
    // forgets the tiles for which that would be most of them, or that hold no pixels.
    void staleTilesMeeting(const std::vector<QRect>& pixels);
    // The pixels of a tile, relative to the node's origin.
    static constexpr int TILE_HEIGHT = 512;
    static constexpr int MAX_TILE_WIDTH = 2048;
    int tileWidth() const { return std::min(area.width(), MAX_TILE_WIDTH); }
    QRect tileRect(int column, int row) const {
        return QRect(area.left() + column * tileWidth(), area.top() + row * TILE_HEIGHT, tileWidth(), TILE_HEIGHT)
            .intersected(area);
    }
    const std::shared_ptr<TilePool>& pool() const { return _pool; }

    std::uint64_t revision = ~0ull;
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    // Where its tiles were last blitted at the top level, and in which frame they last moved there.
    QPoint shownAt;
    std::uint64_t movedFrame = 0;
    QRect area;  // device pixels relative to the node's origin, covering the whole subtree
    std::map<std::pair<int, int>, Tile> tiles;  // (column, row) -> tile
    // Whether the subtree holds another cached layer, as of `nestedRevision`.
    std::uint64_t nestedRevision = ~0ull;
    bool nested = false;
    // For a node with many children: where they lie along its longer axis,
    // as of `indexRevision`, sorted by their start.
    struct Span {
        double from, to;
        int child;
    };
    std::uint64_t indexRevision = ~0ull;
    bool indexAlongY = true;
    std::vector<Span> spans;
    std::vector<double> reach;  // the largest `to` of spans[0..i]
    // What the kept tiles show, to find the tiles a change reaches: the nodes
    // painted into them (`top`), and for those and the nodes in them down to a
    // few levels, how each lay as of its revision.
    struct Placement {
        std::uint64_t revision;
        QTransform transform;  // into the layer's device pixels
        double alpha;
        bool visible;
        QRectF area;  // the device pixels it reaches
        std::vector<const Node*> children;
        bool leaf;  // no placements kept below it
        std::uint64_t serial;  // of the node placed, which another may follow at its address
    };
    std::vector<const Node*> top;
    std::unordered_map<const Node*, Placement> placed;
    // While the node is composed from its parts: the runs of children between
    // its cached layers, each with tiles of its own.
    std::vector<std::unique_ptr<Segment>> segments;

private:
    std::shared_ptr<TilePool> _pool;
};

// A run of children drawn together, valid while each keeps its revision and placement.
struct Segment {
    explicit Segment(std::shared_ptr<TilePool> pool) : tiles(std::move(pool)) {}
    RenderCache tiles;
};

// The memory of every cache made by one renderer, within a fixed budget.
class TilePool {
public:
    explicit TilePool(std::size_t budgetBytes) : _budget(budgetBytes) {}

    std::size_t budget() const { return _budget; }
    void setBudget(std::size_t bytes) { _budget = bytes; }
    std::size_t bytes() const { return _bytes; }
    std::size_t tileCount() const { return _tiles; }
    // Drops least recently used tiles, never those used in `frame`, until the
    // pool fits its budget.
    void trim(std::uint64_t frame);

private:
    friend struct RenderCache;
    std::size_t _budget;
    std::size_t _bytes = 0;
    std::size_t _tiles = 0;
    std::set<RenderCache*> _caches;
};

}  // namespace platform
