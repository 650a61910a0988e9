#include "platform/Renderer.h"

#include <QPainter>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Node.h"
#include "platform/RenderCache.h"
#include "platform/TilePixels.h"

namespace platform {

namespace {

using namespace pixels;

// These effects work on the node's finished picture, so it has to exist as an image before it
// meets what lies behind it.
bool needsLayer(const Node& n) {
    return n.cacheAsBitmap() || n.mask() || n.dropShadow() || n.colorTransform();
}

// Without the translation, tiles and their cache key stay the same while a node merely moves.
QTransform linearPart(const QTransform& t) { return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0); }

// One factor for lengths under an uneven scale: 2 by 8 gives sqrt(16) = 4. A mirrored transform
// has a negative determinant, hence the abs.
double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

// Room around a layer for its drop shadow, in device pixels.
double shadowPad(const Node& n, double scale) {
    const auto& s = n.dropShadow();
    return s ? shadowReach(*s) * scale : 0;
}

// The pixels a layer covers, relative to the device position of its origin.
QRect layerArea(const Node& node, const QTransform& linear) {
    // Edges round outwards so that partly covered pixels are included: -0.5 to 10.2 becomes -1 to
    // 11, 12 pixels wide. A node with empty bounds gets an empty area, which drawTiles skips.
    const Rect b = node.localBounds();
    if (b.empty()) return {};
    const double pad = shadowPad(node, scaleOf(linear));
    const QRectF area = linear.mapRect(QRectF(b.x, b.y, b.w, b.h)).adjusted(-pad, -pad, pad, pad);
    const int left = static_cast<int>(std::floor(area.left())), top = static_cast<int>(std::floor(area.top()));
    return QRect(left, top, static_cast<int>(std::ceil(area.right())) - left,
                 static_cast<int>(std::ceil(area.bottom())) - top);
}

// A mask that is one opaque rectangle, upright on the display, cuts like a clip: the device
// pixels it covers, for a node that needs no other layer.
std::optional<QRect> clipOf(const Node& node, const QTransform& toDevice) {
    const Node* mask = node.mask().get();
    if (!mask || node.cacheAsBitmap() || node.dropShadow() || node.colorTransform()) return std::nullopt;
    // Children, partial opacity or a mask of its own could make the mask something other than one
    // solid rectangle; such a node takes the layer path instead.
    if (!mask->visible() || mask->alpha() < 1 || mask->numChildren() > 0 || mask->mask()) return std::nullopt;
    const auto rect = mask->graphics().soleRect();
    if (!rect) return std::nullopt;
    // The mask's transform is relative to the masked node, not to the node's parent; rasterizeTile
    // places it the same way.
    const QTransform t = mask->localTransform() * toDevice;
    const bool upright = (t.m12() == 0 && t.m21() == 0) || (t.m11() == 0 && t.m22() == 0);
    if (!upright) return std::nullopt;  // quarter turns keep a rectangle one
    const QRectF r = t.mapRect(QRectF(rect->x, rect->y, rect->w, rect->h));
    // Both edges are rounded and the width is their difference, so masks that share an edge
    // neither overlap nor leave a gap: 0.4 to 10.6 becomes 0 to 11.
    const int left = static_cast<int>(std::lround(r.left())), top = static_cast<int>(std::lround(r.top()));
    return QRect(left, top, static_cast<int>(std::lround(r.right())) - left,
                 static_cast<int>(std::lround(r.bottom())) - top);
}

// How far below a layer the placements of nodes are kept, to find what a change reaches.
constexpr int PLACED_DEPTH = 2;

// A node whose pixels are only those of its children, each where it lies.
bool paintsOnlyChildren(const Node& n) {
    return !n.mask() && !n.dropShadow() && !n.colorTransform() && !n.cacheAsBitmap() && n.contentBounds().empty();
}

std::vector<const Node*> childrenOf(const Node& n) {
    std::vector<const Node*> out;
    out.reserve(n.children().size());
    for (const auto& c : n.children()) out.push_back(c.get());
    return out;
}

// The device pixels a node reaches under a transform into the layer, relative to the layer's origin.
QRectF pixelsOf(const Node& n, const QTransform& t) {
    const Rect b = n.inkBounds();
    if (!n.visible() || b.empty()) return {};
    return t.mapRect(QRectF(b.x, b.y, b.w, b.h));
}

bool sameTransform(const QTransform& a, const QTransform& b) {
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22() && a.dx() == b.dx() &&
           a.dy() == b.dy();
}

void place(RenderCache& c, const Node& n, const QTransform& t, int depth) {
    RenderCache::Placement& p = c.placed[&n];
    p = {n.revision(), t, n.alpha(), n.visible(), pixelsOf(n, t), {}, depth >= PLACED_DEPTH || !paintsOnlyChildren(n),
         n.serial()};
    if (p.leaf) return;
    p.children = childrenOf(n);
    for (const auto& child : n.children()) place(c, *child, child->localTransform() * t, depth + 1);
}

// The device pixels a change reaches: the areas of the nodes it concerns, kept
// apart, so that changes at both ends of a long layer leave the tiles between.
struct Changed {
    std::vector<QRectF> areas;
    Changed& operator|=(const QRectF& area) {
        if (!area.isEmpty()) areas.push_back(area);
        return *this;
    }
};

// Forgets how a node and the nodes placed in it lay, adding what they covered to `changed`.
void forget(RenderCache& c, const Node* n, Changed& changed) {
    const auto it = c.placed.find(n);
    if (it == c.placed.end()) return;
    changed |= it->second.area;
    const std::vector<const Node*> children = std::move(it->second.children);
    c.placed.erase(it);
    for (const Node* child : children) forget(c, child, changed);
}

void findChanges(RenderCache& c, const Node& n, const QTransform& t, int depth, Changed& changed);

// Adds to `changed` what changed from the children placed (`before`) to those
// there now (`after`), under the parent's transform `t`: what the ones taken
// out covered, what the ones put in cover, and the changes inside the ones
// kept. False, with nothing done, when the kept ones changed order.
bool findChildChanges(RenderCache& c, const std::vector<const Node*>& before, const std::vector<const Node*>& after,
                      const QTransform& t, int depth, Changed& changed) {
    if (before == after) {
        for (const Node* n : after) findChanges(c, *n, n->localTransform() * t, depth, changed);
        return true;
    }
    std::unordered_map<const Node*, std::size_t> was;
    was.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) was.emplace(before[i], i);
    std::vector<bool> kept(before.size()), added(after.size());
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto it = was.find(after[i]);
        // A node built where a released one lived is another node, though at the same address.
        const auto placed = c.placed.find(after[i]);
        if (it == was.end() || placed == c.placed.end() || placed->second.serial != after[i]->serial()) {
            added[i] = true;
            continue;
        }
        if (last && it->second < *last) return false;
        last = it->second;
        kept[it->second] = true;
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) forget(c, before[i], changed);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Node& n = *after[i];
        const QTransform tn = n.localTransform() * t;
        if (!added[i]) {
            findChanges(c, n, tn, depth, changed);
            continue;
        }
        // However it lay before, elsewhere, it is painted here now.
        forget(c, &n, changed);
        changed |= pixelsOf(n, tn);
        place(c, n, tn, depth);
    }
    return true;
}

