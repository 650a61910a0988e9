/*
 * Lays out a scrolling column in which the dosage guide holds the selected product id. The guide's
 * selection event opens a choice sheet; the picked id goes back into the guide and the column is
 * laid out again. The statement button and the dose row read that id when tapped, so they follow
 * the latest choice.
 */
#include "screens/products/ProductsDosage.h"

#include <charconv>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "screens/base/ChoiceSheet.h"
#include "ui/BitmapButton.h"
#include "ui/BitmapSprite.h"
#include "ui/DosageGuide.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {
constexpr const char* PRODUCT_SHEET_TITLE = "Produkt auswählen";
}

ProductsDosage::ProductsDosage() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Calmora Dosierungen", true);
    haveBottomNavigation = true;
    scrollable = true;

    auto& assets = App::assets();
    _butterfly = ui::butterfly();
    addChild(_butterfly);

    _headline = std::make_shared<ui::Label>(style::screenHeadline().color(style::BRAND_RED));
    _headline->setMouseEnabled(false);
    _headline->setText(HEADLINE);
    addChild(_headline);

    _intro = std::make_shared<ui::Label>(style::intro());
    _intro->setMouseEnabled(false);
    _intro->setText(INTRO);
    addChild(_intro);

    _guide = std::make_shared<ui::DosageGuide>(0);
    // Raw listeners: they are on its own children, which go with it.
    _guide->addEventListener(ui::DosageGuideEvent::SELECT_PRODUCT, [this](platform::Event&) { chooseProduct(); });
    addChild(_guide);

    _statement = std::make_shared<ui::BitmapButton>(assets.bitmap("ButtonProductsStatement"));
    _statement->setName("ButtonProductsStatement");
    // Not on the history: the step back from the statement skips the guide.
    _statement->addEventListener(platform::pointer::TAP, [this](platform::Event&) {
        navigate("statement", false, statementPage(_guide->selectedProduct()));
    });
    addChild(_statement);

    _dose = std::make_shared<ui::ListItem>("Dosierhilfe", "dose", assets.bitmap("ListIconMedicine"),
                                           assets.bitmap("ListIconArrow"));
    _dose->setType(ui::ListItem::SINGLE);
    _dose->setName("btnDose");
    _dose->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event&) {
        navigate("dose", true, "product:" + std::to_string(_guide->selectedProduct()));
    });
    addChild(_dose);
}

// Ids 1 to 7 have a page of their own: 3 gives "pageStatementProduct3", while 0 or 8 falls back to
// the general page.
std::string ProductsDosage::statementPage(int productId) {
    if (productId >= 1 && productId <= 7) return "pageStatementProduct" + std::to_string(productId);
    return "pageStatement";
}

void ProductsDosage::draw() {
    Screen::draw();
    const double w = viewWidth();
    ui::placeButterfly(*_butterfly, w);
    // Each y below builds on the element above, so the order of these calls matters. A label gets
    // its width before textHeight() is read, so that the height belongs to that width.
    _headline->setWidth(w - 40);
    _headline->setPosition(40, 60);
    _intro->setWidth(w - 60);
    _intro->setPosition(40, _headline->y() + _headline->textHeight() + 20);
    _guide->setPosition(20, _intro->y() + _intro->textHeight() + 20);
    _statement->setPosition((w - _statement->width()) / 2, _guide->y() + _guide->height() + 20);
    _dose->setPosition((w - _dose->width()) / 2, _statement->y() + _statement->height() + 20);
}

// Reads the position of the dose row, which draw() sets last, so the result is current only after
// a layout.
double ProductsDosage::getScreenHeight() const { return _dose->y() + _dose->height() + 20; }

void ProductsDosage::chooseProduct() {
    if (!screenManager) return;
    std::vector<choice_sheet::Entry> entries;
    for (const auto& [name, id] : _guide->getProducts()) entries.emplace_back(name, std::to_string(id));
    choice_sheet::open(
        *screenManager, entries,
        [this](const std::string& value) {
            int id = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), id);
            // from_chars stops at the first character that can't belong to the number: "3x" gives
            // 3 with end before the x and is rejected. An empty or overflowing value sets error.
            // In these cases the guide keeps its product.
            if (error != std::errc() || end != value.data() + value.size()) return;
            _guide->setSelectedProduct(id);
            // The button and the row stand below the guide, whose height may differ for the new
            // product.
            draw();
        },
        std::to_string(_guide->selectedProduct()), PRODUCT_SHEET_TITLE);
}
