#pragma once
#include "Screen.h"

// Screen "welcome".
class Welcome : public Screen {
public:
    static constexpr const char* NAME = "welcome";
    Welcome();
};
