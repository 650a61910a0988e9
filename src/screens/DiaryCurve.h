/*
 * Gives this Screen its name and declares the constructor.
 */
#pragma once
#include "Screen.h"

// Screen "diary-curve".
class DiaryCurve : public Screen {
public:
    static constexpr const char* NAME = "diary-curve";
    DiaryCurve();
};
