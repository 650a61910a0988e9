/*
 * Keeps callbacks in a map under rising numbers until the page answers. An answer takes its
 * callback out of the map and runs it, through the queue once one is set; a number that is unknown
 * or already answered is ignored.
 */
#include "platform/services/web/WebBridge.h"

#include <emscripten.h>
#include <map>

#include "platform/MainQueue.h"

namespace platform::web {

namespace {
MainQueue* queue = nullptr;
std::map<int, std::function<void(int)>>& waiting() {
    static std::map<int, std::function<void(int)>> calls;
    return calls;
}
int lastId = 0;
}  // namespace

void setQueue(MainQueue* q) { queue = q; }

int expect(std::function<void(int)> answer) {
    waiting()[++lastId] = std::move(answer);
    return lastId;
}

std::size_t pendingAnswers() { return waiting().size(); }

std::string joinLines(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) {
        if (!out.empty()) out += '\n';
        for (char c : t) out += c == '\n' ? ' ' : c;
    }
    return out;
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void mimbelo_web_answer(int id, int code) {
    using namespace platform::web;
    auto it = waiting().find(id);
    if (it == waiting().end()) return;
    auto answer = std::move(it->second);
    // Removed before the callback runs, so that it can register a new call itself and a repeated
    // answer finds nothing to run.
    waiting().erase(it);
    // Before the app's queue exists (the storage loading) the answer runs at once.
    if (queue)
        queue->post([answer, code] { answer(code); });
    else
        answer(code);
}
