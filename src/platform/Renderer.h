#pragma once
#include <QImage>

class QPainter;
class QTransform;

namespace platform {

class Node;

// Paints a display tree with QPainter at device pixels. Nodes with a mask, a
// filter or cacheAsBitmap are drawn through an offscreen layer; cached layers
// are kept until something inside the node changes.
class Renderer {
public:
    void render(QPainter& painter, Node& root);
    QImage renderToImage(Node& root, int width, int height);

private:
    void drawNode(QPainter& painter, Node& node, const QTransform& parentToDevice, double alpha);
    void drawLayer(QPainter& painter, Node& node, const QTransform& toDevice, double alpha);
    QImage rasterize(Node& node, const QTransform& linear, QPointF& origin);
};

}  // namespace platform
