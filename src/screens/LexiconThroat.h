#pragma once
#include "Screen.h"

// Screen "lexicon-throat".
class LexiconThroat : public Screen {
public:
    static constexpr const char* NAME = "lexicon-throat";
    LexiconThroat();
};
