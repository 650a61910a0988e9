/*
 * Checks how the welcome screen spreads its rows, footnote and bottom buttons over displays of
 * different heights. measure() starts an app at a given pixel size and collects edges in the
 * screen's own units; the tests compare these with fixed places or with the layout at 1080 x 1920.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/TextField.h"
#include "screens/start/Welcome.h"
#include "support/AppFixture.h"

namespace {

struct Layout {
    double height = 0;
    double rows[3] = {};     // tops of the three rows of tiles
    double tileBottom = 0;   // of the last row
    double claimBottom = 0;  // of the claim's second line
    double footnoteTop = 0, footnoteBottom = 0;
    double bottomButtons = 0;
};

Layout measure(int width, int height) {
    AppFixture f(width, height);
    f.start();
    f.idle();
    auto screen = std::dynamic_pointer_cast<Welcome>(f.manager().currentScreen());
    EXPECT_TRUE(screen);
    Layout l;
    // gtest's ASSERT macros need a function returning void, so the check above only records the
    // failure and this line leaves before the null pointer is used.
    if (!screen) return l;
    l.height = screen->viewHeight();
    // One tile stands for each row.
    const char* rows[] = {"ButtonBaby", "ButtonLexicon", "ButtonProducts"};
    for (int i = 0; i < 3; ++i) l.rows[i] = screen->findByName(rows[i])->y();
    const auto last = screen->findByName("ButtonMelodies");
    l.tileBottom = last->y() + last->height();
    l.bottomButtons = screen->findByName("ButtonStatement")->y();
    // A std::function because the lambda calls itself, which it can only do through a variable
    // whose type is already known.
    std::function<void(const platform::Node&)> walk = [&](const platform::Node& n) {
        if (const auto* text = dynamic_cast<const platform::TextField*>(&n)) {
            // These texts are found by their content. If the wording changes nothing matches, the
            // edges stay 0 and the checks after the walk fail.
            if (text->text() == Welcome::FOOTNOTE) l.footnoteTop = text->y(), l.footnoteBottom = text->y() + text->height();
            if (text->text() == "für Kinder bei Fieber und Schmerzen") l.claimBottom = text->y() + text->height();
        }
        for (const auto& c : n.children()) walk(*c);
    };
    walk(*screen);
    EXPECT_GT(l.footnoteBottom, 0);
    EXPECT_GT(l.claimBottom, 0);
    return l;
}

TEST(WelcomeLayout, RowsStandAtTheirPlacesUpToTheDesignHeight) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{2048, 1536}}) {
        const Layout l = measure(w, h);
        EXPECT_LE(l.height, Welcome::DESIGN_HEIGHT + 1) << w << "x" << h;
        EXPECT_DOUBLE_EQ(l.rows[0], 230);
        EXPECT_DOUBLE_EQ(l.rows[1], 420);
        EXPECT_DOUBLE_EQ(l.rows[2], 610);
        // The footnote in the middle between the tiles and the bottom buttons, raised by 20.
        EXPECT_NEAR((l.footnoteTop + 20) * 2, l.bottomButtons + l.tileBottom, 1e-6);
    }
}

TEST(WelcomeLayout, ATallPhoneSharesItsExtraHeightAboveAndBelowTheTiles) {
    const Layout design = measure(1080, 1920);
    for (const auto& [w, h] : {std::pair{1080, 2400}, std::pair{1170, 2532}}) {
        const Layout l = measure(w, h);
        const double extra = l.height - design.height;
        // Makes sure the display really is taller; with hardly any extra height, equal shares
        // would prove nothing.
        ASSERT_GT(extra, 200) << w << "x" << h;
        // The tiles stay one block.
        EXPECT_DOUBLE_EQ(l.rows[1] - l.rows[0], 190);
        EXPECT_DOUBLE_EQ(l.rows[2] - l.rows[1], 190);
        // The three bands of sky grow alike: no one of them is left bare.
        const double above = (l.rows[0] - l.claimBottom) - (design.rows[0] - design.claimBottom);
        const double between = (l.footnoteTop - l.tileBottom) - (design.footnoteTop - design.tileBottom);
        const double below = (l.bottomButtons - l.footnoteBottom) - (design.bottomButtons - design.footnoteBottom);
        for (const double grown : {above, between, below}) EXPECT_NEAR(grown, extra / 3, 1) << w << "x" << h;
        // The bands together take up the whole extra height, so nothing else on the screen may
        // have grown.
        EXPECT_NEAR(above + between + below, extra, 1e-6);
        EXPECT_NEAR((l.footnoteTop + 20) * 2, l.bottomButtons + l.tileBottom, 1e-6);
    }
}

}  // namespace