// A node placed as a whole whose changes since then all lay inside one area of
// its own, under the same bounds: adds only those pixels to `changed`.
bool changedWithin(const Node& n, const QTransform& t, RenderCache::Placement& p, Changed& changed) {
    if (n.mask() || n.dropShadow() || n.cacheAsBitmap()) return false;  // their pixels reach beyond the change
    const std::optional<Rect> within = n.changedWithinSince(p.revision);
    if (!within) return false;
    const QRectF now = pixelsOf(n, t);
    changed |= t.mapRect(QRectF(within->x, within->y, within->w, within->h)).intersected(now);
    // Bounds that grew or shrank: what lies in only one of them changed too.
    if (now != p.area) {
        const QRegion either = QRegion(now.toAlignedRect()).xored(QRegion(p.area.toAlignedRect()));
        for (const QRect& r : either) changed |= QRectF(r);
        p.area = now;
    }
    p.revision = n.revision();
    return true;
}

// Adds to `changed` what a node covered and covers now, where it or something in it
// changed since it was placed; descends into nodes that lie as they did.
void findChanges(RenderCache& c, const Node& n, const QTransform& t, int depth, Changed& changed) {
    if (const auto it = c.placed.find(&n); it != c.placed.end() && it->second.serial != n.serial()) {
        forget(c, &n, changed);  // what lived here before is gone
    } else if (it != c.placed.end()) {
        RenderCache::Placement& p = it->second;
        const bool alike = sameTransform(p.transform, t) && p.alpha == n.alpha() && p.visible == n.visible();
        if (alike && p.revision == n.revision()) return;
        if (alike && p.leaf && changedWithin(n, t, p, changed)) return;
        if (alike && !p.leaf && paintsOnlyChildren(n)) {
            std::vector<const Node*> now = childrenOf(n);
            if (findChildChanges(c, p.children, now, t, depth + 1, changed)) {
                p.children = std::move(now);
                p.revision = n.revision();
                p.area = pixelsOf(n, t);
                return;
            }
        }
        changed |= p.area;
    }
    changed |= pixelsOf(n, t);
    place(c, n, t, depth);
}

