#pragma once
#include <optional>
#include <string>

#include "screens/base/Screen.h"
#include "screens/base/PageSlot.h"

// One page of the brand introduction; the value names the page.
class ProductsExploreDetail : public Screen {
public:
    static constexpr const char* NAME = "products-explore-detail";

    ProductsExploreDetail();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    const platform::NodePtr& page() const { return _slot.page(); }
    const std::string& pageName() const { return _slot.name(); }

private:
    PageSlot _slot{*this};
};
