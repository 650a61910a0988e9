/*
 * Checks how the butterfly decoration is placed at the top right, where rows may begin over it,
 * and how it gives way to a headline. The fixture places one sprite for a width of 640; keepClear
 * then scales that same sprite against a label, and the test compares the result with the label's
 * lines.
 */
#include <gtest/gtest.h>

#include "ui/Style.h"
#include "support/AppFixture.h"
#include "ui/BitmapSprite.h"
#include "ui/Decoration.h"
#include "ui/Label.h"

namespace {

struct Butterfly : ::testing::Test {
    AppFixture f;
    std::shared_ptr<ui::BitmapSprite> b;
    void SetUp() override {
        f.start();
        b = ui::butterfly();
        ui::placeButterfly(*b, 640);
    }
    std::shared_ptr<ui::Label> headline(const std::string& text) {
        auto l = std::make_shared<ui::Label>(style::headline(48).color(style::BRAND_RED).multiline().leading(-8));
        l->setWidth(600);
        l->setText(text);
        l->setPosition(40, 60);
        return l;
    }
};

}  // namespace

TEST_F(Butterfly, SitsTopRightAndRowsBeginWhereItPeeksOutFromBehindThem) {
    EXPECT_EQ(b->name(), style::DECORATION);
    EXPECT_FALSE(b->mouseEnabled());
    // The right edge keeps 20 units from the width of 640.
    EXPECT_DOUBLE_EQ(b->x() + b->width(), 620);
    EXPECT_DOUBLE_EQ(b->y(), 20);
    const double bottom = b->y() + b->height();
    const double rows = ui::belowButterfly(*b);
    EXPECT_LT(rows, bottom);                         // it peeks from behind ...
    EXPECT_LE(bottom - rows, 0.3 * b->height() + 1);  // ... but is never cut in half
}

TEST_F(Butterfly, AHeadlineBesideItMakesItSmallerUntilItsLinesPassBelow) {
    struct Case {
        const char* text;
        bool shrinks;
    };
    const Case cases[] = {
        {"Kurz", false},
        {"Bitte geben Sie hier\ndie Daten Ihres Kindes an.", true},
        {"Entwicklungsstadien\nvon Babys und Kleinkindern", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // keepClear changes the shared sprite, so it is placed anew for each headline.
        ui::placeButterfly(*b, 640);
        auto text = headline(c.text);
        ui::keepClear(*b, *text);
        EXPECT_DOUBLE_EQ(b->x() + b->width(), 620);  // the right edge stays
        EXPECT_EQ(b->scaleX() < 1, c.shrinks);
        EXPECT_GE(b->scaleX(), ui::MIN_SCALE);
        // Every line that reaches under it lies below it, with room.
        const auto widths = ui::paragraphWidths(*text);
        // The average line height, with the negative leading included. Paragraph k is taken as
        // line k, which holds only while no paragraph wraps within the 600 units.
        const double step = text->textHeight() / text->numLines();
        for (size_t k = 0; k < widths.size(); ++k) {
            const double top = text->y() + platform::TextField::GUTTER + static_cast<double>(k) * step;
            // Only lines that reach past the sprite's left edge matter; shorter ones may stand
            // beside it. Half a unit is allowed for rounding.
            if (text->x() + widths[k] > b->x()) EXPECT_GE(top, b->y() + b->height() + style::DECORATION_CLEARANCE - 0.5);
        }
    }
}