// Tiles that show `top` (the children painted into them) at this scale over this
// area: marks what a change since they were made reaches as stale and keeps the rest, or
// starts afresh when the scale or the area are others, or the children kept changed order.
void refreshTiles(RenderCache& c, const std::vector<const Node*>& top, const QTransform& linear, QRect area,
                  std::uint64_t revision) {
    if (c.m11 == linear.m11() && c.m12 == linear.m12() && c.m21 == linear.m21() && c.m22 == linear.m22() &&
        c.regrid(area)) {
        Changed changed;
        if (findChildChanges(c, c.top, top, linear, 1, changed)) {
            c.top = top;
            // A node is painted into every tile within a pixel of its bounds.
            std::vector<QRect> reached;
            reached.reserve(changed.areas.size());
            for (const QRectF& area : changed.areas) reached.push_back(area.toAlignedRect().adjusted(-2, -2, 2, 2));
            if (!reached.empty()) c.staleTilesMeeting(reached);
            c.revision = revision;
            return;
        }
    }
    c.reset(revision, linear.m11(), linear.m12(), linear.m21(), linear.m22(), area);
    c.top = top;
    for (const Node* n : top) place(c, *n, n->localTransform() * linear, 1);
}

// Where a layer's origin lands, on whole device pixels.
QPoint devicePosition(const QTransform& toDevice) {
    // Rounding lets tiles be copied pixel for pixel without resampling; the fraction of the
    // position is dropped.
    const QPointF p = toDevice.map(QPointF(0, 0));
    return QPoint(static_cast<int>(std::round(p.x())), static_cast<int>(std::round(p.y())));
}

// The device pixels a painter can reach.
QRect viewOf(const QPainter& painter) {
    const QPaintDevice* d = painter.device();
    // Images and pixmaps measure themselves in pixels, windows in their units.
    if (d->devType() == QInternal::Image || d->devType() == QInternal::Pixmap) return QRect(0, 0, d->width(), d->height());
    const double ratio = d->devicePixelRatioF();
    return QRect(0, 0, static_cast<int>(std::ceil(d->width() * ratio)), static_cast<int>(std::ceil(d->height() * ratio)));
}

}  // namespace

Renderer::Renderer(Caches caches)
    : _pool(std::make_shared<TilePool>(DEFAULT_BUDGET)), _ownCaches(caches == Caches::Own) {}

Renderer::~Renderer() = default;

Renderer::Stats Renderer::stats() const { return {_tilesRasterized, _pool->tileCount(), _pool->bytes()}; }

void Renderer::setBudget(std::size_t bytes) { _pool->setBudget(bytes); }

void Renderer::render(QPainter& painter, Node& root) {
    ++_frame;
    _frameClock.start();
    // The tree is in device pixels: on a device with a pixel ratio, the painter's own scale is undone.
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    _toPainter = ratio == 1 ? QTransform() : QTransform::fromScale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Walks that paint nothing note what each top-level blit covers opaquely. Tiles
    // not made yet are made by further walks, topmost layer first, and only where
    // they would show: art that a layer above covers whole is never rasterised.
    const QRegion uncovered = _uncovered;
    _coveredAfter.clear();
    _making = nullptr;
    _planning = true;
    for (bool progress = true; progress;) {
        const std::uint64_t before = _tilesRasterized;
        const bool makes = _making != nullptr;
        _blits.clear();
        _view = viewOf(painter);
        drawNode(painter, root, QTransform(), 1.0);
        const bool made = _tilesRasterized != before;
        progress = !makes || made;  // a walk meant to make tiles made some
        _coveredAfter.assign(_blits.size(), QRegion());
        QRegion covered;
        _making = nullptr;
        for (std::size_t i = _blits.size(); i-- > 0;) {
            const PlannedBlit& b = _blits[i];
            _coveredAfter[i] = covered;
            covered += b.opaque;
            if ((QRegion(b.target) - _coveredAfter[i]).isEmpty()) continue;
            // A kept tile that stays in sight is in use; one covered whole may age out of the pool.
            const auto it = b.cache->tiles.find(b.tile);
            if (it != b.cache->tiles.end()) it->second.lastUse = _frame;
            if ((it == b.cache->tiles.end() || !it->second.stale.isEmpty()) && !_making) _making = b.cache;
        }
        if (!_making) break;
        // The art painted into the tiles made so far may give way to what the next layer needs.
        // A walk that made none painted no art: trimming then would only age the art
        // made ahead for this frame and drop it before it is painted.
        if (made) Bitmap::trimArtwork();
    }
    _planning = false;
    _uncovered = uncovered;
    _blits.clear();
    _blit = 0;
    setPainterTransform(painter, QTransform());
    painter.setOpacity(1);
    _view = viewOf(painter);
    drawNode(painter, root, QTransform(), 1.0);
    _coveredAfter.clear();
    setPainterTransform(painter, QTransform());
    painter.setOpacity(1);
    if (_aheadBudgetMs > 0) makeAhead(painter, root, _view);
    _pool->trim(_frame);
    Bitmap::trimArtwork();
}

