/*
 * Keeps one loaded page in a screen, replacing it on each request.
 */
#include "screens/PageSlot.h"

#include "App.h"
#include "Screen.h"
#include "platform/PageEngine.h"

void PageSlot::request(const std::string& name, Arrived arrived) {
    if (_page) _screen.removeChild(_page);
    _page = nullptr;
    _name = name;
    const std::uint64_t request = ++_request;
    App::pages().load(name, [this, request, arrived = std::move(arrived)](platform::NodePtr page) {
        if (request != _request) return;
        if (page) {
            page->setPosition(0, 0);
            _page = page;
            // Index 0 puts the page behind the screen's other children.
            _screen.addChildAt(_page, 0);
        }
        // Also called with null after a failed load, but not for an overtaken request.
        if (arrived) arrived(_page);
    });
}
