#pragma once
#include "Screen.h"

// Screen "statement".
class Statement : public Screen {
public:
    static constexpr const char* NAME = "statement";
    Statement();
};
