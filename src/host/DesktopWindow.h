#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/Stage.h"

class Host;

// The desktop's window, phone-shaped at first and resizable from 360 x 640
// up: paints the display tree, turns mouse, touch and key input into stage
// input, and runs frame ticks only while something animates. The stage is the
// window's device pixels: on a scaled display (a pixel ratio other than 1) the
// window's units are multiplied by the ratio, for drawing and input alike.
class DesktopWindow : public QWidget {
public:
    static constexpr int MIN_WIDTH = 360, MIN_HEIGHT = 640;  // in the window's units

    explicit DesktopWindow(Host& host);
    ~DesktopWindow() override;
    // Called once, when the first frame has been painted.
    void setFirstFrameHandler(std::function<void()> handler) { _firstFrame = std::move(handler); }
    // Where the focused field's changes for the input method go: Qt's input
    // method (update() and reset()) unless set.
    void setInputMethodHandler(std::function<void(platform::Stage::InputMethodChange)> handler) {
        _inputMethodHandler = std::move(handler);
    }

    // The stage's device pixels for a window of this size, and a window point on the stage.
    static QSize stageSize(QSize windowSize, double pixelRatio);
    static QPointF toStage(QPointF windowPoint, double pixelRatio) { return windowPoint * pixelRatio; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QPointF toStage(QPointF p) const;
    void addQuitShortcut();
    void afterInput();
    // Tells the input method what changed in the focused field since it last heard.
    void tellInputMethod();
    // Gives the stage the window's device pixels when they changed (a resize, another screen).
    void fitStage();

    Host& _host;
    QTimer _frames;
    int _touchId = -1;
    std::function<void()> _firstFrame;
    std::function<void(platform::Stage::InputMethodChange)> _inputMethodHandler;
};
