#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "platform/Event.h"

namespace platform {

// Frame ticks. Whoever animates registers a per-tick callback and removes it
// when done; the desktop's frame timer runs only while callbacks exist.
class Ticker {
public:
    ListenerId add(std::function<void()> onTick);
    void remove(ListenerId id);
    // The callback runs every tick until the handle is destroyed or reset.
    Subscription start(std::function<void()> onTick);
    bool active() const { return !_active.empty(); }
    void tick();
    std::uint64_t frames() const { return _frames; }
    // Called with true when the first callback arrives and false when the last goes.
    void setActivityHandler(std::function<void(bool)> handler) { _onActivity = std::move(handler); }
    // Called after every tick (the script clock advances here).
    void setAfterTick(std::function<void()> hook) { _afterTick = std::move(hook); }
    // Called once the last callback has gone: after the tick it went in, or at
    // once when it went outside a tick. What animated has then settled.
    void setIdleHandler(std::function<void()> handler) { _onIdle = std::move(handler); }

private:
    EventDispatcher _ticks;       // one "tick" listener per callback
    std::set<ListenerId> _active;
    std::uint64_t _frames = 0;
    std::function<void(bool)> _onActivity;
    std::function<void()> _afterTick;
    std::function<void()> _onIdle;
    bool _ticking = false;
    bool _idleDue = false;  // the last callback went during this tick
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace platform
