#pragma once
#include "screens/LexiconTopic.h"

// Screen "lexicon-flu": a topic of the health guide.
class LexiconFlu : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-flu";
    static const Topic TOPIC;
    LexiconFlu();
};
