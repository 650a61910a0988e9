#include "host/DesktopWindow.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "host/AccessibleTree.h"
#include "host/Host.h"
#include "platform/TextField.h"
#include "platform/Wheel.h"
#include "platform/services/AlertDialog.h"

DesktopWindow::DesktopWindow(Host& host) : _host(host) {
    setWindowTitle("Mimbelo");
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    // Alerts belong to this window: modal to it and in front of it.
    if (auto* alert = dynamic_cast<platform::DesktopAlertDialog*>(host.services().alert.get())) alert->setWindow(this);
    // The size asked for, in device pixels; the window may be resized and maximised.
    const double dpr = devicePixelRatioF();
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    resize(std::max(MIN_WIDTH, static_cast<int>(host.options().width / dpr)),
           std::max(MIN_HEIGHT, static_cast<int>(host.options().height / dpr)));
    // Before the app starts: its art is rasterised for the display it is first shown on.
    fitStage();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    _frames.setInterval(static_cast<int>(1000 / rate));
    QObject::connect(&_frames, &QTimer::timeout, this, [this] {
        _host.queue().drain();
        _host.ticker().tick();
        afterInput();
    });
    _host.ticker().setActivityHandler([this](bool active) {
        if (active && !_frames.isActive()) _frames.start();
        if (!active) _frames.stop();
    });
    if (_host.ticker().active()) _frames.start();
    _host.queue().setWakeup([this] {
        QMetaObject::invokeMethod(
            this, [this] {
                _host.queue().drain();
                afterInput();
            },
            Qt::QueuedConnection);
    });
    _host.stage().setChangeHandler([this] { update(); });
    _host.setExitHandler([] { QApplication::exit(0); });
    addQuitShortcut();
    _access = std::make_unique<AccessibleTree>(
        *this, _host.stage(), [&assets = _host.assets()](const platform::Bitmap& b) { return assets.description(b); });
}

// Ctrl+Q (and the desktop's own quit keys) close the window, as the back key
// on the first screen ends the app.
void DesktopWindow::addQuitShortcut() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q))) keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    auto* quit = new QShortcut(this);
    quit->setKeys(keys);
    QObject::connect(quit, &QShortcut::activated, this, &QWidget::close);
}

DesktopWindow::~DesktopWindow() {
    _access.reset();
    // The host outlives the window: leave it no way to call back.
    _host.ticker().setActivityHandler(nullptr);
    _host.queue().setWakeup(nullptr);
    _host.stage().setChangeHandler(nullptr);
    _host.setExitHandler(nullptr);
}

QSize DesktopWindow::stageSize(QSize windowSize, double pixelRatio) { return StageInput::stageSize(windowSize, pixelRatio); }

QPointF DesktopWindow::toStage(QPointF p) const { return toStage(p, devicePixelRatioF()); }

void DesktopWindow::fitStage() {
    const QSize s = stageSize(size(), devicePixelRatioF());
    auto& stage = _host.stage();
    if (s.width() != static_cast<int>(stage.stageWidth()) || s.height() != static_cast<int>(stage.stageHeight()))
        _host.resize(s.width(), s.height());
}

void DesktopWindow::resizeEvent(QResizeEvent*) {
    fitStage();
    update();
}

void DesktopWindow::afterInput() {
    if (_host.stage().dirty()) update();
    _access->update();
    tellInputMethod();
}

void DesktopWindow::tellInputMethod() {
    using Change = platform::Stage::InputMethodChange;
    const Change change = _host.stage().takeInputMethodChange();
    if (change == Change::None) return;
    if (_inputMethodHandler) return _inputMethodHandler(change);
    QInputMethod* method = QGuiApplication::inputMethod();
    if (change == Change::Reset) method->reset();
    method->update(Qt::ImQueryInput);
}

void DesktopWindow::paintEvent(QPaintEvent*) {
    fitStage();  // the pixel ratio changes without a resize when the window moves to another screen
    QPainter p(this);
    _host.renderer().renderFrame(p, _host.stage(), Qt::black);
    _host.stage().clearDirty();
    _access->update();
    tellInputMethod();  // a field that moved with the page moves the input method's window too
    _host.frameShown();
    if (auto first = std::exchange(_firstFrame, nullptr)) first();
}

void DesktopWindow::mousePressEvent(QMouseEvent* e) {
    _input.mousePress(*e, devicePixelRatioF());
    afterInput();
}

void DesktopWindow::mouseMoveEvent(QMouseEvent* e) {
    _input.mouseMove(*e, devicePixelRatioF());
    afterInput();
}

void DesktopWindow::mouseReleaseEvent(QMouseEvent* e) {
    _input.mouseRelease(*e, devicePixelRatioF());
    afterInput();
}

bool DesktopWindow::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        _input.touch(*static_cast<QTouchEvent*>(e), devicePixelRatioF());
        afterInput();
        e->accept();
        return true;
    }
    case QEvent::KeyPress: {
        // Tab and Shift+Tab move the app's own focus; Qt would keep them for its widget chain.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) return QWidget::event(e);
        keyPressEvent(k);
        return true;
    }
    default: return QWidget::event(e);
    }
}

void DesktopWindow::keyPressEvent(QKeyEvent* e) {
    if (_input.key(*e)) e->accept();
    else e->ignore();
    afterInput();
}

void DesktopWindow::inputMethodEvent(QInputMethodEvent* e) {
    if (_input.compose(*e)) e->accept();
    else e->ignore();
    afterInput();
}

QVariant DesktopWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QVariant answer = _input.inputMethodQuery(query, devicePixelRatioF());
    return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
}

void DesktopWindow::wheelEvent(QWheelEvent* e) {
    _input.wheel(*e, devicePixelRatioF());
    e->accept();
    afterInput();
}
