// The desktop's file picker: Qt's non-blocking file dialog.
#include <QFileDialog>

#include "platform/services/FilePicker.h"

namespace platform {

void DesktopFilePicker::pickFile(const std::string& title, const std::string& startDir, const std::string& filter,
                                 Done done) {
    auto* dialog = new QFileDialog(nullptr, QString::fromStdString(title), QString::fromStdString(startDir),
                                   QString::fromStdString(filter));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Exactly one answer, whether a file was chosen or the dialog was closed.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered](const QString& file) {
        *answered = true;
        done(file.toStdString());
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [done, answered](int) {
        if (!*answered) done(std::nullopt);
        *answered = true;
    });
    dialog->open();
}

}  // namespace platform
