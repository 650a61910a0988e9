#include "screens/base/PageSlot.h"

#include "app/App.h"
#include "screens/base/Screen.h"
#include "platform/PageEngine.h"

void PageSlot::request(const std::string& name, Arrived arrived) {
    if (_page) _screen.removeChild(_page);
    _page = nullptr;
    _name = name;
    _requests.invalidate();
    // Dropped when a newer page is asked for. A step back shows the page asked
    // for before, so it still arrives while the screen is hidden.
    App::pages().load(name, _requests.bind([this, arrived = std::move(arrived)](platform::NodePtr page) {
        if (page) {
            page->setPosition(0, 0);
            _page = page;
            _screen.addChildAt(_page, 0);
        }
        if (arrived) arrived(_page);
    }));
}
