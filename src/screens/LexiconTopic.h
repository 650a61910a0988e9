#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Screen.h"

class List;
namespace ui {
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
    const std::shared_ptr<List>& list() const { return _list; }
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
    std::shared_ptr<List> _list;
    std::shared_ptr<ui::BitmapSprite> _picture;
};
