/*
 * Reads and writes the system clipboard through Qt, and falls back to a string of its own for the
 * selection. Both methods test the same condition, so a selection written to the fallback is read
 * back from it.
 */
#include "platform/services/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {
// Null without a QGuiApplication, as QGuiApplication::clipboard() needs one; the cast also gives
// null when no application exists.
QClipboard* qtClipboard() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }
}  // namespace

std::string DesktopClipboard::text(Mode mode) const {
    QClipboard* clipboard = qtClipboard();
    if (mode == Mode::Selection && (!clipboard || !clipboard->supportsSelection())) return _selection;
    if (!clipboard) return {};
    return clipboard->text(mode == Mode::Selection ? QClipboard::Selection : QClipboard::Clipboard).toStdString();
}

void DesktopClipboard::setText(const std::string& text, Mode mode) {
    QClipboard* clipboard = qtClipboard();
    if (mode == Mode::Selection && (!clipboard || !clipboard->supportsSelection())) {
        _selection = text;
        return;
    }
    if (clipboard)
        clipboard->setText(QString::fromStdString(text),
                           mode == Mode::Selection ? QClipboard::Selection : QClipboard::Clipboard);
}

}  // namespace platform
