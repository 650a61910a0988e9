/*
 * Shows the info page named by the navigation value and makes its mail button work. Each new value
 * removes the old page and starts a load; pageLoaded then adds the result. The link is chosen by
 * page name, so _pageName must be set before the load answers.
 */
#include "screens/InfoDetail.h"

#include "App.h"
#include "Settings.h"
#include "platform/PageEngine.h"
#include "platform/Stage.h"
#include "platform/services/Services.h"

InfoDetail::InfoDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Info", true);
    haveBottomNavigation = true;
    scrollable = true;
}

// Returns empty text for every page but contact and imprint, and pageLoaded then adds no listener.
std::string InfoDetail::mailLink(const std::string& pageName) {
    if (pageName == CONTACT_PAGE) return std::string("mailto:") + settings::CONTACT_ADDRESS;
    if (pageName == IMPRINT_PAGE) return std::string("mailto:") + settings::IMPRINT_ADDRESS;
    return {};
}

void InfoDetail::setValue(const std::optional<std::string>& value) {
    // A step back or a tab passes no value: the page shown stays.
    if (!value) return;
    if (_page) removeChild(_page);
    _page = nullptr;
    _pageName = *value;
    const unsigned request = ++_request;
    App::pages().load(_pageName, [this, request](platform::NodePtr page) {
        // Drops a failed load as well as one overtaken by a newer request.
        if (request == _request && page) pageLoaded(std::move(page));
    });
}

void InfoDetail::pageLoaded(platform::NodePtr page) {
    _page = std::move(page);
    _page->setPosition(0, 0);
    addChild(_page);
    const std::string link = mailLink(_pageName);
    if (link.empty()) return;
    // A page without this button is still shown.
    if (auto button = _page->findByName("btnEmail1"))
        button->addEventListener(platform::pointer::TAP, [link](platform::Event&) { App::services().urls->open(link); });
}

double InfoDetail::getScreenHeight() const { return _page ? _page->height() : 0; }
