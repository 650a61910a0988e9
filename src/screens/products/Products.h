#pragma once
#include <memory>

#include "screens/base/Screen.h"

namespace ui {
class List;
class BitmapButton;
}

// The product menu: the brand introduction, the product range and the dosage
// guide, and the general statement.
class Products : public Screen {
public:
    static constexpr const char* NAME = "products";
    static constexpr double LIST_Y = 340;
    // Distance from the button's bottom edge to the bottom of the screen.
    static constexpr double BUTTON_BOTTOM_GAP = 186;

    Products();
    double getScreenHeight() const override;

    const std::shared_ptr<ui::List>& list() const { return _list; }
    const std::shared_ptr<ui::BitmapButton>& statementButton() const { return _statement; }

protected:
    void draw() override;

private:
    std::shared_ptr<ui::List> _list;
    std::shared_ptr<ui::BitmapButton> _statement;
};
