/*
 * Extends Screen by a navigation name and a constructor only.
 */
#pragma once
#include "Screen.h"

// Screen "baby-new".
class BabyNew : public Screen {
public:
    static constexpr const char* NAME = "baby-new";
    BabyNew();
};
