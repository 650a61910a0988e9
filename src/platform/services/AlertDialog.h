#pragma once
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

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

// Desktop: a non-blocking message box.
// The desktop: a message box modal to the app's window, in front of it and
// sized to be read on it.
class DesktopAlertDialog : public AlertDialog {
public:
    bool available() const override { return true; }
    // The app's window, once it exists; the dialog belongs to it.
    void setWindow(QWidget* window);
    void show(int id, const std::string& title, const std::string& message, const std::string& cancelLabel,
              const std::vector<std::string>& buttons, std::function<void(AlertResult)> done) override;

private:
    QPointer<QWidget> _window;
};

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

private:
    MainQueue& _queue;
    bool _available = false;
    AlertResult _answer;
    std::string _lastTitle, _lastMessage;
    std::vector<std::string> _lastButtons;
};

}  // namespace platform
