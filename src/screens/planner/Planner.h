#pragma once
#include <memory>

#include "screens/base/Screen.h"

namespace ui {
class List;
class Label;
class BitmapSprite;
}  // namespace ui

// The planner menu: a new event of a chosen category, or the history of events.
class Planner : public Screen {
public:
    static constexpr const char* NAME = "planner";
    static constexpr const char* INTRO =
        "Hier haben Sie die Möglichkeit, alle\nwichtigen Ereignisse rund um Ihr Kind,\nwie z. B. wann die letzte "
        "Windel gewechselt\nwurde, festzuhalten.";

    Planner();
    double getScreenHeight() const override;

protected:
    void draw() override;

private:
    void itemSelected(const std::string& key);
    void showEventList();

    std::shared_ptr<ui::Label> _intro;
    std::shared_ptr<ui::List> _list;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
};
