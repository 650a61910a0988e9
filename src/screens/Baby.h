/*
 * Declares a screen whose constructor passes NAME to the base.
 */
#pragma once
#include "Screen.h"

// Screen "baby".
class Baby : public Screen {
public:
    static constexpr const char* NAME = "baby";
    Baby();
};
