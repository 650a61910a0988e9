#pragma once
#include <memory>

#include "screens/base/Screen.h"

namespace ui {
class ListItem;
class List;
class Label;
class BitmapSprite;
}  // namespace ui

// The diary menu: a new entry of a chosen category, all entries, or the
// entries of one category.
class Diary : public Screen {
public:
    static constexpr const char* NAME = "diary";
    static constexpr const char* INTRO =
        "Halten Sie hier alles Wichtige fest: wenn\n"
        "Ihr Kind krank ist, eine Impfung ansteht\n"
        "oder der Besuch beim Kinderarzt naht.";

    Diary();
    double getScreenHeight() const override;

protected:
    void draw() override;

private:
    void itemSelected(const std::string& key);
    void showEventList();

    std::shared_ptr<ui::Label> _intro;
    std::shared_ptr<ui::ListItem> _new, _all;
    std::shared_ptr<ui::List> _list;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
};
