/*
 * Adds a name constant and a constructor to Screen.
 */
#pragma once
#include "Screen.h"

// Screen "diary".
class Diary : public Screen {
public:
    static constexpr const char* NAME = "diary";
    Diary();
};
