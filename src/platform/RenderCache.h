#pragma once
#include <QImage>
#include <QPointF>
#include <cstdint>

namespace platform {

// A node's subtree rasterised at device resolution, reused while neither the
// subtree nor the device scale changed.
struct RenderCache {
    QImage image;
    QPointF origin;  // device position of the image's top-left, relative to the node's origin
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    std::uint64_t revision = ~0ull;
};

}  // namespace platform
