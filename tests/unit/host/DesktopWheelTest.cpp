/*
 * Sends Qt wheel events to a desktop window on a running app and checks what the stage receives
 * and that a screen scrolls. A listener on the stage records the distance and place of each event,
 * and the table test compares these with the values worked out for a mouse wheel and a touchpad.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>
#include <memory>

#include "host/DesktopWindow.h"
#include "platform/Wheel.h"
#include "support/AppFixture.h"

namespace {

// The desktop window's wheel events as the stage receives them.
struct DesktopWheel : public ::testing::Test {
    AppFixture f{540, 960};
    std::unique_ptr<DesktopWindow> window;
    std::vector<platform::WheelDelta> seen;
    std::vector<platform::Point> at;
    // Declared last and so destroyed first: the listening ends before the vectors it writes to are
    // gone.
    platform::Subscription sub;

    void SetUp() override {
        f.start();
        // Needs the host of the fixture, which therefore is declared before the window and
        // outlives it.
        window = std::make_unique<DesktopWindow>(*f.host);
        sub = f.stage().listen(platform::WheelEvent::WHEEL, [this](platform::Event& e) {
            const auto& w = static_cast<const platform::WheelEvent&>(e);
            seen.push_back(w.delta());
            at.push_back({w.stageX(), w.stageY()});
        });
    }
    // A plain wheel reports only an angle, a touchpad pixels as well. Qt's angle counts 120 for
    // one notch.
    void send(QPoint pixels, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF pos(100, 200);
        QWheelEvent e(pos, window->mapToGlobal(pos), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &e);
    }
};

}  // namespace

TEST_F(DesktopWheel, NotchesPixelsAndShiftReachTheStage) {
    const double dpr = window->devicePixelRatioF();
    // Notches are the angle divided by 120: -40 gives -1/3, and -240 with Shift gives -2 on the x
    // axis. Pixels are multiplied by the window's ratio instead, so -25 becomes -50 at a ratio of
    // 2.
    const struct {
        const char* what;
        QPoint pixels, angle;
        Qt::KeyboardModifiers modifiers;
        platform::Point notches, stagePixels;
    } cases[] = {
        {"one notch away from the user", {}, {0, 120}, Qt::NoModifier, {0, 1}, {0, 0}},
        {"a fine wheel's third of a notch towards", {}, {0, -40}, Qt::NoModifier, {0, -1.0 / 3}, {0, 0}},
        {"a horizontal wheel", {}, {-120, 0}, Qt::NoModifier, {-1, 0}, {0, 0}},
        {"Shift turns a plain wheel sideways", {}, {0, -240}, Qt::ShiftModifier, {-2, 0}, {0, 0}},
        {"a touchpad", {3, -25}, {6, -50}, Qt::NoModifier, {0.05, -50.0 / 120}, {3 * dpr, -25 * dpr}},
        {"a touchpad with Shift", {0, -25}, {0, -50}, Qt::ShiftModifier, {-50.0 / 120, 0}, {-25 * dpr, 0}},
    };
    for (const auto& c : cases) {
        seen.clear();
        at.clear();
        send(c.pixels, c.angle, c.modifiers);
        // Exactly one event for each one sent; it also guards the access to seen[0] and at[0].
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_NEAR(seen[0].notches.x, c.notches.x, 1e-9) << c.what;
        EXPECT_NEAR(seen[0].notches.y, c.notches.y, 1e-9) << c.what;
        EXPECT_NEAR(seen[0].pixels.x, c.stagePixels.x, 1e-9) << c.what;
        EXPECT_NEAR(seen[0].pixels.y, c.stagePixels.y, 1e-9) << c.what;
        // The place is scaled like the pixels: the window's (100, 200) is (200, 400) on the stage
        // at a ratio of 2.
        EXPECT_NEAR(at[0].x, 100 * dpr, 1e-9) << c.what;
        EXPECT_NEAR(at[0].y, 200 * dpr, 1e-9) << c.what;
    }
}

TEST_F(DesktopWheel, AWheelScrollsTheDiaryMenu) {
    f.go("diary", true);
    auto diary = f.manager().screenByName("diary");
    const double before = diary->y();
    // Three notches towards the user (-360 / 120), which move the content up, so y gets smaller.
    send({}, {0, -360});
    f.idle();
    EXPECT_LT(diary->y(), before);
}
