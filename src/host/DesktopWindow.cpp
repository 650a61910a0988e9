#include "host/DesktopWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>

#include "host/Host.h"
#include "platform/services/AlertDialog.h"

DesktopWindow::DesktopWindow(Host& host) : _host(host) {
    setWindowTitle("Mimbelo");
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Alerts belong to this window: modal to it and in front of it.
    if (auto* alert = dynamic_cast<platform::DesktopAlertDialog*>(host.services().alert.get())) alert->setWindow(this);
    const double dpr = devicePixelRatioF();
    setFixedSize(static_cast<int>(host.options().width / dpr), static_cast<int>(host.options().height / dpr));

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
}

DesktopWindow::~DesktopWindow() {
    // The host outlives the window: leave it no way to call back.
    _host.ticker().setActivityHandler(nullptr);
    _host.queue().setWakeup(nullptr);
    _host.stage().setChangeHandler(nullptr);
    _host.setExitHandler(nullptr);
}

QPointF DesktopWindow::toStage(QPointF p) const { return p * devicePixelRatioF(); }

void DesktopWindow::afterInput() {
    if (_host.stage().dirty()) update();
}

void DesktopWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double dpr = devicePixelRatioF();
    p.scale(1 / dpr, 1 / dpr);
    _host.renderer().renderFrame(p, _host.stage(), Qt::black);
    _host.stage().clearDirty();
    if (auto first = std::exchange(_firstFrame, nullptr)) first();
}

// Mouse events that the system made from touch are dropped: touch arrives itself.
static bool fromTouch(const QMouseEvent* e) {
    return e->device() && e->device()->type() == QInputDevice::DeviceType::TouchScreen;
}

void DesktopWindow::mousePressEvent(QMouseEvent* e) {
    if (fromTouch(e) || e->button() != Qt::LeftButton) return;
    const QPointF p = toStage(e->position());
    _host.stage().pointerDown(p.x(), p.y());
    afterInput();
}

void DesktopWindow::mouseMoveEvent(QMouseEvent* e) {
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
