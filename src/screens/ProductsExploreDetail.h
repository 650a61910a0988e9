#pragma once
#include <optional>
#include <string>

#include "Screen.h"

// One page of the brand introduction; the value names the page.
class ProductsExploreDetail : public Screen {
public:
    static constexpr const char* NAME = "products-explore-detail";

    ProductsExploreDetail();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    const platform::NodePtr& page() const { return _page; }
    const std::string& pageName() const { return _pageName; }

private:
    platform::NodePtr _page;
    std::string _pageName;
    unsigned _request = 0;
};
