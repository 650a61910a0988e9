/*
 * Declares the name and constructor this screen adds to Screen.
 */
#pragma once
#include "Screen.h"

// Screen "diary-fever".
class DiaryFever : public Screen {
public:
    static constexpr const char* NAME = "diary-fever";
    DiaryFever();
};
