/*
 * Brings a name and a constructor to a plain Screen.
 */
#pragma once
#include "Screen.h"

// Screen "planner-new".
class PlannerNew : public Screen {
public:
    static constexpr const char* NAME = "planner-new";
    PlannerNew();
};
