#pragma once
#include <QImage>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// Pixel data with a size in design units. Artwork is rasterised at the device
// scale (more pixels than units); photos have one pixel per unit. Artwork may
// be given as a recipe that is rasterised the first time its pixels are asked
// for, so that building a widget costs no painting.
class Bitmap {
public:
    Bitmap(QImage image, double width, double height)
        : _image(std::move(image)), _width(width), _height(height) {}
    Bitmap(std::function<QImage()> recipe, double width, double height)
        : _recipe(std::move(recipe)), _width(width), _height(height) {}

    static std::shared_ptr<const Bitmap> fromImage(QImage image) {
        const double w = image.width(), h = image.height();
        return std::make_shared<const Bitmap>(std::move(image), w, h);
    }

    double width() const { return _width; }
    double height() const { return _height; }
    const QImage& image() const {
        std::call_once(_made, [this] {
            if (_recipe) _image = _recipe(), _recipe = nullptr;
        });
        return _image;
    }
    // Whether the pixels exist yet.
    bool rasterized() const { return !_recipe; }

private:
    mutable std::function<QImage()> _recipe;
    mutable std::once_flag _made;
    mutable QImage _image;
    double _width;
    double _height;
};

using BitmapPtr = std::shared_ptr<const Bitmap>;

}  // namespace platform
