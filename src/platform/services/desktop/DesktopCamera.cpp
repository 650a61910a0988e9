// The desktop's camera: a file dialog that picks a photo.
#include <QFileDialog>
#include <QStandardPaths>

#include "platform/services/Camera.h"

namespace platform {

// Returns at once; the answer reaches done later, from the dialog's signals: a picture, an error
// when the chosen file gives none, or a cancellation.
void DesktopCamera::capture(std::function<void(CaptureResult)> done) {
    auto* dialog = new QFileDialog(nullptr, QStringLiteral("Foto auswählen"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QString::fromStdString(photoFilter()));
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The dialog has no parent to free it, so closing it must; its connections, and the copies of
    // done they hold, go with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done](const QString& path) {
        BitmapPtr pic = loadPicture(path);
        done(pic ? CaptureResult{CaptureResult::Status::Picture, pic} : CaptureResult{CaptureResult::Status::Error, {}});
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog,
                     [done] { done({CaptureResult::Status::Cancelled, {}}); });
    dialog->open();
}

}  // namespace platform
