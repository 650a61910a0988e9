/*
 * Adds nothing to Screen but a name and constructor.
 */
#pragma once
#include "Screen.h"

// Screen "lexicon-detail".
class LexiconDetail : public Screen {
public:
    static constexpr const char* NAME = "lexicon-detail";
    LexiconDetail();
};
