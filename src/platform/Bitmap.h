#pragma once
#include <QImage>
#include <memory>

namespace platform {

// Pixel data with a size in design units. Artwork is rasterised at the device
// scale (more pixels than units); photos have one pixel per unit.
class Bitmap {
public:
    Bitmap(QImage image, double width, double height)
        : _image(std::move(image)), _width(width), _height(height) {}

    static std::shared_ptr<const Bitmap> fromImage(QImage image) {
        const double w = image.width(), h = image.height();
        return std::make_shared<const Bitmap>(std::move(image), w, h);
    }

    double width() const { return _width; }
    double height() const { return _height; }
    const QImage& image() const { return _image; }

private:
    QImage _image;
    double _width;
    double _height;
};

using BitmapPtr = std::shared_ptr<const Bitmap>;

}  // namespace platform
