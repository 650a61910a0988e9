#pragma once
#include "Screen.h"

// Screen "baby-detail".
class BabyDetail : public Screen {
public:
    static constexpr const char* NAME = "baby-detail";
    BabyDetail();
};
