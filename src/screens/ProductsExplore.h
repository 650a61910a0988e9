/*
 * Takes everything from Screen except its name and constructor.
 */
#pragma once
#include "Screen.h"

// Screen "products-explore".
class ProductsExplore : public Screen {
public:
    static constexpr const char* NAME = "products-explore";
    ProductsExplore();
};
