#include "screens/Statement.h"

#include "App.h"
#include "platform/PageEngine.h"

Statement::Statement() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Pflichtangaben", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void Statement::setValue(const std::optional<std::string>& value) {
    // A step back or a tab passes no value: the page shown stays.
    if (!value) return;
    if (_page) removeChild(_page);
    _page = nullptr;
    _pageName = *value;
    const unsigned request = ++_request;
    App::pages().load(_pageName, [this, request](platform::NodePtr page) {
        if (request != _request || !page) return;
        _page = std::move(page);
        _page->setPosition(0, 0);
        addChild(_page);
    });
}

double Statement::getScreenHeight() const { return _page ? _page->height() : 0; }
