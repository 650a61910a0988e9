/*
 * Turns a fixed product table into a column of tappable rows, most with an audience heading above,
 * and ends it with the statement button. The constructor creates one row per table entry and keeps
 * rows and headings in two vectors with matching indexes; draw() walks both to stack them.
 * Selecting a row carries the entry's page name to the detail screen.
 */
#include "screens/products/ProductsProducts.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/BitmapButton.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {
constexpr double ROW_FONT_SIZE = 30;
constexpr double ROW_LETTER_SPACING = -1.6;
constexpr double ROW_LINE_SPACING = -2;
}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is the order of the rows on the screen.
const std::vector<ProductsProducts::Product>& ProductsProducts::products() {
    static const std::vector<Product> list = {
        {1, "Für Kinder ab 3 Monaten (≥ 6 kg)", " Calmora Pimo Zäpfchen", "ProductsIconProduct1", "pageProductsProduct1"},
        {2, "Für Kinder ab 6 Monaten (≥ 5 kg)", " Calmora Lumo Saft", "ProductsIconProduct2", "pageProductsProduct2"},
        {3, "Für Kinder ab 6 Monaten (≥ 8 kg)", " Calmora Tavi Saft", "ProductsIconProduct3", "pageProductsProduct3"},
        {4, "Für Kinder ab 2 Jahren (≥ 12,5 kg)", " Calmora Rilo Zäpfchen", "ProductsIconProduct4", "pageProductsProduct4"},
        {5, "Für Kinder ab 6 Jahren (≥ 20 kg)", " Calmora Sunu Saft", "ProductsIconProduct5",
         "pageProductsProduct5"},
        {6, "Für Jugendliche", " Calmora Nubo Schmelztabletten", "ProductsIconProduct6", "pageProductsProduct6"},
        {7, nullptr, " Calmora Orin Weichkapseln", "ProductsIconProduct7", "pageProductsProduct7"},
    };
    return list;
}

ProductsProducts::ProductsProducts() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Calmora Produkte", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    _butterfly = ui::butterfly();
    addChild(_butterfly);

    _headline = std::make_shared<ui::Label>(style::headline(48).color(style::BRAND_RED).multiline());
    _headline->setMouseEnabled(false);
    _headline->setText(HEADLINE);
    addChild(_headline);

    for (const auto& p : products()) {
        std::shared_ptr<ui::Label> heading;
        // A null heading creates no label: product 7 has none and so stands with product 6 under
        // "Für Jugendliche".
        if (p.heading) {
            heading = std::make_shared<ui::Label>(style::headline(32).color(style::TEXT_BLUE));
            heading->setMouseEnabled(false);
            heading->setText(p.heading);
            addChild(heading);
        }
        // Pushed even when null, so that _headings[i] belongs to _rows[i]; draw() uses one index
        // for both.
        _headings.push_back(heading);
        // The name's leading blank would indent only the first of two lines: the
        // caption's place beside the icon already leaves that room.
        const std::string caption = p.caption[0] == ' ' ? p.caption + 1 : p.caption;
        auto row =
            std::make_shared<ui::ListItem>(caption, p.page, assets.bitmap(p.icon), assets.bitmap("ListIconArrow"),
                                           ROW_LETTER_SPACING, ROW_LINE_SPACING, ROW_FONT_SIZE);
        row->setName(std::string("product") + std::to_string(p.id));
        row->setType(ui::ListItem::SINGLE);
        _rows.push_back(row);
        addChild(row);
    }
    // Raw listeners: they are on its own children, which go with it.
    content()->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) navigate("products-products-detail", true, *v);
    });

    _statement = std::make_shared<ui::BitmapButton>(assets.bitmap("ButtonProductsStatement"));
    _statement->setName("ButtonProductsStatement");
    _statement->addEventListener(platform::pointer::TAP,
                                 [this](platform::Event&) { navigate("statement", true, "pageStatement"); });
    addChild(_statement);
}

void ProductsProducts::draw() {
    Screen::draw();
    const double w = viewWidth();
    ui::placeButterfly(*_butterfly, w);
    // The label starts at x 40 and leaves 20 free on the right: in a view 640 wide it is 580 wide.
    _headline->setWidth(w - 40 - 20);
    _headline->setPosition(40, 60);
    double bottom = _headline->y() + _headline->textHeight();
    // bottom is the lower edge of what has been placed so far. If the headline ends at 160 and a
    // heading is 40 high, the heading goes to 180 and its row to 230; with a row height of 100,
    // the next heading starts at 350. An entry without a heading puts its row 10 below the row
    // before.
    for (size_t i = 0; i < _rows.size(); ++i) {
        const auto& row = _rows[i];
        if (const auto& heading = _headings[i]) {
            heading->setPosition(40, bottom + 20);
            bottom = heading->y() + heading->height();
        }
        row->setPosition((w - row->width()) / 2, bottom + 10);
        bottom = row->y() + row->height();
    }
    _statement->setPosition((w - _statement->width()) / 2, bottom + 20);
}

// Measured from the button, which draw() places last, plus a margin of 20 below it.
double ProductsProducts::getScreenHeight() const { return _statement->y() + _statement->height() + 20; }
