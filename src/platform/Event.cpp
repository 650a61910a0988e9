#include "platform/Event.h"

#include <algorithm>

namespace platform {

namespace {
ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{nextListenerId(), type, std::move(listener)});
    _listeners.push_back(entry);
    return entry->id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(_listeners.begin(), _listeners.end(), [id](auto& e) { return e->id == id; });
    if (it == _listeners.end()) return;
    (*it)->removed = true;
    _listeners.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [&](auto& e) { return e->type == type; });
}

void EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    notifyListeners(event);
}

void EventDispatcher::notifyListeners(Event& event) {
    event._currentTarget = this;
    // A copy, so listeners may add or remove listeners while being called.
    const auto snapshot = _listeners;
    for (const auto& entry : snapshot) {
        if (entry->removed || entry->type != event.type()) continue;
        entry->listener(event);
    }
}

}  // namespace platform
