#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenEvent.h"
#include "platform/Stage.h"
#include "support/AppFixture.h"

// The navigation requests a screen raised, recorded on their way to the manager.
struct RequestLog {
    struct Request {
        std::string target;
        bool history;
        std::optional<std::string> value;
    };
    std::vector<Request> requests;

    RequestLog() = default;
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;
    ~RequestLog() {
        if (_node) _node->removeEventListener(_id);
    }

    void watch(platform::Node& screen) {
        _node = &screen;
        _id = screen.addEventListener(ScreenEvent::GOTO, [this](platform::Event& e) {
            const auto& s = static_cast<const ScreenEvent&>(e);
            requests.push_back({s.targetScreen(), s.registerInHistory(), s.value()});
        });
    }

private:
    platform::Node* _node = nullptr;
    platform::ListenerId _id = 0;
};

// A tap delivered to a node directly, wherever it lies on the screen.
inline void tapOn(AppFixture& f, platform::Node& node) {
    platform::PointerEvent e(platform::pointer::TAP, true, 0, 0);
    node.dispatchEvent(e);
    f.idle();
}

inline std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}
