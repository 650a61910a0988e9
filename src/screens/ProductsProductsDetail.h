#pragma once
#include "Screen.h"

// Screen "products-products-detail".
class ProductsProductsDetail : public Screen {
public:
    static constexpr const char* NAME = "products-products-detail";
    ProductsProductsDetail();
};
