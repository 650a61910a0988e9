/*
 * Declares a Screen with its own name and constructor.
 */
#pragma once
#include "Screen.h"

// Screen "lexicon".
class Lexicon : public Screen {
public:
    static constexpr const char* NAME = "lexicon";
    Lexicon();
};
