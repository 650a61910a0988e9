/*
 * Leaves all but name and constructor to Screen.
 */
#pragma once
#include "Screen.h"

// Screen "products-dosage".
class ProductsDosage : public Screen {
public:
    static constexpr const char* NAME = "products-dosage";
    ProductsDosage();
};
