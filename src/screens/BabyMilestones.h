/*
 * Holds the screen's name and constructor; its behaviour comes from Screen.
 */
#pragma once
#include "Screen.h"

// Screen "baby-milestones".
class BabyMilestones : public Screen {
public:
    static constexpr const char* NAME = "baby-milestones";
    BabyMilestones();
};
