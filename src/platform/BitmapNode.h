#pragma once
#include "platform/Bitmap.h"
#include "platform/Node.h"

namespace platform {

// Paints a bitmap at its own size with its top-left corner at the origin.
class BitmapNode : public Node {
public:
    explicit BitmapNode(BitmapPtr bitmap = nullptr, bool smooth = true);

    const BitmapPtr& bitmap() const { return _bitmap; }
    void setBitmap(BitmapPtr bitmap);
    bool smooth() const { return _smooth; }
    void setSmooth(bool s);

    Rect contentBounds() const override;
    bool hitTestContent(Point p) const override;
    void paintContent(QPainter& painter) const override;
    const char* className() const override { return "Bitmap"; }

private:
    BitmapPtr _bitmap;
    bool _smooth;
};

}  // namespace platform
