/*
 * Counts each request and posts the answer preset at that moment, which may be empty for a cancel.
 */
#include "platform/services/FilePicker.h"

#include "platform/MainQueue.h"

namespace platform {

void ScriptedFilePicker::pickFile(const std::string&, const std::string&, const std::string&, Done done) {
    ++_asked;
    const auto answer = _answer;
    _queue.post([done, answer] { done(answer); });
}

}  // namespace platform
