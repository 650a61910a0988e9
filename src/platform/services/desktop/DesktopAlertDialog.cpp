// The desktop's alert: Qt's message box, sized for the app's window.
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "platform/services/AlertDialog.h"

namespace platform {

void DesktopAlertDialog::setWindow(QWidget* window) { _window = window; }

void DesktopAlertDialog::show(int, const std::string& title, const std::string& message,
                              const std::string& cancelLabel, const std::vector<std::string>& buttons,
                              std::function<void(AlertResult)> done) {
    ++_shown;
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(message),
                                QMessageBox::NoButton, _window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The title bar may cut a long title: the question stands in the box too, in bold.
    box->setTextFormat(Qt::RichText);
    box->setText("<b>" + QString::fromStdString(title).toHtmlEscaped() + "</b>");
    for (auto* label : box->findChildren<QLabel*>()) label->setWordWrap(true);
    box->setInformativeText(QString::fromStdString(message));
    if (_window) {
        // Readable on a phone-sized window: type and width follow the window.
        box->setWindowModality(Qt::WindowModal);
        const int px = std::max(14, _window->height() / 48);
        box->setStyleSheet(QString("QLabel { font-size: %1px; } QPushButton { font-size: %1px; padding: %2px %1px; }")
                               .arg(px)
                               .arg(px / 2));
        // A strut across the box's grid makes it most of the window wide.
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            grid->addItem(new QSpacerItem(_window->width() * 8 / 10, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }
    std::vector<QAbstractButton*> order;
    order.push_back(box->addButton(QString::fromStdString(cancelLabel), QMessageBox::RejectRole));
    for (const auto& b : buttons) order.push_back(box->addButton(QString::fromStdString(b), QMessageBox::AcceptRole));
    // Return or Escape never confirms a question: the cancel button is the default.
    box->setDefaultButton(qobject_cast<QPushButton*>(order.front()));
    box->setEscapeButton(order.front());
    QObject::connect(box, &QMessageBox::buttonClicked, box, [order, done](QAbstractButton* clicked) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == clicked) return done({false, static_cast<int>(i)});
        done({true, 0});
    });
    box->open();
    box->raise();
    box->activateWindow();
}

}  // namespace platform
