/*
 * Names the screen and declares its constructor, nothing more.
 */
#pragma once
#include "Screen.h"

// Screen "diary-edit".
class DiaryEdit : public Screen {
public:
    static constexpr const char* NAME = "diary-edit";
    DiaryEdit();
};
