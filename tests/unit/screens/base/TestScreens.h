/*
 * Gives the screen tests a page whose height they choose and which records the values it receives
 * and how often it is drawn. The constructor takes its bitmap from App::assets(), so the app has
 * to be started first.
 */
#pragma once
#include <memory>

#include "app/App.h"
#include "screens/base/Screen.h"
#include "platform/Assets.h"
#include "ui/BitmapButton.h"

// A scrollable screen with a tall content and a button, registered only in tests.
class TallScreen : public Screen {
public:
    explicit TallScreen(const char* name = "test-tall", double contentHeight = 2000) : Screen(name), _h(contentHeight) {
        setupBackground("BackgroundGeneral");
        setupHeader("BackgroundHeader", "Test", true);
        haveBottomNavigation = true;
        scrollable = true;
        button = std::make_shared<ui::BitmapButton>(App::assets().bitmap("ButtonHeaderBack"));
        button->setPosition(100, 300);
        addChild(button);
        auto filler = std::make_shared<platform::Node>();
        filler->graphics().fillRect({0, 0, 640, contentHeight}, platform::Fill::solid(0xFFFFFF, 0.01));
        // Index 0 puts the filler behind the button, which therefore stays the target of a press,
        // while the almost transparent fill gives the page its full height.
        addChildAt(filler, 0);
    }
    double getScreenHeight() const override { return _h; }
    void setValue(const std::optional<std::string>& v) override { values.push_back(v); }
    void redoHeader() { setupHeader("BackgroundHeader", "Noch einmal", true); }

    int draws = 0;
    std::vector<std::optional<std::string>> values;
    std::shared_ptr<ui::BitmapButton> button;

protected:
    void draw() override {
        Screen::draw();
        ++draws;
    }

private:
    double _h;
};
