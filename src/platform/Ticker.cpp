#include "platform/Ticker.h"

#include <algorithm>
#include <memory>

namespace platform {

namespace {
ListenerId nextTickId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace

ListenerId Ticker::add(std::function<void()> onTick) {
    auto e = std::make_shared<Entry>(Entry{nextTickId(), std::move(onTick)});
    _entries.push_back(e);
    if (_entries.size() == 1 && _onActivity) _onActivity(true);
    return e->id;
}

void Ticker::remove(ListenerId id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](auto& e) { return e->id == id; });
    if (it == _entries.end()) return;
    (*it)->removed = true;
    _entries.erase(it);
    if (_entries.empty() && _onActivity) _onActivity(false);
}

void Ticker::tick() {
    ++_frames;
    const auto snapshot = _entries;
    for (auto& e : snapshot)
        if (!e->removed) e->onTick();
    if (_afterTick) _afterTick();
}

}  // namespace platform
