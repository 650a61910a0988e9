/*
 * Gives the screen its name and constructor; everything else comes from Screen.
 */
#pragma once
#include "Screen.h"

// Screen "baby-data-edit".
class BabyDataEdit : public Screen {
public:
    static constexpr const char* NAME = "baby-data-edit";
    BabyDataEdit();
};
