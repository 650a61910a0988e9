/*
 * Keeps frame callbacks as listeners of one event, beside a set of live ids whose emptiness drives
 * the activity and idle handlers.
 */
#include "platform/Ticker.h"

#include <utility>

namespace platform {

namespace {
constexpr const char* TICK = "tick";
}

ListenerId Ticker::add(std::function<void()> onTick) {
    const ListenerId id = _ticks.addEventListener(TICK, [onTick = std::move(onTick)](Event&) { onTick(); });
    _active.insert(id);
    if (_active.size() == 1 && _onActivity) _onActivity(true);
    return id;
}

void Ticker::remove(ListenerId id) {
    // An unknown or already removed id stops here, so removing twice cannot report idleness twice.
    if (!_active.erase(id)) return;
    _ticks.removeEventListener(id);
    if (!_active.empty()) return;
    if (_onActivity) _onActivity(false);
    if (_ticking) _idleDue = true;
    else if (_onIdle) _onIdle();
}

Subscription Ticker::start(std::function<void()> onTick) {
    const ListenerId id = add(std::move(onTick));
    return Subscription(_alive, [this, id] { remove(id); });
}

void Ticker::tick() {
    ++_frames;
    Event e(TICK);
    _ticking = true;
    _ticks.dispatchEvent(e);
    _ticking = false;
    // The flag is cleared even when a callback added during the dispatch cancels the idle call, so
    // it never leaks into a later tick.
    if (std::exchange(_idleDue, false) && _active.empty() && _onIdle) _onIdle();
    if (_afterTick) _afterTick();
}

}  // namespace platform
