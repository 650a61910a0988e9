#pragma once
#include <algorithm>
#include <memory>

#include "app/App.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "support/AppFixture.h"

// A form-like screen registered only in tests: a column of rows stacked from
// y 20, 20 units apart and centred, re-stacked on "text_changed". With a
// minimum height above the view it scrolls.
class RowScreen : public Screen {
public:
    explicit RowScreen(double minHeight = 0, const char* name = "test-rows") : Screen(name), _minHeight(minHeight) {
        setupBackground("BackgroundGeneral");
        setupHeader("BackgroundHeader", "Test", true);
        haveBottomNavigation = true;
        scrollable = true;
        column = std::make_shared<platform::Node>();
        column->setName("column");
        column->setY(20);
        addChild(column);
        column->addEventListener("text_changed", [this](platform::Event&) { stack(); });
    }
    void add(const platform::NodePtr& row) {
        column->addChild(row);
        stack();
    }
    void stack() {
        double y = 0;
        for (const auto& row : column->children()) {
            row->setPosition((640 - row->width()) / 2, y);
            y += row->height() + 20;
        }
    }
    double getScreenHeight() const override { return std::max(_minHeight, column->y() + column->height() + 20); }

    std::shared_ptr<platform::Node> column;

private:
    double _minHeight;
};

// The app with one RowScreen shown.
struct RowScreenApp {
    AppFixture f;
    std::shared_ptr<RowScreen> screen;

    explicit RowScreenApp(double minHeight = 0, int width = 1080, int height = 1920) : f(width, height) {
        f.start();
        screen = std::make_shared<RowScreen>(minHeight);
        f.manager().addScreen(screen);
        f.manager().showScreenByName(screen->name(), true);
        f.idle();
    }
    // The centre of a node in viewport units.
    platform::Point centre(const platform::Node& n) {
        const platform::Rect b = n.boundsIn(&f.app());
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
};
