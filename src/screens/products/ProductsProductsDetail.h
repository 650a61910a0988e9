/*
 * Declares a screen whose setValue() requests a named page through the slot and whose draw() then
 * puts the statement button under it, so the button's position and the scroll height both follow
 * the height of the page.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "screens/base/Screen.h"
#include "screens/base/PageSlot.h"

namespace ui {
class BitmapButton;
}

// A product sheet: the page named by the value, the statement button below it.
class ProductsProductsDetail : public Screen {
public:
    static constexpr const char* NAME = "products-products-detail";

    ProductsProductsDetail();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    const platform::NodePtr& page() const { return _slot.page(); }
    const std::string& pageName() const { return _slot.name(); }
    const std::shared_ptr<ui::BitmapButton>& statementButton() const { return _statement; }

protected:
    void draw() override;

private:
    std::shared_ptr<ui::BitmapButton> _statement;
    PageSlot _slot{*this};
};
