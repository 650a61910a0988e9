#pragma once
#include "platform/Bitmap.h"
#include "platform/Node.h"

namespace platform {

// Paints a bitmap at its own size with its top-left corner at the origin, or
// stretched to another height: then the top and bottom caps keep their shape
// and the band between them is stretched, all drawn from the one shared bitmap.
class BitmapNode : public Node {
public:
    explicit BitmapNode(BitmapPtr bitmap = nullptr, bool smooth = true);

    const BitmapPtr& bitmap() const { return _bitmap; }
    void setBitmap(BitmapPtr bitmap);
    bool smooth() const { return _smooth; }
    void setSmooth(bool s);
    // Draws the bitmap `height` units high with caps of the given heights
    // (in units); the bitmap's own height draws it as it is.
    void setStretchedHeight(double height, double capTop, double capBottom);
    void setStretchedHeight(double height, double cap) { setStretchedHeight(height, cap, cap); }
    double shownHeight() const { return _stretched ? _height : (_bitmap ? _bitmap->height() : 0); }

    Rect contentBounds() const override;
    bool hitTestContent(Point p) const override;
    void paintContent(QPainter& painter) const override;
    const char* className() const override { return "Bitmap"; }

private:
    void paintStretched(QPainter& painter, const QImage& img) const;

    BitmapPtr _bitmap;
    bool _smooth;
    bool _stretched = false;
    double _height = 0, _capTop = 0, _capBottom = 0;
};

}  // namespace platform
