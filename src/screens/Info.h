#pragma once
#include "Screen.h"

// Screen "info".
class Info : public Screen {
public:
    static constexpr const char* NAME = "info";
    Info();
};
