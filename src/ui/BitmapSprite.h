#pragma once
#include "platform/BitmapNode.h"

namespace ui {

// A picture, smoothed, at its own size with its top-left corner at the origin.
class BitmapSprite : public platform::BitmapNode {
public:
    explicit BitmapSprite(platform::BitmapPtr bitmap) : BitmapNode(std::move(bitmap), true) {}
    const char* className() const override { return "BitmapSprite"; }
};

}  // namespace ui
