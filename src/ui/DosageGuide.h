#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"

namespace ui {
class Label;
class BitmapSprite;

// Raised (bubbling) when the product name of a dosage panel is tapped: the
// owner answers with a product choice.
class DosageGuideEvent : public platform::Event {
public:
    static constexpr const char* SELECT_PRODUCT = "select_product";
    explicit DosageGuideEvent(std::string type = SELECT_PRODUCT) : Event(std::move(type), true) {}
};

// The dosage panel: one Calmora product at a time with its picture, its
// dosage table and the hint on risks and side effects. Built on the skin
// "DosageGuide" (parts btnProduct, arrow, bg).
class DosageGuide : public platform::Node {
public:
    struct Product {
        int id;
        const char* name;  // as the panel shows it, two lines
        const char* picture;
        const char* table;
    };
    // In the order of the product choice.
    static const std::vector<Product>& products();
    static constexpr const char* HINT =
        "Zu Risiken und Nebenwirkungen lesen Sie die Packungsbeilage und fragen Sie Ihre Ärztin, Ihren Arzt oder in Ihrer Apotheke.";
    static constexpr double PICTURE_TOP = 220;
    static constexpr double TABLE_X = 17;
    static constexpr double GAP = 20;

    // 0 offers all seven products, 1 to 7 fixes the panel to that one.
    explicit DosageGuide(int fixedProduct = 0);

    int fixedProduct() const { return _fixed; }
    int selectedProduct() const { return _selected; }
    void setSelectedProduct(int id);
    // (name on one line, id) for the choice.
    std::vector<std::pair<std::string, int>> getProducts() const;

    const std::shared_ptr<ui::Label>& productLabel() const { return _label; }
    const std::shared_ptr<ui::Label>& hintLabel() const { return _hint; }
    const platform::NodePtr& picture() const { return _picture; }
    const platform::NodePtr& table() const { return _table; }
    const platform::NodePtr& background() const { return _bg; }
    const platform::NodePtr& arrow() const { return _arrow; }
    const platform::NodePtr& productButton() const { return _button; }

    const char* className() const override { return "DosageGuide"; }

private:
    static const Product* find(int id);
    void showProduct();

    int _fixed;
    int _selected;
    platform::NodePtr _bg, _arrow, _button, _picture, _table;
    std::shared_ptr<ui::Label> _label, _hint;
};

}  // namespace ui
