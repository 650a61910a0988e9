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
    // The host outlives the window: leave it no way to call back.
    _host.ticker().setActivityHandler(nullptr);
    _host.queue().setWakeup(nullptr);
    _host.stage().setChangeHandler(nullptr);
    _host.setExitHandler(nullptr);
}

QSize DesktopWindow::stageSize(QSize windowSize, double pixelRatio) {
    return {static_cast<int>(std::ceil(windowSize.width() * pixelRatio - 1e-9)),
            static_cast<int>(std::ceil(windowSize.height() * pixelRatio - 1e-9))};
}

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
    tellInputMethod();  // a field that moved with the page moves the input method's window too
    if (auto first = std::exchange(_firstFrame, nullptr)) first();
}

// Mouse events that the system made from touch are dropped: touch arrives itself.
static bool fromTouch(const QMouseEvent* e) {
    return e->device() && e->device()->type() == QInputDevice::DeviceType::TouchScreen;
}

void DesktopWindow::mousePressEvent(QMouseEvent* e) {
    if (!fromTouch(e) && e->button() == Qt::MiddleButton) {
        const QPointF p = toStage(e->position());
        _host.stage().middleClick(p.x(), p.y());
        afterInput();
        return;
    }
    if (fromTouch(e) || e->button() != Qt::LeftButton) return;
    const QPointF p = toStage(e->position());
    _host.stage().pointerDown(p.x(), p.y(), e->type() == QEvent::MouseButtonDblClick ? 2 : 1);
    afterInput();
}

void DesktopWindow::mouseMoveEvent(QMouseEvent* e) {
    // A move event names no button of its own, so the held buttons are tested; plain hovering is
    // ignored.
    if (fromTouch(e) || !(e->buttons() & Qt::LeftButton)) return;
    const QPointF p = toStage(e->position());
    _host.stage().pointerMove(p.x(), p.y());
    afterInput();
}

void DesktopWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (fromTouch(e) || e->button() != Qt::LeftButton) return;
    const QPointF p = toStage(e->position());
    _host.stage().pointerUp(p.x(), p.y());
    afterInput();
}

bool DesktopWindow::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* t = static_cast<QTouchEvent*>(e);
        for (const auto& point : t->points()) {
            const QPointF p = toStage(point.position());
            if (point.state() == QEventPoint::Pressed && _touchId < 0) {
                _touchId = point.id();
                _host.stage().pointerDown(p.x(), p.y());
            } else if (point.id() == _touchId && point.state() == QEventPoint::Updated) {
                _host.stage().pointerMove(p.x(), p.y());
            } else if (point.id() == _touchId && point.state() == QEventPoint::Released) {
                _touchId = -1;
                _host.stage().pointerUp(p.x(), p.y());
            }
        }
        if (e->type() == QEvent::TouchCancel && _touchId >= 0) {
            _touchId = -1;
            _host.stage().pointerUp(-1, -1);
        }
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
    const bool suppressed = _host.stage().keyDown(e->key(), e->text().toStdString(), static_cast<int>(e->modifiers()));
    if (suppressed) e->accept();
    else e->ignore();
    afterInput();
}

void DesktopWindow::inputMethodEvent(QInputMethodEvent* e) {
    platform::Composition c;
    c.commit = e->commitString().toStdString();
    c.replaceStart = e->replacementStart();
    c.replaceLength = e->replacementLength();
    c.preedit = e->preeditString().toStdString();
    for (const auto& a : e->attributes())
        if (a.type == QInputMethodEvent::Cursor) c.preeditCursor = a.length > 0 ? a.start : -1;
    if (_host.stage().compose(c)) e->accept();
    else e->ignore();
    afterInput();
}

QVariant DesktopWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    platform::Rect caret;
    const bool editing = _host.stage().caretRect(caret);
    switch (query) {
    // Qt asks this when the window gains the focus, before any field has it:
    // compositions without a focused field are left unanswered instead.
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
        if (!editing) return QRect();
        const double dpr = devicePixelRatioF();
        return QRectF(caret.x / dpr, caret.y / dpr, caret.w / dpr, caret.h / dpr).toAlignedRect();
    }
    default: return QWidget::inputMethodQuery(query);
    }
}

// A notch is 120 eighths of a degree; a touchpad's pixels count instead where
// the system gives them. Shift turns a plain wheel sideways.
void DesktopWindow::wheelEvent(QWheelEvent* e) {
    QPointF notches = QPointF(e->angleDelta()) / 120.0;
    QPointF pixels = toStage(QPointF(e->pixelDelta()));
    if (e->modifiers() & Qt::ShiftModifier) {
        if (notches.x() == 0) notches = {notches.y(), 0};
        if (pixels.x() == 0) pixels = {pixels.y(), 0};
    }
    const QPointF p = toStage(e->position());
    _host.stage().wheel(p.x(), p.y(), {{notches.x(), notches.y()}, {pixels.x(), pixels.y()}});
    e->accept();
    afterInput();
}
