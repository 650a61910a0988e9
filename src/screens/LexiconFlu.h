#pragma once
#include "Screen.h"

// Screen "lexicon-flu".
class LexiconFlu : public Screen {
public:
    static constexpr const char* NAME = "lexicon-flu";
    LexiconFlu();
};
