/*
 * Gives a Screen its navigation name and a constructor.
 */
#pragma once
#include "Screen.h"

// Screen "melodies".
class Melodies : public Screen {
public:
    static constexpr const char* NAME = "melodies";
    Melodies();
};
