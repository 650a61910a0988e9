#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Screen.h"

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

    const platform::NodePtr& page() const { return _page; }
    const std::string& pageName() const { return _pageName; }
    const std::shared_ptr<ui::BitmapButton>& statementButton() const { return _statement; }

protected:
    void draw() override;

private:
    platform::NodePtr _page;
    std::string _pageName;
    unsigned _request = 0;
    std::shared_ptr<ui::BitmapButton> _statement;
};
