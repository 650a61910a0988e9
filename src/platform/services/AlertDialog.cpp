/*
 * Answers an alert with the preset result through the main queue and records what was asked;
 * without an answer set, done is never called.
 */
#include "platform/services/AlertDialog.h"

#include <memory>

#include "platform/MainQueue.h"

namespace platform {

void ScriptedAlertDialog::show(int, const std::string& title, const std::string& message,
                               const std::string& cancelLabel, const std::vector<std::string>& buttons,
                               std::function<void(AlertResult)> done) {
    if (!_available) return;
    ++_shown;
    _lastTitle = title;
    _lastCancel = cancelLabel;
    _lastMessage = message;
    _lastButtons = buttons;
    // Copied now, so a later setAnswer does not change this reply.
    const AlertResult answer = _answer;
    _queue.post([done, answer] { done(answer); });
}

}  // namespace platform