// The target need not be cleared beforehand. Drawing fills the background where it is needed, and
// the call after render fills what nothing claimed. _uncovered is then emptied so that a plain
// render call paints no background.
void Renderer::renderFrame(QPainter& painter, Node& root, QColor background) {
    _background = background;
    _uncovered = QRegion(viewOf(painter));
    render(painter, root);
    prepareArea(painter, _uncovered.boundingRect(), false);
    _uncovered = QRegion();
}

// A new QImage has undefined pixels; no fill is needed because renderFrame covers the whole view
// with either content or background.
QImage Renderer::renderToImage(Node& root, int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    renderFrame(p, root, Qt::black);
    p.end();
    return img;
}

void Renderer::prepareArea(QPainter& painter, const QRect& area, bool opaque) {
    if (_planning || _depth > 0 || _uncovered.isEmpty()) return;
    const QRect reach = area.intersected(_view);
    if (reach.isEmpty()) return;
    if (!opaque) {
        const QRegion bare = _uncovered.intersected(reach);
        if (!bare.isEmpty()) {
            painter.save();
            setPainterTransform(painter, QTransform());
            painter.setOpacity(1);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : bare) painter.fillRect(r, _background);
            painter.restore();
        }
    }
    _uncovered -= reach;
}

void Renderer::prepareContent(QPainter& painter, const Node& node) {
    // What a node paints itself may reach beyond its bounds (antialiased edges,
    // glyph overhangs): anything it paints clears the view it paints in first.
    if (!_uncovered.isEmpty() && !node.contentBounds().empty()) prepareArea(painter, _view, false);
}

void Renderer::drawNode(QPainter& painter, Node& node, const QTransform& parentToDevice, double alpha) {
    if (!node.visible()) return;
    const double a = alpha * node.alpha();
    if (a <= 0) return;
    const QTransform t = node.localTransform() * parentToDevice;
    const Rect b = node.inkBounds();
    if (b.empty()) return;
    // Off the display (a pixel more for antialiased edges): nothing to paint.
    if (!t.mapRect(QRectF(b.x, b.y, b.w, b.h)).adjusted(-1, -1, 1, 1).intersects(_view)) return;
    if (const auto clip = clipOf(node, t)) {
        painter.save();
        setPainterTransform(painter, QTransform());
        painter.setClipRect(*clip, Qt::IntersectClip);
        setPainterTransform(painter, t);
        painter.setOpacity(a);
        // Tiles made ahead lie beyond the clip of what scrolls under it.
        const QRect outerView = std::exchange(_view, _ahead ? _view : _view.intersected(*clip));
        prepareContent(painter, node);
        if (!_planning) node.paintContent(painter);
        drawChildren(painter, node, t, a);
        _view = outerView;
        painter.restore();
        return;
    }
    if (needsLayer(node)) {
        drawLayer(painter, node, t, a);
        return;
    }
    if (_depth == 0 && a >= 1 && holdsCachedLayer(node)) {
        compose(painter, node, t);
        return;
    }
    setPainterTransform(painter, t);
    painter.setOpacity(a);
    prepareContent(painter, node);
    if (!_planning) node.paintContent(painter);
    drawChildren(painter, node, t, a);
}

