#include "screens/baby/BabyInfo.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

const std::vector<BabyInfo::Stage>& BabyInfo::stages() {
    static const std::vector<Stage> rows{
        {"1. Monat", "pageMilestone1"},           {"2. Monat", "pageMilestone2"},
        {"3. Monat", "pageMilestone3"},           {"4. und 5. Monat", "pageMilestone4"},
        {"6. Monat", "pageMilestone5"},           {"7. und 8. Monat", "pageMilestone6"},
        {"9. und 10. Monat", "pageMilestone7"},   {"11. und 12. Monat", "pageMilestone8"},
        {"Ab 24 Monaten", "pageMilestone9"},       {"Ab 3 Jahren", "pageMilestone10"},
        {"Ab 4 Jahren", "pageMilestone11"},        {"Ab 5 Jahren", "pageMilestone12"},
    };
    return rows;
}

BabyInfo::BabyInfo() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Meilensteine", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    _headline = std::make_shared<ui::Label>(style::screenHeadline().color(style::BRAND_RED));
    _headline->setText(HEADLINE);
    _intro = std::make_shared<ui::Label>(style::body(26).color(style::BLACK).multiline());
    _intro->setText(INTRO);
    _butterfly = ui::butterfly();
    _list = std::make_shared<ui::List>();
    for (const auto& [caption, page] : stages())
        _list->addItem(std::make_shared<ui::ListItem>(caption, page, nullptr, assets.bitmap("ListIconArrow")));
    for (const auto& n : std::initializer_list<platform::NodePtr>{_butterfly, _headline, _intro, _list}) addChild(n);

    // Raw listeners: they are on its own children, which go with it.
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& page = static_cast<const ui::ListEvent&>(e).value();
        if (page && !page->empty()) navigate("baby-detail", true, *page);
    });
}

void BabyInfo::draw() {
    Screen::draw();
    const double w = viewWidth();
    ui::placeButterfly(*_butterfly, w);
    _headline->setPosition(40, 60);
    _headline->setWidth(w - 40);
    ui::keepClear(*_butterfly, *_headline);
    _intro->setPosition(40, _headline->y() + _headline->height() + 20);
    _intro->setWidth(w - 60);
    _list->setPosition((w - _list->width()) / 2, _intro->y() + _intro->height() + 20);
}

double BabyInfo::getScreenHeight() const { return _list->y() + _list->height() + 20; }
