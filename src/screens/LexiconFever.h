#pragma once
#include "screens/LexiconTopic.h"

// Screen "lexicon-fever": a topic of the health guide.
class LexiconFever : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-fever";
    static const Topic TOPIC;
    LexiconFever();
};
