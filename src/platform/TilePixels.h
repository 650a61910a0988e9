#pragma once
#include <QImage>
#include <QRegion>

#include "platform/Filters.h"

// Pixel work on a layer's tiles: filters and what a tile's alpha allows.
namespace platform::pixels {

// The blurred, coloured shadow of a layer's pixels, the size of the layer.
QImage shadowOf(const QImage& layer, const DropShadow& s, double scale);
void applyColorTransform(QImage& img, const ColorTransform& c);
// A tile without any transparent pixel is kept without alpha: blitting it is
// a copy instead of a blend.
QImage opaqueAsRgb(QImage img);
// Whether every pixel of an image is fully transparent.
bool isBlank(const QImage& img);
// The 16 x 16 blocks of an image in which no pixel lets anything show through.
QRegion opaqueBlocks(const QImage& img);

}  // namespace platform::pixels
