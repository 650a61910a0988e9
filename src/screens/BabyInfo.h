/*
 * Adds only a name and a constructor to Screen.
 */
#pragma once
#include "Screen.h"

// Screen "baby-info".
class BabyInfo : public Screen {
public:
    static constexpr const char* NAME = "baby-info";
    BabyInfo();
};