void Renderer::drawChildren(QPainter& painter, Node& node, const QTransform& toDevice, double alpha) {
    const auto& children = node.children();
    if (children.size() < INDEXED_CHILDREN || !toDevice.isInvertible()) {
        for (const auto& child : children) drawNode(painter, *child, toDevice, alpha);
        return;
    }
    RenderCache& cache = cacheOf(node);
    if (cache.indexRevision != node.revision()) {
        // Long lists and drawings run along one axis: index the children along the longer one.
        const Rect all = node.localBounds();
        cache.indexAlongY = all.h >= all.w;
        cache.spans.clear();
        for (int i = 0; i < static_cast<int>(children.size()); ++i) {
            const Node& c = *children[i];
            const Rect b = c.inkBounds();
            if (!c.visible() || b.empty()) continue;
            const QTransform t = c.localTransform();
            // A unit of room for antialiased edges, in this node's units.
            const QRectF r = t.mapRect(QRectF(b.x, b.y, b.w, b.h)).adjusted(-1, -1, 1, 1);
            cache.spans.push_back(cache.indexAlongY ? RenderCache::Span{r.top(), r.bottom(), i}
                                                    : RenderCache::Span{r.left(), r.right(), i});
        }
        std::stable_sort(cache.spans.begin(), cache.spans.end(),
                         [](const auto& a, const auto& b) { return a.from < b.from; });
        cache.reach.resize(cache.spans.size());
        double reach = -std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < cache.spans.size(); ++i) cache.reach[i] = reach = std::max(reach, cache.spans[i].to);
        cache.indexRevision = node.revision();
    }
    // The view in this node's units, widened by a pixel.
    const double px = 1 / scaleOf(toDevice);
    const QRectF view = toDevice.inverted().mapRect(QRectF(_view)).adjusted(-px, -px, px, px);
    const double lo = cache.indexAlongY ? view.top() : view.left();
    const double hi = cache.indexAlongY ? view.bottom() : view.right();
    // Spans that start before the view ends, from the first whose reach gets into it.
    const auto first = std::lower_bound(cache.reach.begin(), cache.reach.end(), lo) - cache.reach.begin();
    const auto last = std::upper_bound(cache.spans.begin(), cache.spans.end(), hi,
                                       [](double v, const auto& s) { return v < s.from; }) -
                      cache.spans.begin();
    std::vector<int> shown;
    for (auto i = first; i < last; ++i)
        if (cache.spans[i].to >= lo) shown.push_back(cache.spans[i].child);
    std::sort(shown.begin(), shown.end());  // in paint order
    for (int i : shown) drawNode(painter, *children[i], toDevice, alpha);
}

void Renderer::setPainterTransform(QPainter& painter, const QTransform& toDevice) const {
    // Tiles are painted at one pixel per device pixel; only the frame's painter may have a ratio.
    if (_depth == 0 && !_toPainter.isIdentity()) painter.setTransform(toDevice * _toPainter);
    else painter.setTransform(toDevice);
}

void Renderer::makeAhead(QPainter& painter, Node& root, const QRect& frameView) {
    // A walk that paints nothing, over the display and half of it on every side:
    // at the top level it makes the tiles not kept yet of the layers that moved in
    // this frame, in paint order.
    const int dx = frameView.width() / 2, dy = frameView.height() / 2;
    _ahead = _planning = true;
    _blits.clear();
    _coveredAfter.clear();
    _view = frameView.adjusted(-dx, -dy, dx, dy);
    drawNode(painter, root, QTransform(), 1.0);
    _ahead = _planning = false;
    _blits.clear();
    _view = frameView;
    setPainterTransform(painter, QTransform());
    painter.setOpacity(1);
}

bool Renderer::aheadRoom(const QSize& tile) const {
    const std::size_t bytes = static_cast<std::size_t>(tile.width()) * static_cast<std::size_t>(tile.height()) * 4;
    if (_pool->bytes() + bytes > _pool->budget()) return false;
    // Before any tile was measured, one is taken to cost about 3 ms a display-wide tile.
    const double perPixel = _msPerPixel > 0 ? _msPerPixel : 3.0 / (1080.0 * TILE_HEIGHT);
    const double estimate = perPixel * static_cast<double>(tile.width()) * tile.height();
    return static_cast<double>(_frameClock.nsecsElapsed()) / 1e6 + estimate <= _aheadBudgetMs;
}

RenderCache& Renderer::cacheOf(Node& node) {
    if (_ownCaches) {
        auto& own = _own[&node];
        if (!own) own = std::make_unique<RenderCache>(_pool);
        return *own;
    }
    if (!node.renderCache()) node.setRenderCache(std::make_unique<RenderCache>(_pool));
    return *node.renderCache();
}

