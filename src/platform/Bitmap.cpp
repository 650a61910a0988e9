/*
 * Keeps the pixels of recipe bitmaps within a shared memory budget, making them when they are
 * first asked for and again after they were dropped. image() frees room, runs the recipe and
 * enters the result in one process-wide ledger, stamped with the current epoch. trimArtwork()
 * drops what has gone unused since the trim before it, oldest first, and then starts a new epoch.
 * The budget is soft: pixels used in the current epoch stay even when they exceed it.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <set>
#include <utility>
#include <vector>

#include "platform/Threads.h"
#include "platform/TilePixels.h"

namespace platform {

namespace {

// The recipes whose pixels exist. Lock order: a bitmap's own mutex, then this one.
struct Artwork {
    std::mutex mutex;
    std::set<const Bitmap*> made;
    std::size_t bytes = 0;
    std::uint64_t epoch = 1;  // advanced by every trim
    std::uint64_t recipesRun = 0;
    std::size_t budget = Bitmap::ARTWORK_BUDGET;

    // Drops old pixels until those kept fit the budget with `room` more. Holds `mutex`.
    void fit(std::size_t room) {
        if (bytes + room <= budget) return;
        std::vector<std::pair<std::uint64_t, const Bitmap*>> old;
        // Pixels stamped with the current epoch are not candidates. Used in epoch 1, a bitmap
        // survives the trim that ends epoch 1 and can go from epoch 2 on.
        for (const Bitmap* b : made)
            if (b->lastUse() < epoch) old.emplace_back(b->lastUse(), b);
        std::sort(old.begin(), old.end());
        for (const auto& [use, b] : old) {
            if (bytes + room <= budget) break;
            // A bitmap busy on another thread keeps its pixels this time.
            if (const std::size_t freed = b->dropPixels()) bytes -= freed, made.erase(b);
        }
    }
};

Artwork& artwork() {
    static Artwork a;
    return a;
}

std::size_t bytesOf(const QImage& img) { return static_cast<std::size_t>(img.sizeInBytes()); }

}  // namespace

Bitmap::~Bitmap() {
    if (!isRecipe()) return;
    Artwork& a = artwork();
    std::lock_guard lock(a.mutex);
    // The size is read while _image still exists, and under the lock, so fit() can't reach a
    // bitmap that is half destroyed.
    if (a.made.erase(this)) a.bytes -= bytesOf(_image);
}

const QImage& Bitmap::image() const {
    std::lock_guard own(_mutex);
    if (!isRecipe()) return _image;
    const bool make = _image.isNull() && !_blank;
    Artwork& a = artwork();
    if (make) {
        // Room first, so that old pixels are gone before new ones are made.
        const auto pixels = [this](double units) { return std::ceil(std::max(0.0, units) * _pixelsPerUnit); };
        // Four bytes per pixel, sides rounded up: 10.5 by 20 units at 2 pixels per unit reserve 21
        // * 40 * 4 = 3360 bytes.
        const std::size_t room = static_cast<std::size_t>(pixels(_width) * pixels(_height)) * 4;
        std::lock_guard lock(a.mutex);
        a.fit(room);
    }
    // Runs under this bitmap's own mutex but not the ledger's, so other threads can make other
    // bitmaps meanwhile.
    QImage made = !make ? QImage() : _scaled ? _scaled(_pixelsPerUnit) : _recipe();
    // Art that paints nothing (a hit area) keeps no pixels and is not made again.
    if (make && pixels::isBlank(made)) _blank = true, made = QImage();
    std::lock_guard lock(a.mutex);
    if (make) ++a.recipesRun;
    if (make && !_blank) {
        _image = std::move(made);
        a.made.insert(this);
        a.bytes += bytesOf(_image);
    }
    _lastUse = a.epoch;
    return _image;
}

bool Bitmap::rasterized() const {
    std::lock_guard own(_mutex);
    return !isRecipe() || !_image.isNull() || _blank;
}

double Bitmap::pixelsPerUnit() const {
    std::lock_guard own(_mutex);
    return _pixelsPerUnit;
}

void Bitmap::rescale(double pixelsPerUnit) const {
    if (!_scaled) return;
    std::lock_guard own(_mutex);
    if (pixelsPerUnit == _pixelsPerUnit) return;
    _pixelsPerUnit = pixelsPerUnit;
    // Art that came out blank at the old scale gets another try at the new one.
    _blank = false;
    Artwork& a = artwork();
    std::lock_guard lock(a.mutex);
    if (a.made.erase(this)) a.bytes -= bytesOf(_image);
    _image = QImage();
}

void Bitmap::setArtworkBudget(std::size_t bytes) {
    std::lock_guard lock(artwork().mutex);
    artwork().budget = bytes;
}

void Bitmap::trimArtwork() {
    Artwork& a = artwork();
    std::lock_guard lock(a.mutex);
    // Fitting comes before the epoch advances; the other way round, pixels used just now would
    // already count as old.
    a.fit(0);
    ++a.epoch;
}

std::size_t Bitmap::dropPixels() const {
    // The caller holds the ledger's mutex, the reverse of the usual lock order, so waiting here
    // could deadlock.
    std::unique_lock own(_mutex, std::try_to_lock);
    if (!own.owns_lock()) return 0;
    const std::size_t freed = bytesOf(_image);
    _image = QImage();
    return freed;
}

void Bitmap::prepare(const std::vector<std::shared_ptr<const Bitmap>>& bitmaps) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The shared counter hands each index to one thread only.
        for (std::size_t i; (i = next++) < bitmaps.size();) bitmaps[i]->image();
    };
    // The calling thread works too: 4 hardware threads and 3 bitmaps give 2 helpers.
    const unsigned helpers =
        BACKGROUND_THREADS
            ? std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1, bitmaps.size() > 1 ? bitmaps.size() - 1 : 0)
            : 0;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < std::min(helpers, 7u); ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
}

std::size_t Bitmap::artworkBytes() {
    std::lock_guard lock(artwork().mutex);
    return artwork().bytes;
}

std::uint64_t Bitmap::artworkMade() {
    std::lock_guard lock(artwork().mutex);
    return artwork().recipesRun;
}

}  // namespace platform
