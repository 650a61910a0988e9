#pragma once
#include <QJsonObject>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Access.h"

class Host;

// The page's hidden layer of elements over the canvas (web/access.js), one
// per item of the stage's accessible description, for the browser's screen
// reader. Off until the page says assistive technology may be there (the
// layer's entry element took the focus); from then on each frame's
// description is compared with the last one and only what changed is sent.
namespace web {

class AccessLayer {
public:
    // `pixelRatio`: stage pixels per CSS pixel; `changed`: the stage needs a frame.
    AccessLayer(Host& host, std::function<double()> pixelRatio, std::function<void()> changed);
    bool on() const { return _on; }
    void turnOn();
    // After a frame: what changed since the last one goes to the page.
    void update();
    // An element was pressed, or a slider stepped (+1: the next row).
    void press(std::uint64_t id);
    void step(std::uint64_t id, int step);
    // The page's focus moved onto an element: the app's focus (and its ring) follows.
    void focus(std::uint64_t id);
    double spent() const { return _spent; }  // milliseconds in update() so far

private:
    bool stale() const;
    void send();
    platform::access::Tree describe() const;
    void onNode(std::uint64_t id, const std::function<void(platform::Node&)>& work);

    Host& _host;
    std::function<double()> _pixelRatio;
    std::function<void()> _changed;
    bool _on = false;
    bool _read = false;
    std::uint64_t _revision = 0, _keyFocus = 0, _editing = 0, _start = 0, _focused = 0;
    double _ratio = 0;
    double _spent = 0;
    std::unordered_map<std::uint64_t, QJsonObject> _sent;                  // each element as the page has it
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> _order;  // each element's children; 0: the top
};

// The page's calls (web/access.js) go to this layer from now on.
void connectAccess(AccessLayer* layer);

}  // namespace web
