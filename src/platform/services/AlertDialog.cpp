#include "platform/services/AlertDialog.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/MainQueue.h"

namespace platform {

void DesktopAlertDialog::show(int, const std::string& title, const std::string& message,
                              const std::string& cancelLabel, const std::vector<std::string>& buttons,
                              std::function<void(AlertResult)> done) {
    ++_shown;
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(message),
                                QMessageBox::NoButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<QAbstractButton*> order;
    order.push_back(box->addButton(QString::fromStdString(cancelLabel), QMessageBox::RejectRole));
    for (const auto& b : buttons) order.push_back(box->addButton(QString::fromStdString(b), QMessageBox::AcceptRole));
    QObject::connect(box, &QMessageBox::buttonClicked, box, [order, done](QAbstractButton* clicked) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == clicked) return done({false, static_cast<int>(i)});
        done({true, 0});
    });
    box->open();
}

void ScriptedAlertDialog::show(int, const std::string& title, const std::string& message, const std::string&,
                               const std::vector<std::string>& buttons, std::function<void(AlertResult)> done) {
    if (!_available) return;
    ++_shown;
    _lastTitle = title;
    _lastMessage = message;
    _lastButtons = buttons;
    const AlertResult answer = _answer;
    _queue.post([done, answer] { done(answer); });
}

}  // namespace platform
