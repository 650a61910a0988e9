#include "host/ArtworkPrefetch.h"

#include <algorithm>

#include "platform/BitmapNode.h"

std::vector<platform::BitmapPtr> ArtworkPrefetch::artworkUnder(const platform::Node& root) {
    std::vector<platform::BitmapPtr> art;
    std::vector<const platform::Node*> open{&root};
    while (!open.empty()) {
        const platform::Node* n = open.back();
        open.pop_back();
        if (!n->visible() || n->alpha() <= 0) continue;
        if (const auto* b = dynamic_cast<const platform::BitmapNode*>(n); b && b->bitmap() && !b->bitmap()->rasterized())
            art.push_back(b->bitmap());
        for (const auto& c : n->children()) open.push_back(c.get());
    }
    std::sort(art.begin(), art.end());
    art.erase(std::unique(art.begin(), art.end()), art.end());
    return art;
}

void ArtworkPrefetch::start(std::vector<platform::BitmapPtr> bitmaps) {
    finish();
    _bitmaps = std::move(bitmaps);
    _next = 0;
    // Largest first, so that the longest rasterisation does not start last.
    std::stable_sort(_bitmaps.begin(), _bitmaps.end(), [](const auto& a, const auto& b) {
        return a->width() * a->height() > b->width() * b->height();
    });
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({_bitmaps.size(), cores, std::size_t{8}});
    for (std::size_t i = 0; i < threads; ++i)
        _threads.emplace_back([this] {
            for (std::size_t k; (k = _next++) < _bitmaps.size();) _bitmaps[k]->image();
        });
}

void ArtworkPrefetch::finish() {
    for (auto& t : _threads) t.join();
    _threads.clear();
    _bitmaps.clear();
}
