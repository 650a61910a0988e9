#pragma once
#include <QImage>
#include <cstdint>
#include <memory>

#include "platform/Graphics.h"
#include "platform/Node.h"

namespace render_test {

// A node filled with one colour, placed at (x, y).
inline std::shared_ptr<platform::Node> box(double x, double y, double w, double h, std::uint32_t rgb) {
    auto n = std::make_shared<platform::Node>();
    n->graphics().fillRect({0, 0, w, h}, platform::Fill::solid(rgb));
    n->setPosition(x, y);
    return n;
}

// A pixel's colour without its alpha.
inline QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

}  // namespace render_test
