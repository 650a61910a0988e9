/*
 * Declares a screen that hands its NAME to Screen.
 */
#pragma once
#include "Screen.h"

// Screen "baby-create".
class BabyCreate : public Screen {
public:
    static constexpr const char* NAME = "baby-create";
    BabyCreate();
};
