/*
 * Hands a page name to the slot and, when the page arrives, connects its requests for the faces
 * picture. Both the page's own event and the tap lead to showBigFaces, which uses the screen
 * manager's overlay.
 */
#include "screens/lexicon/LexiconDetail.h"

#include "app/App.h"
#include "screens/base/ScreenManager.h"
#include "platform/Assets.h"
#include "platform/PageEngine.h"
#include "platform/Stage.h"
#include "ui/BitmapSprite.h"
#include "ui/Style.h"

LexiconDetail::LexiconDetail() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void LexiconDetail::setValue(const std::optional<std::string>& value) {
    if (value) showPage(*value);
}

double LexiconDetail::getScreenHeight() const { return _slot.height(); }

void LexiconDetail::showPage(const std::string& name) {
    _slot.request(name, [this](const platform::NodePtr& page) { pageLoaded(page); });
}

void LexiconDetail::pageLoaded(const platform::NodePtr& page) {
    // Null means that no page came: nothing is connected and no draw follows.
    if (!page) {
        App::log("File not found!");
        return;
    }
    // Raw listeners: the page is its own child (through the slot) and goes with it.
    page->addEventListener(SHOW_BIG_FACES, [this](platform::Event&) { showBigFaces(); });
    if (_slot.name() == "pageLexiconPain") {
        if (auto faces = page->findByName(FACES_SMALL))
            faces->addEventListener(platform::pointer::TAP, [this](platform::Event&) { showBigFaces(); });
    }
    // A page can arrive before the screen has its size; drawing is then skipped here.
    if (sized()) draw();
}

void LexiconDetail::showBigFaces() {
    // The small faces raise the page's event as well: one tap, one overlay.
    const auto& overlay = screenManager->overlay();
    // The overlay counts as open when it is both visible and attached to a parent.
    if (overlay->visible() && overlay->parent()) return;
    auto faces = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("LexiconBigFaces"));
    faces->setMouseEnabled(false);
    screenManager->showOverlay(faces);
}
