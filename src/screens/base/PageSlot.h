#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Node.h"
#include "platform/Scope.h"

class Screen;

// The content page a screen shows at the top of its content. Asking for
// another page removes the one shown at once; a page that arrives after a
// newer request is dropped.
class PageSlot {
public:
    // Runs for the latest request only, once its page is shown; null for a
    // page that does not exist.
    using Arrived = std::function<void(const platform::NodePtr& page)>;

    explicit PageSlot(Screen& screen) : _screen(screen) {}

    void request(const std::string& name, Arrived arrived = {});
    const platform::NodePtr& page() const { return _page; }
    const std::string& name() const { return _name; }
    double height() const { return _page ? _page->height() : 0; }

private:
    Screen& _screen;
    platform::NodePtr _page;
    std::string _name;
    platform::Scope _requests;
};
