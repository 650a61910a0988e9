#pragma once
#include "Screen.h"

// Screen "lexicon-teeth".
class LexiconTeeth : public Screen {
public:
    static constexpr const char* NAME = "lexicon-teeth";
    LexiconTeeth();
};
