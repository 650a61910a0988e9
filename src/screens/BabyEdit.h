/*
 * Names the screen for navigation and declares its constructor on Screen.
 */
#pragma once
#include "Screen.h"

// Screen "baby-edit".
class BabyEdit : public Screen {
public:
    static constexpr const char* NAME = "baby-edit";
    BabyEdit();
};
