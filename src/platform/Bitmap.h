#pragma once
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Pixel data with a size in design units. Artwork is rasterised at the device
// scale (more pixels than units); photos have one pixel per unit. Artwork may
// be given as a recipe that is rasterised the first time its pixels are asked
// for, so that building a widget costs no painting. The pixels of recipes are
// kept within a shared budget: those not asked for longest are dropped between
// frames and made again when next asked for. A recipe that is told its pixels
// per unit can be rescaled: its pixels are made again at the new scale.
class Bitmap {
public:
    static constexpr std::size_t ARTWORK_BUDGET = 8u << 20;
    using ScaledRecipe = std::function<QImage(double pixelsPerUnit)>;

    Bitmap(QImage image, double width, double height)
        : _image(std::move(image)), _width(width), _height(height) {}
    // `pixelsPerUnit`: what the recipe will make, so that room is made for all of it.
    Bitmap(std::function<QImage()> recipe, double width, double height, double pixelsPerUnit = 1)
        : _recipe(std::move(recipe)), _width(width), _height(height), _pixelsPerUnit(pixelsPerUnit) {}
    Bitmap(ScaledRecipe recipe, double width, double height, double pixelsPerUnit)
        : _scaled(std::move(recipe)), _width(width), _height(height), _pixelsPerUnit(pixelsPerUnit) {}
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    static std::shared_ptr<const Bitmap> fromImage(QImage image) {
        const double w = image.width(), h = image.height();
        return std::make_shared<const Bitmap>(std::move(image), w, h);
    }

    double width() const { return _width; }
    double height() const { return _height; }
    // The pixels; a reference that stays valid until the next trimArtwork().
    // Null for a recipe whose pixels came out wholly transparent: it paints nothing.
    const QImage& image() const;
    // Whether the pixels exist now.
    bool rasterized() const;
    // What a recipe makes (or made) per unit.
    double pixelsPerUnit() const;
    // For a scaled recipe: its pixels are made again at `pixelsPerUnit` the
    // next time they are asked for (those of the old scale are dropped now);
    // nothing for other bitmaps.
    void rescale(double pixelsPerUnit) const;

    // What the pixels of recipes may take. Before a recipe runs, and at every
    // trim, the pixels of recipes not asked for since the last trim are dropped,
    // least recently asked for first, until the rest fit.
    static void setArtworkBudget(std::size_t bytes);
    // Called between frames by the thread that paints: what was asked for
    // until now becomes old.
    static void trimArtwork();
    // Rasterises the recipes of these bitmaps on several threads at once and
    // returns when all are done.
    static void prepare(const std::vector<std::shared_ptr<const Bitmap>>& bitmaps);
    // What the kept pixels of recipes take, and how often recipes ran.
    static std::size_t artworkBytes();
    static std::uint64_t artworkMade();

    // For the budget (its lock held): when the pixels were last asked for, and
    // dropping them unless busy; returns the bytes freed.
    std::uint64_t lastUse() const { return _lastUse; }
    std::size_t dropPixels() const;

private:
    bool isRecipe() const { return _recipe || _scaled; }

    const std::function<QImage()> _recipe;
    const ScaledRecipe _scaled;
    mutable std::mutex _mutex;  // one rasterisation of this bitmap at a time
    mutable QImage _image;
    mutable std::uint64_t _lastUse = 0;
    mutable bool _blank = false;  // the recipe ran and painted nothing
    double _width;
    double _height;
    mutable double _pixelsPerUnit = 1;
};

using BitmapPtr = std::shared_ptr<const Bitmap>;

}  // namespace platform
