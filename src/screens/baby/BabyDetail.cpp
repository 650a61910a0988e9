#include "screens/baby/BabyDetail.h"

#include "app/App.h"
#include "platform/PageEngine.h"
#include "ui/Style.h"

BabyDetail::BabyDetail() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Meilensteine", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void BabyDetail::setValue(const std::optional<std::string>& value) {
    if (!value) return;  // a step back keeps the page shown
    _slot.request(*value, [](const platform::NodePtr& page) {
        if (!page) App::log("File not found!");
    });
}

double BabyDetail::getScreenHeight() const { return _slot.height(); }
