#pragma once
#include "Screen.h"

// Screen "lexicon-ears".
class LexiconEars : public Screen {
public:
    static constexpr const char* NAME = "lexicon-ears";
    LexiconEars();
};
