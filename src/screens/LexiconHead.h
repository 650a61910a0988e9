#pragma once
#include "screens/LexiconTopic.h"

// Screen "lexicon-head": a topic of the health guide.
class LexiconHead : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-head";
    static const Topic TOPIC;
    LexiconHead();
};
