// A drag that starts in the field being edited selects its text; the page
// under it stays where it is. Elsewhere the same drag scrolls the page.
#include <gtest/gtest.h>

#include <memory>

#include "platform/TextField.h"
#include "screens/base/TestScreens.h"
#include "support/AppFixture.h"

TEST(TextDrag, SelectsInTheEditedFieldAndScrollsElsewhere) {
    AppFixture f;
    f.start();
    auto tall = std::make_shared<TallScreen>();
    f.manager().addScreen(tall);
    f.go("test-tall", true);
    auto field = std::make_shared<platform::TextField>();
    field->setEditable(true);
    field->setSize(32);
    field->setWidth(500);
    field->setText("Grüße aus Köln und viele mehr");
    field->setPosition(60, 500);
    tall->addChild(field);
    f.drain();
    const double top = tall->y();

    auto drag = [&](double x, double y, double dx, double dy) {
        f.press(x, y);
        f.move(x + dx / 2, y + dy / 2);
        f.move(x + dx, y + dy);
        f.release(x + dx, y + dy);
        f.idle();
    };
    const double fy = tall->y() + field->y() + field->boxHeight() / 2;
    drag(80, fy, 300, -150);  // a first press gives the field the focus and selects from there
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->hasSelection());
    EXPECT_DOUBLE_EQ(tall->y(), top) << "the page did not move under the selection";

    drag(300, 1000, 0, -300);  // below the field: the page scrolls
    EXPECT_LT(tall->y(), top - 100);
}
