/*
 * Supplies a name and a constructor on top of Screen.
 */
#pragma once
#include "Screen.h"

// Screen "diary-list".
class DiaryList : public Screen {
public:
    static constexpr const char* NAME = "diary-list";
    DiaryList();
};
