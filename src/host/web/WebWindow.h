#pragma once
#include <QRasterWindow>
#include <functional>

#include "host/StageInput.h"

class Host;

// The browser's window: one raster window filling the page's canvas, at the
// screen's device pixel ratio. Paints the display tree and turns pointer,
// touch, key and composition input into stage input, with the same gestures
// as the desktop's window. A change asks for a frame with update(): a raster
// window paints only what update() marked, so a bare requestUpdate() would
// deliver a frame that paints nothing. A scripted host (a script given in the address)
// is driven by its script alone: the window only shows it.
class WebWindow : public QRasterWindow {
public:
    WebWindow(Host& host, bool scripted);
    ~WebWindow() override;
    // Called once, when the first frame has been painted.
    void setFirstFrameHandler(std::function<void()> handler) { _firstFrame = std::move(handler); }
    // Called after every frame painted.
    void setFrameHandler(std::function<void()> handler) { _frame = std::move(handler); }
    // The stage was changed from outside its input (the page's accessible elements).
    void changedFromPage();
    // Paints the whole window at once (after the art was made again).
    void repaintNow();
    // The device's back key (the browser's back button and gesture).
    void back();
    // Text from the page's own input element (the on-screen keyboard).
    void compose(const std::string& commit, const std::string& preedit);
    void key(int key, const std::string& text);
    // One script-driver line run on the app as it stands (an `expect`, a
    // `tree`), for the browser test of real input; its exit status.
    int check(const std::string& line);
    // Where the topmost visible node with this text (or name) has its centre,
    // in the page's CSS pixels, as the driver's `tap` finds it; false if none.
    bool locate(const std::string& key, bool byName, double& x, double& y);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void touchEvent(QTouchEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void afterInput();
    void fitStage();
    // While the stage animates, a step at every frame of the browser's display.
    void startFrames();
    static int frameStep(double time, void* window);
    void paintNow();
    // Finished background work, delivered at the next turn of the browser's loop.
    static void deliverWork(void* window);

    Host& _host;
    bool _scripted;
    bool _framesRunning = false;
    bool _workDue = false;
    StageInput _input{_host};
    bool _editing = false;
    std::function<void()> _firstFrame;
    std::function<void()> _frame;
};
