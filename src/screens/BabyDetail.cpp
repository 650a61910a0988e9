/*
 * Swaps in the content page that the navigation value names: the old page goes at once, the new
 * one is added when its load answers, and a failed load leaves the screen without a page.
 */
#include "screens/BabyDetail.h"

#include "App.h"
#include "platform/PageEngine.h"

BabyDetail::BabyDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Meilensteine", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void BabyDetail::setValue(const std::optional<std::string>& value) {
    if (!value) return;  // a step back keeps the page shown
    if (_page) {
        removeChild(_page);
        _page.reset();
    }
    _pageName = *value;
    const std::uint64_t request = ++_request;
    App::pages().load(_pageName, [this, request](platform::NodePtr page) {
        // A newer setValue has raised the counter, so this late answer is dropped.
        if (request != _request) return;
        if (!page) {
            App::log("File not found!");
            return;
        }
        _page = page;
        _page->setPosition(0, 0);
        addChild(_page);
    });
}

double BabyDetail::getScreenHeight() const { return _page ? _page->height() : 0; }
