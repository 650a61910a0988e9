/*
 * Builds a card of fixed width whose height follows from its texts. The constructor creates labels
 * and call rows, stacks them with a running y, and draws the frame once the total is known. The
 * rows are given tel: URLs, and a selection event that reaches the card has its value opened by
 * the URL service.
 */
#include "ui/DoctorCard.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/services/Services.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"

namespace ui {

namespace {
constexpr double PAD = 24;
constexpr double GAP = 16;
}  // namespace

DoctorCard::DoctorCard() {
    setName("doctorCard");
    auto& assets = App::assets();
    _title = std::make_shared<ui::Label>(style::headline(40).color(style::BRAND_RED));
    _title->setText(TITLE);
    _text = std::make_shared<ui::Label>(style::body(22).color(style::TEXT_BLUE).multiline());
    // The wrapping width has to be set before the text's height is read below: 600 - 2 * 24 = 552.
    _text->setWidth(WIDTH - 2 * PAD);
    _text->setText(TEXT);
    _note = std::make_shared<ui::Label>(style::body(20).color(style::TEXT_BLUE).multiline());
    _note->setWidth(WIDTH - 2 * PAD);
    _note->setText(NOTE);
    _emergency = std::make_shared<ListItem>("112 anrufen", EMERGENCY, assets.bitmap("ListIconFeverAlert"),
                                            assets.bitmap("ListIconArrow"));
    _onCall = std::make_shared<ListItem>("116 117 anrufen", ON_CALL, assets.bitmap("ListIconDoctor"),
                                         assets.bitmap("ListIconArrow"));
    for (const auto& row : {_emergency, _onCall}) row->setType(ListItem::SINGLE);
    _onCall->setName("btnCall116117");
    _emergency->setName("btnCall112");
    for (const auto& label : {_title, _text, _note}) label->setMouseEnabled(false);
    for (const platform::NodePtr& n : std::initializer_list<platform::NodePtr>{_title, _text, _emergency, _onCall, _note})
        addChild(n);

    double y = PAD;
    _title->setPosition(PAD, y);
    y += _title->height() + GAP;
    _text->setPosition(PAD, y);
    y += _text->textHeight() + GAP;
    // The rows are as wide as the card, within its white frame; the emergency number first.
    const double rowScale = (WIDTH - 2 * PAD) / _emergency->width();
    for (const auto& row : {_emergency, _onCall}) {
        // Scaled before its height is read, so that y advances by the height as shown.
        row->setScale(rowScale);
        row->setPosition(PAD, y);
        y += row->height() + GAP;
    }
    _note->setPosition(PAD, y);
    // The last step adds PAD instead of GAP, which leaves the same margin below as above.
    y += _note->textHeight() + PAD;
    _height = y;

    auto& g = graphics();
    g.fillRoundRect({0, 0, WIDTH, _height}, 24, platform::Fill::solid(style::BRAND_RED));
    // Inset by 4 on each side with the radius reduced by 4, leaving an even red border.
    g.fillRoundRect({4, 4, WIDTH - 8, _height - 8}, 20, platform::Fill::solid(style::WHITE));

    addEventListener(ListEvent::ITEM_SELECTED, [](platform::Event& e) {
        const auto& value = static_cast<const ListEvent&>(e).value();
        // An event without a value is left to travel on; one with a value stops here.
        if (!value) return;
        e.stopPropagation();
        App::services().urls->open(*value);
    });
}

}  // namespace ui
