#pragma once
#include "screens/LexiconTopic.h"

// Screen "lexicon-throat": a topic of the health guide.
class LexiconThroat : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-throat";
    static const Topic TOPIC;
    LexiconThroat();
};
