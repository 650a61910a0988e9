#pragma once
#include "Screen.h"

// Screen "lexicon-head".
class LexiconHead : public Screen {
public:
    static constexpr const char* NAME = "lexicon-head";
    LexiconHead();
};
