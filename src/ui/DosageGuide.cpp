/*
 * Shows one product from a fixed list on a skinned panel, with its picture, its table and a hint
 * stacked from top to bottom. The constructor takes the skin's parts, adds the labels and calls
 * showProduct, which setSelectedProduct calls again for each change. A tap on the product button
 * only raises an event; the choice comes back through setSelectedProduct. Skin parts and product
 * assets may be absent, and the layout then closes up without them.
 */
#include "ui/DosageGuide.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/BitmapSprite.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "ui/Style.h"

namespace ui {

// The order is that of the choice, not of the ids (4 comes second), so look products up by id and
// not by position.
const std::vector<DosageGuide::Product>& DosageGuide::products() {
    static const std::vector<Product> list = {
        {1, "Calmora Pimo\nZäpfchen", "Product1", "Table1"},
        {4, "Calmora Rilo\nZäpfchen", "Product4", "Table4"},
        {2, "Calmora Lumo\nSaft", "Product2", "Table2"},
        {3, "Calmora Tavi\nSaft", "Product3", "Table3"},
        {5, "Calmora Sunu\nSaft", "Product5", "Table5"},
        {6, "Calmora Nubo\nSchmelztabletten", "Product6", "Table6"},
        {7, "Calmora Orin\nWeichkapseln", "Product7", "Table7"},
    };
    return list;
}

// The pointer leads into the static list and stays valid; an unknown id gives null.
const DosageGuide::Product* DosageGuide::find(int id) {
    for (const auto& p : products())
        if (p.id == id) return &p;
    return nullptr;
}

// An id that is not in the list counts as 0: 9 offers all products and starts with 1, while 3
// fixes the panel to 3.
DosageGuide::DosageGuide(int fixedProduct) : _fixed(find(fixedProduct) ? fixedProduct : 0) {
    setName("DosageGuide");
    _selected = _fixed == 0 ? 1 : _fixed;

    auto& assets = App::assets();
    assets.skinInto(*this, "DosageGuide");
    _bg = childByName("bg");
    _arrow = childByName("arrow");
    _button = childByName("btnProduct");
    for (const auto& part : {_bg, _arrow, _button})
        if (!part) App::log("DosageGuide: skin part missing");
    // The background lies under the drawn frame and everything else.
    if (_bg) {
        // The member still holds the node while it is moved to the lowest layer.
        removeChild(_bg);
        addChildAt(_bg, 0);
        _bg->setMouseEnabled(false);
    }
    if (_arrow) {
        _arrow->setMouseEnabled(false);
        if (_fixed != 0) _arrow->setVisible(false);
    }
    if (_button) {
        _button->setButtonMode(true);
        // Raw listeners: they are on its own children, which go with it.
        _button->addEventListener(platform::pointer::TAP, [this](platform::Event&) {
            DosageGuideEvent event;
            dispatchEvent(event);
        });
    }

    _label = std::make_shared<ui::Label>(style::rowCaption(32).multiline());
    _label->setDropShadow(ui::captionShadow());
    _label->setMouseEnabled(false);
    _label->setPosition(35, 73);
    _label->setWidth(550);
    _label->setText("Produkt");
    addChild(_label);

    _hint = std::make_shared<ui::Label>(style::body(24).color(style::BLACK).multiline().bold());
    _hint->setMouseEnabled(false);
    _hint->setText(HINT);
    addChild(_hint);

    // Comes last because it needs both labels, one of them already a child.
    showProduct();
}

// An id outside the list shows the caption "Produkt" with no picture or table.
void DosageGuide::setSelectedProduct(int id) {
    _selected = id;
    showProduct();
}

std::vector<std::pair<std::string, int>> DosageGuide::getProducts() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& p : products()) {
        if (_fixed != 0 && p.id != _fixed) continue;
        std::string name = p.name;
        // "Calmora Lumo\nSaft" becomes "Calmora Lumo Saft".
        if (auto at = name.find('\n'); at != std::string::npos) name[at] = ' ';
        out.emplace_back(std::move(name), p.id);
    }
    return out;
}

void DosageGuide::showProduct() {
    const Product* product = find(_selected);
    auto& assets = App::assets();
    _label->setText(product ? product->name : "Produkt");

    if (_picture) removeChild(_picture);
    if (_table) removeChild(_table);
    _picture = nullptr;
    _table = nullptr;

    // Picture and table go below the labels, above the frame.
    const int layer = childIndex(_label.get());
    double tableTop = PICTURE_TOP;
    if (product && assets.has(product->picture)) {
        auto picture = std::make_shared<ui::BitmapSprite>(assets.bitmap(product->picture));
        picture->setName(product->picture);
        picture->setMouseEnabled(false);
        picture->setPosition((width() - picture->width()) / 2, PICTURE_TOP);
        addChildAt(picture, layer);
        _picture = picture;
        // A picture 300 high puts the table at 220 + 300 + 20 = 540; without a picture it starts
        // at 220.
        tableTop = picture->y() + picture->height() + GAP;
    }
    if (product && assets.has(product->table)) {
        _table = assets.skin(product->table);
        _table->setName(product->table);
        _table->setMouseEnabled(false);
        _table->setMouseChildren(false);
        _table->setPosition(TABLE_X, tableTop);
        // Asked again, since inserting the picture moved the label up by one.
        addChildAt(_table, childIndex(_label.get()));
    }
    const double bottom = _table ? _table->y() + _table->height() : tableTop;
    // The background is stretched to the content's end, wherever its own top lies.
    if (_bg) _bg->setHeight(bottom - _bg->y());

    _hint->setWidth(550);
    _hint->setPosition(20, (_bg ? _bg->y() + _bg->height() : bottom) + GAP);
}

}  // namespace ui
