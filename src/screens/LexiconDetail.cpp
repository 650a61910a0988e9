/*
 * Shows one page of the health guide and, on request, an enlarged picture of the faces above it. A
 * navigation value leads to showPage, which removes the old page and loads the new one; pageLoaded
 * adds it and connects its events. A value of null keeps the page as it is.
 */
#include "screens/LexiconDetail.h"

#include "App.h"
#include "ScreenManager.h"
#include "platform/Assets.h"
#include "platform/PageEngine.h"
#include "platform/Stage.h"
#include "ui/BitmapSprite.h"

LexiconDetail::LexiconDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void LexiconDetail::setValue(const std::optional<std::string>& value) {
    if (value) showPage(*value);
}

double LexiconDetail::getScreenHeight() const { return _page ? _page->height() : 0; }

void LexiconDetail::showPage(const std::string& name) {
    if (_page) removeChild(_page);
    _page.reset();
    _pageName = name;
    const auto request = ++_request;
    App::pages().load(name, [this, request](platform::NodePtr page) {
        // Only the newest request may deliver, or a slow earlier load would add a second page.
        if (request == _request) pageLoaded(std::move(page));
    });
}

void LexiconDetail::pageLoaded(platform::NodePtr page) {
    if (!page) {
        App::log("File not found!");
        return;
    }
    _page = page;
    _page->setPosition(0, 0);
    // Connected on every page, while the direct tap below is only for the pain page.
    _page->addEventListener(SHOW_BIG_FACES, [this](platform::Event&) { showBigFaces(); });
    if (_pageName == "pageLexiconPain") {
        if (auto faces = _page->findByName(FACES_SMALL))
            faces->addEventListener(platform::pointer::TAP, [this](platform::Event&) { showBigFaces(); });
    }
    addChild(_page);
    // The page's height is known only now, so a screen that already has its size is drawn again.
    if (sized()) draw();
}

void LexiconDetail::showBigFaces() {
    // The small faces raise the page's event as well: one tap, one overlay.
    const auto& overlay = screenManager->overlay();
    if (overlay->visible() && overlay->parent()) return;
    auto faces = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("LexiconBigFaces"));
    // Keeps the picture from taking the taps itself.
    faces->setMouseEnabled(false);
    screenManager->showOverlay(faces);
}
