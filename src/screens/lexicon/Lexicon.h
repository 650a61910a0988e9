#pragma once
#include <memory>

#include "screens/base/Screen.h"

namespace ui {
class List;
class BitmapSprite;
}

// The health guide's topic menu: each row opens a topic screen or, directly,
// a content page on "lexicon-detail".
class Lexicon : public Screen {
public:
    static constexpr const char* NAME = "lexicon";
    Lexicon();
    double getScreenHeight() const override;

    const std::shared_ptr<ui::List>& list() const { return _list; }

protected:
    void draw() override;

private:
    void itemSelected(const std::string& value);

    std::shared_ptr<ui::List> _list;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
};
