#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class EventDispatcher;

// A notification with a string type. Bubbling events travel from the target up
// through its parents until one stops them.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false) : _type(std::move(type)), _bubbles(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    void stopPropagation() { _stopped = true; }
    bool propagationStopped() const { return _stopped; }
    void preventDefault() { _prevented = true; }
    bool defaultPrevented() const { return _prevented; }

private:
    friend class EventDispatcher;
    friend class Node;
    std::string _type;
    bool _bubbles;
    bool _stopped = false;
    bool _prevented = false;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
};

using ListenerId = std::uint64_t;

// A listener that removes itself when the handle goes. The handle may outlive
// its dispatcher: then it has nothing left to remove. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> owner, std::function<void()> cancel)
        : _owner(std::move(owner)), _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset();
    bool active() const { return _cancel && !_owner.expired(); }
    explicit operator bool() const { return active(); }

private:
    std::weak_ptr<void> _owner;
    std::function<void()> _cancel;
};

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    // The listener stays until the returned handle is destroyed or reset.
    Subscription listen(const std::string& type, Listener listener);
    bool hasEventListener(const std::string& type) const;

    // Delivers the event to this object's listeners (and, for nodes, bubbles it).
    virtual void dispatchEvent(Event& event);
    void dispatchEvent(Event&& event) { dispatchEvent(event); }

protected:
    void notifyListeners(Event& event);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _listeners;
    // Expires with the dispatcher, so that handles know it is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace platform
