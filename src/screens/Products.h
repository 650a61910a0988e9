/*
 * Defines the name and declares the constructor over Screen.
 */
#pragma once
#include "Screen.h"

// Screen "products".
class Products : public Screen {
public:
    static constexpr const char* NAME = "products";
    Products();
};
