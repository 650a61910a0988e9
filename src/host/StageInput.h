#pragma once
#include <QPointF>
#include <QSize>
#include <QVariant>

class Host;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

// Qt's input events for a window that shows the host's stage, as stage input:
// the same gestures on the desktop's window and the browser's. A window point
// times the pixel ratio is a stage point. One touch point at a time is followed;
// mouse events that the system made from touch are dropped, as touch arrives itself.
class StageInput {
public:
    explicit StageInput(Host& host) : _host(host) {}

    static QPointF toStage(QPointF windowPoint, double pixelRatio) { return windowPoint * pixelRatio; }
    // The stage's device pixels for a window of this size.
    static QSize stageSize(QSize windowSize, double pixelRatio);

    void mousePress(const QMouseEvent& e, double pixelRatio);
    void mouseMove(const QMouseEvent& e, double pixelRatio);
    void mouseRelease(const QMouseEvent& e, double pixelRatio);
    void touch(const QTouchEvent& e, double pixelRatio);
    // Whether the stage took the key.
    bool key(const QKeyEvent& e);
    // Whether the stage took the composition (a focused field edits).
    bool compose(const QInputMethodEvent& e);
    // The answers the window gives the input method; an invalid value for the rest.
    QVariant inputMethodQuery(Qt::InputMethodQuery query, double pixelRatio) const;
    void wheel(const QWheelEvent& e, double pixelRatio);

private:
    Host& _host;
    int _touchId = -1;
};
