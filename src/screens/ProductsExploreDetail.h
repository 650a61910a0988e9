#pragma once
#include "Screen.h"

// Screen "products-explore-detail".
class ProductsExploreDetail : public Screen {
public:
    static constexpr const char* NAME = "products-explore-detail";
    ProductsExploreDetail();
};
