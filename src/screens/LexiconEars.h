#pragma once
#include "screens/LexiconTopic.h"

// Screen "lexicon-ears": a topic of the health guide.
class LexiconEars : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-ears";
    static const Topic TOPIC;
    LexiconEars();
};