// Looks at descendants only, so callers test the node's own cacheAsBitmap separately. The answer
// has its own revision, which reset leaves alone, and the tree is walked again only after a
// change.
bool Renderer::holdsCachedLayer(Node& node) {
    RenderCache& cache = cacheOf(node);
    if (cache.nestedRevision == node.revision()) return cache.nested;
    std::vector<const Node*> open(1, &node);
    bool found = false;
    while (!open.empty() && !found) {
        const Node* n = open.back();
        open.pop_back();
        for (const auto& c : n->children()) {
            if (c->cacheAsBitmap()) found = true;
            else open.push_back(c.get());
        }
    }
    cache.nestedRevision = node.revision();
    cache.nested = found;
    return found;
}

QImage Renderer::paintTile(const QTransform& linear, QRect region, const std::function<void(QPainter&, const QTransform&)>& paint) {
    ++_tilesRasterized;
    QImage img(region.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const bool planning = std::exchange(_planning, false);
    ++_depth;
    const QRect outerView = std::exchange(_view, QRect(QPoint(0, 0), region.size()));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Clipped to the tile, so that what paints only what it can show (text of many lines) knows the bounds.
        p.setClipRect(QRect(QPoint(0, 0), region.size()));
        paint(p, linear * QTransform::fromTranslate(-region.left(), -region.top()));
    }
    _view = outerView;
    --_depth;
    _planning = planning;
    return img;
}

void Renderer::repaintTile(const QTransform& linear, QRect region, QImage& img, const QRegion& stale,
                           const std::function<void(QPainter&, const QTransform&)>& paint) {
    ++_tilesRasterized;
    // An opaque tile was kept without alpha: the same pixels, with it.
    img.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    const QRegion local = stale.translated(-region.topLeft());
    const bool planning = std::exchange(_planning, false);
    ++_depth;
    // Only what reaches the stale pixels is painted, and only there.
    const QRect outerView = std::exchange(_view, local.boundingRect());
    {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : local) p.fillRect(r, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setClipRegion(local);
        paint(p, linear * QTransform::fromTranslate(-region.left(), -region.top()));
    }
    _view = outerView;
    --_depth;
    _planning = planning;
}

QImage Renderer::rasterizeTile(Node& node, const QTransform& linear, QRect tile) {
    const double scale = scaleOf(linear);
    // A tile with a shadow is painted larger by this room, so the blur sees content beyond the
    // tile's edge and neighbouring tiles join without a seam.
    const int pad = static_cast<int>(std::ceil(shadowPad(node, scale)));
    const QRect region = tile.adjusted(-pad, -pad, pad, pad);
    // The node's own opacity is left out here; drawTiles applies it when blitting, so a fade can
    // reuse the tiles.
    QImage img = paintTile(linear, region, [&](QPainter& p, const QTransform& base) {
        p.setTransform(base);
        node.paintContent(p);
        drawChildren(p, node, base, 1.0);
    });
    if (const auto& mask = node.mask()) {
        const QImage m = paintTile(linear, region, [&](QPainter& p, const QTransform& base) { drawNode(p, *mask, base, 1.0); });
        --_tilesRasterized;  // the mask belongs to the same tile
        QPainter p(&img);
        // Keeps the picture only in proportion to the mask's alpha; the mask's colours have no
        // effect.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, m);
    }
    // Runs after the mask and before the shadow, so the shadow follows the masked picture and the
    // transformed alpha.
    if (const auto& c = node.colorTransform()) applyColorTransform(img, *c);
    if (const auto& s = node.dropShadow()) {
        const QImage shadow = shadowOf(img, *s, scale);
        const double rad = s->angle * M_PI / 180;
        // The tile itself, without the room its shadow was blurred in.
        QImage composed(tile.size(), QImage::Format_ARGB32_Premultiplied);
        composed.fill(Qt::transparent);
        QPainter p(&composed);
        // The shadow goes down first and the picture over it. Subtracting pad crops the extra
        // room: at angle 45, distance 4, scale 1 and pad 7, the shadow is drawn at about 2.83 - 7
        // = -4.17 on both axes.
        p.drawImage(QPointF(std::cos(rad) * s->distance * scale - pad, std::sin(rad) * s->distance * scale - pad), shadow);
        p.drawImage(-pad, -pad, img);
        p.end();
        return composed;
    }
    return img;
}

