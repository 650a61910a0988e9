#pragma once
#include "screens/LexiconTopic.h"

// Screen "lexicon-teeth": a topic of the health guide.
class LexiconTeeth : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-teeth";
    static const Topic TOPIC;
    LexiconTeeth();
};
