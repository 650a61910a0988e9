/*
 * Derives from Screen, adding just a name and a constructor.
 */
#pragma once
#include "Screen.h"

// Screen "diary-new".
class DiaryNew : public Screen {
public:
    static constexpr const char* NAME = "diary-new";
    DiaryNew();
};
