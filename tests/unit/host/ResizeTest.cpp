#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "support/AppFixture.h"
#include "ui/DatePicker.h"
#include "ui/Navigation.h"

namespace {

// The paper of the inner screens: light and warm, never the black of a bare frame.
bool paper(QRgb c) { return qRed(c) > 235 && qGreen(c) > 225 && qBlue(c) > 195 && qRed(c) >= qBlue(c); }

void drag(AppFixture& f, double x, double fromY, double toY) {
    f.press(x, fromY);
    for (int i = 1; i <= 10; ++i) f.move(x, fromY + (toY - fromY) * i / 10);
    f.release(x, toY);
    f.idle();
}

}  // namespace

TEST(Resize, TheAppLaysItselfOutAnewAndKeepsTheScreenAndItsScroll) {
    AppFixture f(1080, 1920);
    f.start();
    f.idle();
    f.go("diary", true);
    ASSERT_EQ("diary", f.current());
    auto& m = f.manager();
    const auto screen = m.currentScreen();
    ASSERT_TRUE(screen->isScrollable());

    // A landscape window: the canvas scales to the height, centred.
    f.host->resize(1920, 1080);
    EXPECT_EQ(1920, f.stage().stageWidth());
    EXPECT_NEAR(1080.0 / 920, f.app().deviceScale(), 1e-9);
    EXPECT_NEAR((1920 - 640 * 1080.0 / 920) / 2, f.app().x(), 1e-9);
    EXPECT_NEAR(920, f.app().viewportHeight(), 1e-9);
    EXPECT_NEAR(920, screen->viewHeight(), 1e-9);
    EXPECT_NEAR(920 - ScreenManager::BAR_HEIGHT, m.bottomNavigation()->y(), 1e-9);
    EXPECT_EQ("diary", f.current());
    ASSERT_GT(screen->getScreenHeight(), m.visibleHeight());

    // Scrolled to its end, it stays there while the window grows wider.
    drag(f, 320, 700, 150);
    const double end = screen->y();
    EXPECT_NEAR(m.bottomLimit(), end, 1);
    f.host->resize(2400, 1080);
    EXPECT_EQ(end, screen->y());
    // A scroll within the content's limits stays as it was.
    drag(f, 320, 300, 340);
    const double middle = screen->y();
    ASSERT_LT(middle, m.topLimit());
    ASSERT_GT(middle, m.bottomLimit());
    f.host->resize(1536, 2048);
    EXPECT_EQ(middle, screen->y());
    // Taller (a longer view): the scroll is pulled back to where the content ends, never beyond.
    f.host->resize(1080, 1920);
    EXPECT_NEAR(1080.0 / 640, f.app().deviceScale(), 1e-9);
    EXPECT_GE(screen->y(), std::round(m.bottomLimit()));
    EXPECT_LE(screen->y(), m.topLimit());
    EXPECT_EQ("diary", f.current());

    // Input follows the new layout: a tab at its new place answers.
    f.host->resize(1920, 1080);
    f.tap(53, f.app().viewportHeight() - 49);
    f.idle();
    EXPECT_EQ("baby", f.current());
}

TEST(Resize, BesideANarrowerCanvasThePaperContinuesAndOnlyThere) {
    AppFixture f(1080, 1920);
    f.start();
    f.idle();
    f.go("diary", true);
    EXPECT_EQ(nullptr, f.app().childByName("backdrop"));  // a portrait display: the canvas fills it

    struct Case {
        int w, h;
    } cases[] = {{1920, 1080}, {1536, 2048}, {3000, 1000}, {800, 700}};
    for (const auto& c : cases) {
        f.host->resize(c.w, c.h);
        const QImage frame = f.host->renderFrame();
        ASSERT_EQ(QSize(c.w, c.h), frame.size());
        const int side = static_cast<int>(f.app().x());
        ASSERT_GT(side, 20) << c.w << "x" << c.h;
        // Both sides, from the top (beside the header) to the bottom (beside the tab bar).
        for (const int y : {1, c.h / 8, c.h / 2, c.h - 2}) {
            for (const int x : {0, side / 2, side - 6, c.w - side + 6, c.w - side / 2, c.w - 1})
                EXPECT_TRUE(paper(frame.pixel(x, y))) << c.w << "x" << c.h << " at " << x << "," << y << ": "
                                                      << QColor(frame.pixel(x, y)).name().toStdString();
        }
        // The canvas itself still shows the screen: the red header at its top.
        const QRgb header = frame.pixel(c.w / 2 + static_cast<int>(200 * f.app().deviceScale()), 4);
        EXPECT_GT(qRed(header), 180) << c.w << "x" << c.h;
        EXPECT_GT(qRed(header) - qGreen(header), 60) << c.w << "x" << c.h;
        // The backdrop takes no press: one beside the canvas lands on the stage.
        EXPECT_EQ(&f.stage(), f.stage().hitTest({side / 2.0, c.h / 2.0}));
    }
    f.host->resize(1080, 1920);
    EXPECT_EQ(nullptr, f.app().childByName("backdrop"));
}

TEST(Resize, OpenSheetsFitTheNewHeight) {
    AppFixture f(1080, 1920);
    f.start();
    f.idle();
    auto& m = f.manager();
    const auto selector = m.getScrollSelector();
    f.host->resize(1920, 1080);
    EXPECT_NEAR(920 - ui::ScrollSelector::SHEET_HEIGHT, selector->y(), 1e-9);
    m.removeScrollSelector();
    // The date picker keeps its cancel button below its wheels at every height,
    // lifting its sheet where the view is too short for the band.
    const auto picker = m.getDatePicker();
    EXPECT_GT(picker->findByName("btnCancel")->y(), ui::DatePicker::WINDOW_BOTTOM);
    EXPECT_NEAR(picker->y(), 920 - ui::DatePicker::WINDOW_BOTTOM - ui::DatePicker::LEAST_BAND, 1e-6);
    f.host->resize(1080, 1920);
    EXPECT_GT(picker->findByName("btnCancel")->y(), ui::DatePicker::WINDOW_BOTTOM);
    EXPECT_DOUBLE_EQ(picker->y(), 0);
    m.removeDatePicker();
}
