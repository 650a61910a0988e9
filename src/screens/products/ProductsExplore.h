#pragma once
#include <memory>

#include "screens/base/Screen.h"

namespace ui {
class List;
}  // namespace ui

// The brand introduction: its page on top, the list of further pages below.
class ProductsExplore : public Screen {
public:
    static constexpr const char* NAME = "products-explore";
    static constexpr const char* PAGE = "pageProductsExplore";

    ProductsExplore();
    double getScreenHeight() const override;

    const std::shared_ptr<ui::List>& list() const { return _list; }
    const platform::NodePtr& page() const { return _page; }

protected:
    void draw() override;

private:
    std::shared_ptr<ui::List> _list;
    platform::NodePtr _page;
    platform::Scope _pageLoad;  // ends with the screen: a page arriving later is dropped
};
