#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>

class Host;

// The desktop's phone-shaped window: paints the display tree, turns mouse,
// touch and key input into stage input, and runs frame ticks only while
// something animates.
class DesktopWindow : public QWidget {
public:
    explicit DesktopWindow(Host& host);
    ~DesktopWindow() override;
    // Called once, when the first frame has been painted.
    void setFirstFrameHandler(std::function<void()> handler) { _firstFrame = std::move(handler); }

protected:
    void paintEvent(QPaintEvent*) override;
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

    Host& _host;
    QTimer _frames;
    int _touchId = -1;
    std::function<void()> _firstFrame;
};
