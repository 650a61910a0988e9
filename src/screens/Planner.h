/*
 * Declares only what differs from Screen: name and constructor.
 */
#pragma once
#include "Screen.h"

// Screen "planner".
class Planner : public Screen {
public:
    static constexpr const char* NAME = "planner";
    Planner();
};
