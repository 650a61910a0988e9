#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

class QPainter;

namespace platform {

struct GradientStop {
    double position;  // 0..1
    std::uint32_t rgb;
    double alpha;
};

// How a shape is filled: a colour, a linear gradient between two points, or a
// bitmap placed at the node's origin (repeated or not).
struct Fill {
    enum class Kind { Solid, Linear, Image };
    Kind kind = Kind::Solid;
    std::uint32_t rgb = 0;
    double alpha = 1;
    Point from, to;
    std::vector<GradientStop> stops;
    BitmapPtr bitmap;
    bool repeat = false;
    bool smooth = true;

    static Fill solid(std::uint32_t rgb, double alpha = 1);
    static Fill linear(Point from, Point to, std::vector<GradientStop> stops);
    static Fill image(BitmapPtr bitmap, bool repeat = false, bool smooth = true);
};

// A node's own vector drawing, in its local units.
class Graphics {
public:
    void clear() { _shapes.clear(); }
    bool empty() const { return _shapes.empty(); }

    void fillRect(Rect r, const Fill& fill);
    void fillRoundRect(Rect r, double radius, const Fill& fill);
    void fillEllipse(Rect r, const Fill& fill);
    void fillPolygon(std::vector<Point> points, const Fill& fill);
    void line(Point a, Point b, double width, std::uint32_t rgb, double alpha = 1);

    Rect bounds() const;
    // The rectangle, when the drawing is exactly one opaque solid rectangle.
    std::optional<Rect> soleRect() const;
    bool hitTest(Point p) const;
    void paint(QPainter& painter) const;

private:
    enum class Shape { Rect, RoundRect, Ellipse, Polygon, Line };
    struct Item {
        Shape shape;
        Rect rect;
        double radius = 0;
        std::vector<Point> points;
        Fill fill;
        double lineWidth = 0;
    };
    std::vector<Item> _shapes;
};

}  // namespace platform
