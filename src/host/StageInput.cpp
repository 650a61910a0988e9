/*
 * Turns Qt's mouse, touch, key, input method and wheel events into calls on the host's stage.
 * Positions are multiplied by the pixel ratio on the way in, and the caret's box is divided by it
 * on the way out. Mouse and touch end in the same pointer calls. The id of the followed finger, -1
 * for none, is the only state kept from one event to the next.
 */
#include "host/StageInput.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

#include "host/Host.h"
#include "platform/TextField.h"
#include "platform/Wheel.h"

QSize StageInput::stageSize(QSize windowSize, double pixelRatio) {
    // Rounds up so that a partly covered pixel counts: 101 at ratio 1.5 gives 152. The small
    // subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110 and would
    // otherwise become 111.
    return {static_cast<int>(std::ceil(windowSize.width() * pixelRatio - 1e-9)),
            static_cast<int>(std::ceil(windowSize.height() * pixelRatio - 1e-9))};
}

namespace {
bool fromTouch(const QMouseEvent& e) {
    return e.device() && e.device()->type() == QInputDevice::DeviceType::TouchScreen;
}
}  // namespace

void StageInput::mousePress(const QMouseEvent& e, double pixelRatio) {
    if (!fromTouch(e) && e.button() == Qt::MiddleButton) {
        const QPointF p = toStage(e.position(), pixelRatio);
        _host.stage().middleClick(p.x(), p.y());
        return;
    }
    if (fromTouch(e) || e.button() != Qt::LeftButton) return;
    const QPointF p = toStage(e.position(), pixelRatio);
    // Qt reports the second press of a double click as its own event type in place of a plain
    // press, so it must be passed on here as click 2.
    _host.stage().pointerDown(p.x(), p.y(), e.type() == QEvent::MouseButtonDblClick ? 2 : 1);
}

void StageInput::mouseMove(const QMouseEvent& e, double pixelRatio) {
    // A move has no button of its own, so the held buttons are asked; hovering does not reach the
    // stage.
    if (fromTouch(e) || !(e.buttons() & Qt::LeftButton)) return;
    const QPointF p = toStage(e.position(), pixelRatio);
    _host.stage().pointerMove(p.x(), p.y());
}

void StageInput::mouseRelease(const QMouseEvent& e, double pixelRatio) {
    if (fromTouch(e) || e.button() != Qt::LeftButton) return;
    const QPointF p = toStage(e.position(), pixelRatio);
    _host.stage().pointerUp(p.x(), p.y());
}

void StageInput::touch(const QTouchEvent& e, double pixelRatio) {
    for (const auto& point : e.points()) {
        const QPointF p = toStage(point.position(), pixelRatio);
        // A second finger finds the id taken and matches no branch, so its moves and release are
        // ignored too.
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
    // A cancelled touch still has to lift the pointer. It goes up at (-1, -1), outside the stage,
    // instead of at the finger's last place, and the next finger can be followed.
    if (e.type() == QEvent::TouchCancel && _touchId >= 0) {
        _touchId = -1;
        _host.stage().pointerUp(-1, -1);
    }
}

bool StageInput::key(const QKeyEvent& e) {
    return _host.stage().keyDown(e.key(), e.text().toStdString(), static_cast<int>(e.modifiers()));
}

bool StageInput::compose(const QInputMethodEvent& e) {
    platform::Composition c;
    c.commit = e.commitString().toStdString();
    // Start and length count UTF-16 units, as Qt does, while the texts beside them are passed as
    // UTF-8.
    c.replaceStart = e.replacementStart();
    c.replaceLength = e.replacementLength();
    c.preedit = e.preeditString().toStdString();
    // A cursor attribute of length 0 means a hidden cursor, passed on as -1.
    for (const auto& a : e.attributes())
        if (a.type == QInputMethodEvent::Cursor) c.preeditCursor = a.length > 0 ? a.start : -1;
    return _host.stage().compose(c);
}

QVariant StageInput::inputMethodQuery(Qt::InputMethodQuery query, double pixelRatio) const {
    platform::Rect caret;
    const bool editing = _host.stage().caretRect(caret);
    switch (query) {
    // Qt asks this when the window gains the focus, before any field has it:
    // compositions without a focused field are left unanswered instead.
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
        if (!editing) return QRect();
        // Back to window units, rounded outwards: at ratio 2 a caret from 101 to 103 becomes 50 to
        // 52.
        return QRectF(caret.x / pixelRatio, caret.y / pixelRatio, caret.w / pixelRatio, caret.h / pixelRatio)
            .toAlignedRect();
    }
    default: return {};
    }
}

// A notch is 120 eighths of a degree; a touchpad's pixels count instead where
// the system gives them. Shift turns a plain wheel sideways.
void StageInput::wheel(const QWheelEvent& e, double pixelRatio) {
    QPointF notches = QPointF(e.angleDelta()) / 120.0;
    QPointF pixels = toStage(QPointF(e.pixelDelta()), pixelRatio);
    if (e.modifiers() & Qt::ShiftModifier) {
        // Only a missing sideways part is replaced: (0, 1) becomes (1, 0), but (0.5, 1) stays, so
        // an already sideways movement is kept.
        if (notches.x() == 0) notches = {notches.y(), 0};
        if (pixels.x() == 0) pixels = {pixels.y(), 0};
    }
    const QPointF p = toStage(e.position(), pixelRatio);
    _host.stage().wheel(p.x(), p.y(), {{notches.x(), notches.y()}, {pixels.x(), pixels.y()}});
}
