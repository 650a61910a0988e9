#pragma once
#include <QImage>
#include <QPointer>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QPushButton;
class QWidget;

namespace platform {

class MainQueue;

// How an alert ended: closed with a button (0 is the cancel button, then the
// further buttons in order from 1), or cancelled without a button.
struct AlertResult {
    bool cancelled = false;
    int button = 0;
};

class AlertDialog {
public:
    virtual ~AlertDialog() = default;
    virtual bool available() const = 0;
    virtual void show(int id, const std::string& title, const std::string& message, const std::string& cancelLabel,
                      const std::vector<std::string>& buttons, std::function<void(AlertResult)> done) = 0;
    int shown() const { return _shown; }

protected:
    int _shown = 0;
};

// The desktop: a box modal to the app's window, in front of it and sized to
// be read on it.
class DesktopAlertDialog : public AlertDialog {
public:
    bool available() const override { return true; }
    // The app's window, once it exists; the dialog belongs to it.
    void setWindow(QWidget* window);
    void show(int id, const std::string& title, const std::string& message, const std::string& cancelLabel,
              const std::vector<std::string>& buttons, std::function<void(AlertResult)> done) override;

    // The box as the desktop shows it over a window of that size (in the
    // window's pixels): the question in bold, the message, the buttons; its
    // type and width in proportion to the app's canvas in that window, its
    // size fixed to its content. `order` gets the cancel button first, then
    // the further buttons.
    static QDialog* build(const std::string& title, const std::string& message, const std::string& cancelLabel,
                          const std::vector<std::string>& buttons, QSize window, QWidget* parent,
                          std::vector<QPushButton*>* order = nullptr);
    // The size of the box's type, in window pixels: the app's body text.
    static int fontPixels(QSize window);

private:
    QPointer<QWidget> _window;
};

// The alert as this host shows it, drawn into a picture for a window of that
// size in pixels; null where the host shows its alerts outside the app's window.
QImage alertPicture(const std::string& title, const std::string& message, const std::string& cancelLabel,
                    const std::vector<std::string>& buttons, QSize window);

// Tests and scripts: answers with a preset result; absent unless an answer is set.
class ScriptedAlertDialog : public AlertDialog {
public:
    explicit ScriptedAlertDialog(MainQueue& queue) : _queue(queue) {}
    void setAnswer(AlertResult answer) { _available = true, _answer = answer; }
    void setAbsent() { _available = false; }
    bool available() const override { return _available; }
    void show(int id, const std::string& title, const std::string& message, const std::string& cancelLabel,
              const std::vector<std::string>& buttons, std::function<void(AlertResult)> done) override;
    const std::string& lastTitle() const { return _lastTitle; }
    const std::string& lastMessage() const { return _lastMessage; }
    const std::vector<std::string>& lastButtons() const { return _lastButtons; }
    const std::string& lastCancel() const { return _lastCancel; }

private:
    MainQueue& _queue;
    bool _available = false;
    AlertResult _answer;
    std::string _lastTitle, _lastMessage, _lastCancel;
    std::vector<std::string> _lastButtons;
};

}  // namespace platform
