/*
 * Keeps listeners in the order they were added and calls those whose type matches the event.
 * Entries are shared, so a running notification can hold them while the list changes, and the
 * removed flag makes it skip those taken off meanwhile.
 */
#include "platform/Event.h"

#include <algorithm>

namespace platform {

namespace {
ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    // Without this the listener held so far would stay registered with no handle left to remove
    // it.
    reset();
    _owner = std::move(other._owner);
    _cancel = std::move(other._cancel);
    other._owner.reset();
    other._cancel = nullptr;
    return *this;
}

void Subscription::reset() {
    // Moved out before it runs, so a nested reset() finds nothing to cancel. The callback from
    // listen() holds a raw dispatcher pointer, hence the owner check.
    auto cancel = std::move(_cancel);
    _cancel = nullptr;
    if (auto owner = _owner.lock(); owner && cancel) cancel();
    _owner.reset();
}

Subscription EventDispatcher::listen(const std::string& type, Listener listener) {
    const ListenerId id = addEventListener(type, std::move(listener));
    return Subscription(_alive, [this, id] { removeEventListener(id); });
}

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
        // Stopping propagation is not looked at here, so the remaining listeners of this object
        // still run.
        if (entry->removed || entry->type != event.type()) continue;
        entry->listener(event);
    }
}

}  // namespace platform
