#pragma once
#include <memory>
#include <string>
#include <vector>

#include "screens/base/Screen.h"

namespace ui {
class List;
class Label;
class BitmapSprite;
}  // namespace ui

// One topic of the health guide: a headline, a header picture at the top
// right, a short intro for parents and a list of sub-topics. The n-th row
// opens the content page named by the topic's page prefix followed by n.
class LexiconTopic : public Screen {
public:
    struct Topic {
        const char* headline;
        const char* headerPicture;
        double headerMargin;  // distance of the picture from the right edge
        const char* pagePrefix;
        const char* intro;
        std::vector<const char*> rows;
    };

    LexiconTopic(const char* name, Topic topic);

    double getScreenHeight() const override;

    const Topic& topic() const { return _topic; }
    const std::shared_ptr<ui::Label>& headline() const { return _headline; }
    const std::shared_ptr<ui::Label>& intro() const { return _intro; }
    const std::shared_ptr<ui::List>& list() const { return _list; }
    const std::shared_ptr<ui::BitmapSprite>& headerPicture() const { return _picture; }

    // The page of the row at the 1-based position n.
    static std::string pageName(const std::string& prefix, int n) { return prefix + std::to_string(n); }

protected:
    void draw() override;

private:
    // The intro with its one break where the first line reaches `room`.
    std::string breakBeside(const std::string& intro, double room) const;
    Topic _topic;
    std::shared_ptr<ui::Label> _headline, _intro;
    std::shared_ptr<ui::List> _list;
    std::shared_ptr<ui::BitmapSprite> _picture;
};

// Screen "lexicon-fever": a topic of the health guide.
class LexiconFever : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-fever";
    static const Topic TOPIC;
    LexiconFever();
};

// Screen "lexicon-ears": a topic of the health guide.
class LexiconEars : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-ears";
    static const Topic TOPIC;
    LexiconEars();
};

// Screen "lexicon-teeth": a topic of the health guide.
class LexiconTeeth : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-teeth";
    static const Topic TOPIC;
    LexiconTeeth();
};

// Screen "lexicon-flu": a topic of the health guide.
class LexiconFlu : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-flu";
    static const Topic TOPIC;
    LexiconFlu();
};

// Screen "lexicon-head": a topic of the health guide.
class LexiconHead : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-head";
    static const Topic TOPIC;
    LexiconHead();
};

// Screen "lexicon-throat": a topic of the health guide.
class LexiconThroat : public LexiconTopic {
public:
    static constexpr const char* NAME = "lexicon-throat";
    static const Topic TOPIC;
    LexiconThroat();
};
