/*
 * Declares the screen's name and constructor on top of Screen.
 */
#pragma once
#include "Screen.h"

// Screen "planner-list".
class PlannerList : public Screen {
public:
    static constexpr const char* NAME = "planner-list";
    PlannerList();
};
