#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "host/ScriptDriver.h"
#include "screens/base/Screen.h"
#include "ui/Navigation.h"
#include "support/AppFixture.h"

namespace {

// The screens in the order the manager searches them.
const std::vector<std::string> SCREENS = {
    "welcome", "info", "info-detail", "products", "products-explore", "products-explore-detail",
    "products-products", "products-products-detail", "products-dosage", "lexicon", "lexicon-detail",
    "lexicon-fever", "lexicon-ears", "lexicon-teeth", "lexicon-flu", "lexicon-head", "lexicon-throat", "planner",
    "planner-list", "planner-new", "planner-edit", "diary", "diary-list", "diary-curve", "diary-new", "diary-edit",
    "diary-fever", "baby", "baby-create", "baby-data-edit", "baby-info", "baby-detail", "baby-milestones",
    "baby-new", "baby-edit", "melodies", "statement", "dose"};

}  // namespace

// With a frame to show next (a window, a script), the start builds only the
// start screen; the others follow once the first frame is shown, between
// frames, or at once when one is asked for earlier. Without, they are built by
// the queue's first run after the start.
TEST(LazyScreens, TheStartBuildsTheStartScreenAndTheFirstFrameTheRest) {
    for (const bool afterFirstFrame : {true, false}) {
        SCOPED_TRACE(afterFirstFrame ? "after the first frame" : "after the start");
        AppFixture f;
        f.host = nullptr;
        HostOptions o = f.options;
        o.screensAfterFirstFrame = afterFirstFrame;
        f.host = std::make_unique<Host>(o);
        f.host->start();
        EXPECT_EQ(f.manager().screensBuilt(), 1u);
        EXPECT_EQ(f.current(), "welcome");
        EXPECT_EQ(f.manager().bottomNavigation(), nullptr);  // the start screen shows no tab bar
        ASSERT_TRUE(f.manager().screenByName("diary"));
        EXPECT_EQ(f.manager().screensBuilt(), 2u);
        f.drain();
        if (afterFirstFrame) {
            EXPECT_EQ(f.manager().screensBuilt(), 2u);
            f.host->renderFrame();
            EXPECT_EQ(f.manager().screensBuilt(), 2u);  // not within the frame
            f.drain();
        }
        EXPECT_EQ(f.manager().screensBuilt(), SCREENS.size());
        for (const auto& name : SCREENS) {
            const auto screen = f.manager().screenByName(name);
            ASSERT_TRUE(screen) << name;
            EXPECT_EQ(screen->name(), name);
        }
        EXPECT_EQ(f.manager().screenByName("no-such-screen"), nullptr);
        EXPECT_EQ(f.manager().screensBuilt(), SCREENS.size());
        ASSERT_TRUE(f.manager().bottomNavigation());
        EXPECT_FALSE(f.manager().bottomNavigation()->visible());
        f.go("planner", true);
        EXPECT_TRUE(f.manager().bottomNavigation()->visible());
    }
}

// A screen built when it is first asked for shows exactly what it shows when
// every screen was built at start: among them one that loads its page when
// built, lists of the database, the dose helper, and the first with the tab bar.
TEST(LazyScreens, AScreenBuiltWhenFirstNeededShowsWhatOneBuiltAtStartShows) {
    for (const char* target : {"products-explore", "diary-list", "planner-list", "baby", "lexicon-fever", "dose"}) {
        SCOPED_TRACE(target);
        AppFixture atStart, later;
        atStart.start();
        ASSERT_EQ(atStart.manager().screensBuilt(), SCREENS.size());
        later.options.screensAfterFirstFrame = true;
        later.host = nullptr;
        later.host = std::make_unique<Host>(later.options);
        later.start();
        ASSERT_LT(later.manager().screensBuilt(), SCREENS.size());
        for (AppFixture* f : {&atStart, &later}) {
            f->go(target, true);
            ASSERT_EQ(f->current(), target);
        }
        const QImage expected = atStart.host->renderFrame(), shown = later.host->renderFrame();
        ASSERT_EQ(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// A script whose first action after the start is a shot has its first frame
// made before the other screens are built; any other builds them all first.
TEST(LazyScreens, AScriptThatShootsFirstGetsItsFrameBeforeTheOtherScreens) {
    QTemporaryDir dir;
    const std::string shot = "shot \"" + dir.filePath("first.bmp").toStdString() + "\"";
    struct Case {
        std::vector<std::string> lines;
        bool deferred;
    };
    const Case cases[] = {{{"size 540x960", "start", "# the first frame", shot}, true},
                          {{shot}, true},
                          {{"start", "idle", shot}, false},
                          {{"start", "tap 320 400", shot}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.back() + " after " + c.lines.front());
        AppFixture f;
        ScriptDriver driver(*f.host);
        ASSERT_EQ(driver.run(c.lines), 0);
        EXPECT_EQ(f.manager().screensBuilt() < SCREENS.size(), c.deferred);
        f.drain();
        EXPECT_EQ(f.manager().screensBuilt(), SCREENS.size());
    }
}
