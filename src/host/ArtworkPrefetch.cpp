/*
 * Collects the unrasterised bitmaps of a display tree and rasterises them as jobs on the global
 * thread pool, with a semaphore counting finished jobs against the number started.
 */
#include "host/ArtworkPrefetch.h"

#if QT_CONFIG(thread)
#include <QThreadPool>
#endif
#include <algorithm>

#include "platform/BitmapNode.h"

std::vector<platform::BitmapPtr> ArtworkPrefetch::artworkUnder(const platform::Node& root) {
    std::vector<platform::BitmapPtr> art;
    std::vector<const platform::Node*> open{&root};
    while (!open.empty()) {
        const platform::Node* n = open.back();
        open.pop_back();
        // Skipping a node here also skips its whole subtree, as its children are not pushed.
        if (!n->visible() || n->alpha() <= 0) continue;
        if (const auto* b = dynamic_cast<const platform::BitmapNode*>(n); b && b->bitmap() && !b->bitmap()->rasterized())
            art.push_back(b->bitmap());
        for (const auto& c : n->children()) open.push_back(c.get());
    }
    // Sorted by pointer because unique() drops only neighbours: a bitmap shown by two nodes is
    // listed once.
    std::sort(art.begin(), art.end());
    art.erase(std::unique(art.begin(), art.end()), art.end());
    return art;
}

#if QT_CONFIG(thread)
void ArtworkPrefetch::start(std::vector<platform::BitmapPtr> bitmaps) {
    finish();
    // Largest first, so that the longest rasterisation does not start last.
    std::stable_sort(bitmaps.begin(), bitmaps.end(), [](const auto& a, const auto& b) {
        return a->width() * a->height() > b->width() * b->height();
    });
    QThreadPool& pool = *QThreadPool::globalInstance();
    for (auto& bitmap : bitmaps) {
        // The job uses this object's semaphore, so the destructor's finish() must wait for it.
        pool.start([this, bitmap = std::move(bitmap)] {
            bitmap->image();
            _done.release();
        });
        ++_started;
    }
}

void ArtworkPrefetch::finish() {
    // With nothing started this acquires 0 and returns at once.
    _done.acquire(_started);
    _started = 0;
}
#else
void ArtworkPrefetch::start(std::vector<platform::BitmapPtr>) {}

void ArtworkPrefetch::finish() {}
#endif
