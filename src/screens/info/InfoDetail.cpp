/*
 * The value names a page, which the slot loads; when it arrives, its mail button gets a tap
 * listener that opens the address chosen by the page's name.
 */
#include "screens/info/InfoDetail.h"

#include "app/App.h"
#include "app/Settings.h"
#include "platform/PageEngine.h"
#include "platform/Stage.h"
#include "platform/services/Services.h"
#include "ui/Style.h"

InfoDetail::InfoDetail() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Info", true);
    haveBottomNavigation = true;
    scrollable = true;
}

std::string InfoDetail::mailLink(const std::string& pageName) {
    if (pageName == CONTACT_PAGE) return std::string("mailto:") + settings::CONTACT_ADDRESS;
    if (pageName == IMPRINT_PAGE) return std::string("mailto:") + settings::IMPRINT_ADDRESS;
    return {};
}

void InfoDetail::setValue(const std::optional<std::string>& value) {
    // A step back or a tab passes no value: the page shown stays.
    if (!value) return;
    _slot.request(*value, [this](const platform::NodePtr& page) {
        if (page) pageLoaded(page);
    });
}

void InfoDetail::pageLoaded(const platform::NodePtr& page) {
    const std::string link = mailLink(_slot.name());
    // A name other than the two constants gives an empty link, and that page's button gets no
    // listener here.
    if (link.empty()) return;
    // The link is captured by value, since the local string is gone by the time of a tap.
    if (auto button = page->findByName("btnEmail1"))
        button->addEventListener(platform::pointer::TAP, [link](platform::Event&) { App::services().urls->open(link); });
}

double InfoDetail::getScreenHeight() const { return _slot.height(); }
