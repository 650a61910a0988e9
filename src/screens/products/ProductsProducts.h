#pragma once
#include <memory>
#include <vector>

#include "screens/base/Screen.h"

namespace ui {
class ListItem;
class BitmapButton;
class BitmapSprite;
class Label;
}  // namespace ui

// The product range: one row per product under its audience heading.
class ProductsProducts : public Screen {
public:
    static constexpr const char* NAME = "products-products";
    static constexpr const char* HEADLINE = "Effektiv gegen Fieber\nund Schmerzen";

    struct Product {
        int id;
        const char* heading;  // null: under the heading of the product before
        const char* caption;
        const char* icon;
        const char* page;
    };
    static const std::vector<Product>& products();

    ProductsProducts();
    double getScreenHeight() const override;

    const std::shared_ptr<ui::Label>& headline() const { return _headline; }
    const std::vector<std::shared_ptr<ui::Label>>& headings() const { return _headings; }
    const std::vector<std::shared_ptr<ui::ListItem>>& rows() const { return _rows; }
    const std::shared_ptr<ui::BitmapButton>& statementButton() const { return _statement; }

protected:
    void draw() override;

private:
    std::shared_ptr<ui::Label> _headline;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
    std::vector<std::shared_ptr<ui::Label>> _headings;  // by product; null where shared
    std::vector<std::shared_ptr<ui::ListItem>> _rows;
    std::shared_ptr<ui::BitmapButton> _statement;
};
