/*
 * Keeps each cache's tile map and the shared pool's memory totals in step. Tiles enter through
 * putTile and leave through dropTile, which adjust the pool's counts along with the map; erasing
 * from the map directly would leave those counts wrong. Caches register with the pool by raw
 * pointer, so that trim can evict the oldest tiles across all of them.
 */
#include "platform/RenderCache.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform {

namespace {
// A null image counts as 0 bytes, though its tile still adds one to the tile count.
std::size_t bytesOf(const QImage& img) { return static_cast<std::size_t>(img.sizeInBytes()); }
}  // namespace

RenderCache::RenderCache(std::shared_ptr<TilePool> pool) : _pool(std::move(pool)) {
    if (_pool) _pool->_caches.insert(this);
}

RenderCache::~RenderCache() {
    // Gives the bytes back first: the pool may outlive this cache when others share it.
    dropTiles();
    if (_pool) _pool->_caches.erase(this);
}

void RenderCache::reset(std::uint64_t rev, double a, double b, double c, double d, QRect pixels) {
    dropTiles();
    top.clear();
    placed.clear();
    revision = rev, m11 = a, m12 = b, m21 = c, m22 = d;
    area = pixels;
}

bool RenderCache::regrid(QRect pixels) {
    if (pixels == area) return true;
    if (pixels.topLeft() != area.topLeft() || std::min(pixels.width(), MAX_TILE_WIDTH) != tileWidth()) return false;
    const QRect before = area;
    // tileRect reads `area`, so it is switched to compare both grids. Growing from 700 to 900
    // pixels high keeps row 0 (512 both times) but drops row 1, which goes from 188 to 388.
    for (auto it = tiles.begin(); it != tiles.end();) {
        const auto next = std::next(it);
        area = before;
        const QRect was = tileRect(it->first.first, it->first.second);
        area = pixels;
        if (tileRect(it->first.first, it->first.second) != was) dropTile(it);
        it = next;
    }
    area = pixels;
    return true;
}

void RenderCache::putTile(QPoint index, QImage image, QRegion opaque, std::uint64_t frame) {
    const auto key = std::make_pair(index.x(), index.y());
    if (auto it = tiles.find(key); it != tiles.end()) dropTile(it);
    if (_pool) _pool->_bytes += bytesOf(image), ++_pool->_tiles;
    tiles[key] = Tile{std::move(image), frame, std::move(opaque), QRegion()};
}

void RenderCache::dropTile(std::map<std::pair<int, int>, Tile>::iterator it) {
    if (_pool) _pool->_bytes -= bytesOf(it->second.image), --_pool->_tiles;
    tiles.erase(it);
}

void RenderCache::dropTiles() {
    while (!tiles.empty()) dropTile(tiles.begin());
}

void RenderCache::staleTilesMeeting(const std::vector<QRect>& pixels) {
    for (auto it = tiles.begin(); it != tiles.end();) {
        const auto next = std::next(it);
        const QRect tile = tileRect(it->first.first, it->first.second);
        Tile& t = it->second;
        for (const QRect& p : pixels)
            if (tile.intersects(p)) t.stale += tile.intersected(p);
        // Painting most of a tile again costs about what painting all of it does.
        const QRect bounds = t.stale.boundingRect();
        // The bounding box decides: in a 2048x512 tile, 256 full-width stale rows are exactly half
        // and keep it, 257 drop it. Two specks in opposite corners drop it too.
        if (!t.stale.isEmpty() &&
            (t.image.isNull() || 2 * static_cast<qint64>(bounds.width()) * bounds.height() >
                                     static_cast<qint64>(tile.width()) * tile.height()))
            dropTile(it);
        it = next;
    }
}

void TilePool::trim(std::uint64_t frame) {
    if (_bytes <= _budget) return;
    struct Entry {
        std::uint64_t lastUse;
        RenderCache* cache;
        std::pair<int, int> key;
    };
    std::vector<Entry> old;
    // Tiles used in this frame are no candidates, so the pool can stay over budget.
    for (RenderCache* c : _caches)
        for (const auto& [key, tile] : c->tiles)
            if (tile.lastUse < frame) old.push_back({tile.lastUse, c, key});
    std::sort(old.begin(), old.end(), [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    for (const Entry& e : old) {
        if (_bytes <= _budget) break;
        e.cache->dropTile(e.cache->tiles.find(e.key));
    }
}

}  // namespace platform
