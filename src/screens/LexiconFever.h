#pragma once
#include "Screen.h"

// Screen "lexicon-fever".
class LexiconFever : public Screen {
public:
    static constexpr const char* NAME = "lexicon-fever";
    LexiconFever();
};
