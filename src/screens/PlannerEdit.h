/*
 * Adds a name and a constructor to the Screen base.
 */
#pragma once
#include "Screen.h"

// Screen "planner-edit".
class PlannerEdit : public Screen {
public:
    static constexpr const char* NAME = "planner-edit";
    PlannerEdit();
};
