/*
 * Names the screen and adds a constructor to Screen.
 */
#pragma once
#include "Screen.h"

// Screen "info-detail".
class InfoDetail : public Screen {
public:
    static constexpr const char* NAME = "info-detail";
    InfoDetail();
};
