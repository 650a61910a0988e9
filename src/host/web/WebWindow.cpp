/*
 * Shows the host's stage in the browser and feeds it the user's input. Input handlers change the
 * stage and end in afterInput(), which asks for a frame and keeps the page's input element on the
 * caret. Animation runs in a browser frame loop that lives only while the ticker is active, while
 * finished background work comes through a separate one-shot call; both drain the queue and paint
 * at once if the stage is dirty. With a scripted host neither is set up, and user input is
 * dropped.
 */
#include "host/web/WebWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>
#include <QWheelEvent>
#include <utility>

#include "host/Host.h"
#include "host/ScriptDriver.h"
#include "host/ScriptSession.h"
#include "host/web/WebPage.h"
#include "platform/TextField.h"

WebWindow::WebWindow(Host& host, bool scripted) : _host(host), _scripted(scripted) {
    setTitle("Mimbelo");
    if (!_scripted) {
        // The browser's animation frames drive the ticker, so that each step
        // is painted in the frame it belongs to; finished work between frames
        // comes at the loop's next turn.
        _host.ticker().setActivityHandler([this](bool active) {
            if (active) startFrames();
        });
        // The ticker may have become active before the handler was set, and that start would
        // otherwise go unseen.
        if (_host.ticker().active()) startFrames();
        _host.queue().setWakeup([this] {
            // Several wakeups before the loop's next turn share one scheduled call.
            if (std::exchange(_workDue, true)) return;
            emscripten_async_call(&WebWindow::deliverWork, this, 0);
        });
    }
    _host.stage().setChangeHandler([this] { update(); });
}

// The host's callbacks hold this window's pointer, so they are taken back before it goes.
WebWindow::~WebWindow() {
    _host.ticker().setActivityHandler(nullptr);
    _host.queue().setWakeup(nullptr);
    _host.stage().setChangeHandler(nullptr);
}

void WebWindow::startFrames() {
    // One loop at a time: a second would tick the stage twice in each frame.
    if (std::exchange(_framesRunning, true)) return;
    emscripten_request_animation_frame_loop(&WebWindow::frameStep, this);
}

int WebWindow::frameStep(double, void* window) {
    auto* self = static_cast<WebWindow*>(window);
    // Finished work goes in before the tick and the paint comes last, so this frame shows the
    // results of both.
    self->_host.queue().drain();
    self->_host.ticker().tick();
    self->afterInput();
    self->paintNow();
    // Asked after the paint, so an animation begun anywhere in this step keeps the loop going.
    // Otherwise the flag is cleared, and the next activity starts a new loop.
    if (self->_host.ticker().active()) return EM_TRUE;
    self->_framesRunning = false;
    return EM_FALSE;
}

void WebWindow::deliverWork(void* window) {
    auto* self = static_cast<WebWindow*>(window);
    // Cleared before the drain, so that work finishing during it can schedule another turn.
    self->_workDue = false;
    self->_host.queue().drain();
    self->afterInput();
    self->paintNow();
}

void WebWindow::paintNow() {
    if (_host.stage().dirty()) repaintNow();
}

void WebWindow::repaintNow() {
    // The region marked and painted here and now, in the browser's frame.
    update();
    // sendEvent() runs the handler before it returns, where a posted request would wait for a
    // later turn.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

void WebWindow::fitStage() {
    const QSize s = StageInput::stageSize(size(), devicePixelRatio());
    // The host is resized only when the whole-pixel size differs, as this runs before each
    // unscripted paint too. A scripted stage keeps the size it was created with.
    auto& stage = _host.stage();
    if (s.width() != static_cast<int>(stage.stageWidth()) || s.height() != static_cast<int>(stage.stageHeight()))
        _host.resize(s.width(), s.height());
}

void WebWindow::resizeEvent(QResizeEvent*) {
    if (!_scripted) fitStage();
    update();
}

void WebWindow::paintEvent(QPaintEvent*) {
    if (!_scripted) fitStage();
    QPainter p(this);
    _host.renderer().renderFrame(p, _host.stage(), Qt::black);
    // Cleared before the handlers run, so a change they make to the stage still counts for the
    // next frame.
    _host.stage().clearDirty();
    // Emptied before it is called: a handler that repaints comes back into this method and must
    // not run a second time.
    if (auto first = std::exchange(_firstFrame, nullptr)) first();
    if (_frame) _frame();
}

void WebWindow::afterInput() {
    if (_host.stage().dirty()) update();
    // The page's input element follows the focused field, so that the phone
    // shows its keyboard there and composes into it.
    platform::Rect caret;
    const bool editing = _host.stage().caretRect(caret);
    const double dpr = devicePixelRatio();
    // The caret is in stage pixels, the page works in CSS pixels: at a ratio of 2, x = 300 becomes
    // 150. Showing repeats while editing, so the element follows a moving field; hiding happens
    // once, when editing ends.
    if (editing) web::showKeyboardAt(caret.x / dpr, caret.y / dpr, caret.w / dpr, caret.h / dpr);
    else if (_editing) web::hideKeyboard();
    _editing = editing;
}

void WebWindow::changedFromPage() {
    update();
    afterInput();
}

void WebWindow::mousePressEvent(QMouseEvent* e) {
    if (_scripted) return;
    _input.mousePress(*e, devicePixelRatio());
    afterInput();
}

void WebWindow::mouseMoveEvent(QMouseEvent* e) {
    if (_scripted) return;
    _input.mouseMove(*e, devicePixelRatio());
    afterInput();
}

void WebWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (_scripted) return;
    _input.mouseRelease(*e, devicePixelRatio());
    afterInput();
}

void WebWindow::touchEvent(QTouchEvent* e) {
    e->accept();
    if (_scripted) return;
    _input.touch(*e, devicePixelRatio());
    afterInput();
}

void WebWindow::keyPressEvent(QKeyEvent* e) {
    if (_scripted) return;
    if (_input.key(*e)) e->accept();
    else e->ignore();
    afterInput();
}

void WebWindow::wheelEvent(QWheelEvent* e) {
    e->accept();
    if (_scripted) return;
    _input.wheel(*e, devicePixelRatio());
    afterInput();
}

void WebWindow::back() {
    if (_scripted) return;
    // The page's back button reaches the stage as an ordinary key press, with no text.
    _host.stage().keyDown(Qt::Key_Back, {});
    afterInput();
}

void WebWindow::compose(const std::string& commit, const std::string& preedit) {
    if (_scripted) return;
    platform::Composition c;
    c.commit = commit;
    c.preedit = preedit;
    _host.stage().compose(c);
    afterInput();
}

void WebWindow::key(int key, const std::string& text) {
    if (_scripted) return;
    _host.stage().keyDown(key, text);
    afterInput();
}

int WebWindow::check(const std::string& line) {
    // A new driver for each call, so the status speaks for this line alone, though the line acts
    // on the live host.
    ScriptDriver driver(_host);
    driver.runLine(0, line);
    return driver.status();
}

bool WebWindow::locate(const std::string& key, bool byName, double& x, double& y) {
    ScriptSession session(_host);
    const platform::Node* node = session.findVisible(key, byName);
    // `x` and `y` are left as they were when nothing is found.
    if (!node) return false;
    const platform::Rect b = node->boundsIn(nullptr);
    const double dpr = devicePixelRatio();
    // The centre, then the change to CSS pixels: a box at x = 100, 40 wide, at a ratio of 2 gives
    // (100 + 20) / 2 = 60.
    x = (b.x + b.w / 2) / dpr;
    y = (b.y + b.h / 2) / dpr;
    return true;
}