void Renderer::drawTiles(QPainter& painter, RenderCache& c, bool keep, QPoint at, double alpha,
                         const std::function<QImage(QRect)>& make, const Repaint& repaint) {
    if (c.area.isEmpty()) return;
    const QRect shown = c.area.translated(at).intersected(_view).translated(-at);
    if (shown.isEmpty()) return;
    const int tileWidth = c.tileWidth();
    const int col0 = (shown.left() - c.area.left()) / tileWidth, col1 = (shown.right() - c.area.left()) / tileWidth;
    const int row0 = (shown.top() - c.area.top()) / TILE_HEIGHT, row1 = (shown.bottom() - c.area.top()) / TILE_HEIGHT;
    // Tiles land on whole pixels unscaled: without smoothing, the raster engine blends
    // them in one pass instead of filling spans (the same pixels, far fewer steps).
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const bool top = _depth == 0;
    // Only a layer that moves (one scrolling) brings in what lies beyond the display.
    if (top && !_planning) {
        if (at != c.shownAt) c.movedFrame = _frame;
        c.shownAt = at;
    }
    if (top && _ahead && c.movedFrame != _frame) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        return;
    }
    auto keepTile = [&](int col, int row, QImage made) {
        made = isBlank(made) ? QImage() : opaqueAsRgb(std::move(made));
        QRegion opaque = opaqueBlocks(made);
        c.putTile({col, row}, std::move(made), std::move(opaque), _frame);
        return c.tiles.find({col, row});
    };
    auto makeTile = [&](int col, int row, const QRect& tile) {
        _pool->trim(_frame);  // older tiles make room before a new one is painted
        QElapsedTimer clock;
        clock.start();
        auto it = keepTile(col, row, make(tile));
        // What the next one may cost a pixel: the last one's, or what dearer ones before it cost.
        const double pixels = std::max(1.0, static_cast<double>(tile.width()) * tile.height());
        _msPerPixel = std::max(static_cast<double>(clock.nsecsElapsed()) / 1e6 / pixels, _msPerPixel * 0.75);
        return it;
    };
    // A kept tile that a change reached: its stale pixels painted again, or all of it.
    auto freshen = [&](std::map<std::pair<int, int>, RenderCache::Tile>::iterator it, int col, int row,
                       const QRect& tile) {
        if (!repaint) {
            c.dropTile(it);
            return makeTile(col, row, tile);
        }
        QImage img = it->second.image;
        const QRegion stale = it->second.stale;
        c.dropTile(it);  // the image's one holder now: painted in place
        repaint(img, tile, stale);
        return keepTile(col, row, std::move(img));
    };
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            const QRect tile = c.tileRect(col, row);
            const QRect target = tile.translated(at);
            auto it = c.tiles.find({col, row});
            if (top && _ahead) {
                const bool stale = it != c.tiles.end() && !it->second.stale.isEmpty();
                if ((it == c.tiles.end() || stale) && keep && aheadRoom(tile.size())) {
                    if (stale) freshen(it, col, row, tile);
                    else makeTile(col, row, tile);
                }
                continue;
            }
            if (top && _planning) {
                const std::size_t index = _blits.size();
                const bool stale = it != c.tiles.end() && !it->second.stale.isEmpty();
                if ((it == c.tiles.end() || stale) && &c == _making && index < _coveredAfter.size() &&
                    !(QRegion(target.intersected(_view)) - _coveredAfter[index]).isEmpty())
                    it = stale ? freshen(it, col, row, tile) : makeTile(col, row, tile);
                // Tiles not made yet, or not painted again yet, count as covering nothing.
                const bool covers = it != c.tiles.end() && it->second.stale.isEmpty() && alpha >= 1;
                _blits.push_back({covers ? it->second.opaque.translated(target.topLeft()).intersected(_view) : QRegion(),
                                  target.intersected(_view), &c, {col, row}});
                continue;
            }
            // What of the blit stays in sight: at the top level, what later blits leave uncovered.
            QRegion seen(target.intersected(_view));
            if (top && _blit < _coveredAfter.size()) seen -= _coveredAfter[_blit++];
            if (seen.isEmpty()) continue;
            QImage fresh;
            const QImage* img = nullptr;
            if (it != c.tiles.end()) {
                if (!it->second.stale.isEmpty()) it = freshen(it, col, row, tile);
                it->second.lastUse = _frame;
                img = &it->second.image;
            } else if (keep) {
                img = &makeTile(col, row, tile)->second.image;
            } else {
                fresh = make(tile);
                img = &fresh;
            }
            if (img->isNull()) continue;  // nothing but transparent pixels
            // An opaque tile onto a bare frame needs no background under it.
            prepareArea(painter, target, alpha >= 1 && !img->hasAlphaChannel());
            setPainterTransform(painter, QTransform());
            painter.setOpacity(alpha);
            if (seen.rectCount() == 1 && seen.boundingRect() == target) {
                painter.drawImage(target.topLeft(), *img);
                continue;
            }
            for (const QRect& r : seen) painter.drawImage(r.topLeft(), *img, r.translated(-target.topLeft()));
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void Renderer::compose(QPainter& painter, Node& node, const QTransform& toDevice) {
    RenderCache& cache = cacheOf(node);
    cache.dropTiles();
    cache.revision = ~0ull;
    setPainterTransform(painter, toDevice);
    painter.setOpacity(1);
    prepareContent(painter, node);
    if (!_planning) node.paintContent(painter);

    const QTransform linear = linearPart(toDevice);
    const QPoint at = devicePosition(toDevice);
    const auto& children = node.children();
    size_t used = 0;
    for (size_t i = 0; i < children.size();) {
        Node& first = *children[i];
        if (first.cacheAsBitmap() || holdsCachedLayer(first)) {
            drawNode(painter, first, toDevice, 1.0);
            ++i;
            continue;
        }
        // A run of children without cached layers becomes one picture.
        size_t end = i;
        while (end < children.size() && !children[end]->cacheAsBitmap() && !holdsCachedLayer(*children[end])) ++end;
        std::vector<const Node*> run;
        QRectF area;
        for (size_t k = i; k < end; ++k) {
            run.push_back(children[k].get());
            area |= pixelsOf(*children[k], children[k]->localTransform() * linear);
        }
        if (cache.segments.size() <= used) cache.segments.push_back(std::make_unique<Segment>(cache.pool()));
        Segment& seg = *cache.segments[used++];
        refreshTiles(seg.tiles, run, linear, area.toAlignedRect(), 0);
        const auto paintRun = [&, i, end](QPainter& p, const QTransform& base) {
            for (size_t k = i; k < end; ++k) drawNode(p, *children[k], base, 1.0);
        };
        drawTiles(
            painter, seg.tiles, true, at, 1.0, [&](QRect tile) { return paintTile(linear, tile, paintRun); },
            [&](QImage& img, QRect tile, const QRegion& stale) { repaintTile(linear, tile, img, stale, paintRun); });
        i = end;
    }
    cache.segments.resize(used);
}

