#pragma once
#include "Screen.h"

// Screen "products-products".
class ProductsProducts : public Screen {
public:
    static constexpr const char* NAME = "products-products";
    ProductsProducts();
};