void Renderer::drawLayer(QPainter& painter, Node& node, const QTransform& toDevice, double alpha) {
    const QTransform linear = linearPart(toDevice);
    const bool plainCache = node.cacheAsBitmap() && !node.mask() && !node.dropShadow() && !node.colorTransform();
    // A shadow is blurred once and kept: a tile painted again around it blits it.
    // So is a colour transform (a pressed row): the tiles of the layer under it that
    // it reaches are painted again in place, each blitting the same transformed pixels.
    const bool keep = node.cacheAsBitmap() || _depth == 0 || node.dropShadow() || node.colorTransform();
    RenderCache* cache = keep ? &cacheOf(node) : nullptr;
    const bool valid = cache && cache->matches(node.revision(), linear.m11(), linear.m12(), linear.m21(), linear.m22());

    // Only a cached layer inside moved: blitting the parts costs far less than
    // rasterising the whole picture again.
    if (!valid && plainCache && alpha >= 1 && holdsCachedLayer(node)) {
        compose(painter, node, toDevice);
        return;
    }
    if (cache) cache->segments.clear();

    RenderCache local(nullptr);
    RenderCache& c = cache ? *cache : local;
    if (!valid) {
        const QRect area = layerArea(node, linear);
        // A layer that paints nothing itself keeps the tiles its changed children do not reach.
        if (plainCache && node.contentBounds().empty()) {
            refreshTiles(c, childrenOf(node), linear, area, node.revision());
        } else {
            c.reset(node.revision(), linear.m11(), linear.m12(), linear.m21(), linear.m22(), area);
        }
    }
    // Only the tiles of such a layer can have stale pixels: it is painted from its children alone.
    const auto paintChildren = [&](QPainter& p, const QTransform& base) { drawChildren(p, node, base, 1.0); };
    drawTiles(
        painter, c, cache != nullptr, devicePosition(toDevice), alpha,
        [&](QRect tile) { return rasterizeTile(node, linear, tile); },
        [&](QImage& img, QRect tile, const QRegion& stale) { repaintTile(linear, tile, img, stale, paintChildren); });
}

}  // namespace platform
