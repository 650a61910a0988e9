#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ScreenEvent.h"
#include "platform/Wheel.h"
#include "screens/diary/DiaryCurve.h"
#include "store/Database.h"
#include "support/AppFixture.h"
#include "ui/FeverCurve.h"

using platform::WheelEvent;

namespace {

// The fever curve of nine days of three readings, turned upright on the
// portrait display: its x axis runs down the screen.
struct CurveWheel : public ::testing::Test {
    AppFixture f;
    ui::FeverCurve* curve = nullptr;
    int reachedStage = 0;
    platform::Subscription stageWheel;

    void SetUp() override {
        f.start();
        f.idle();
        std::string sql = "INSERT INTO diary (category, temperature, date) VALUES ";
        for (int day = 1; day <= 9; ++day)
            for (const char* time : {"Morgen", "Mittag", "Abend"})
                sql += std::string(day == 1 && std::string(time) == "Morgen" ? "" : ",") + "('fever', 'Temperatur: 37.5°C', '" +
                       std::to_string(day) + ".4.2014 " + time + "')";
        ASSERT_TRUE(App::DB->executeStatement(std::make_shared<SqlStatement>(sql), [](const SqlStatement&) {}));
        f.idle();
        f.go("diary-curve", false);
        curve = static_cast<DiaryCurve*>(f.manager().screenByName("diary-curve").get())->curve().get();
        stageWheel = f.stage().listen(WheelEvent::WHEEL, [this](platform::Event&) { ++reachedStage; });
    }
    double x() const { return curve->graph()->x(); }
    void wheel(platform::WheelDelta d) {
        const auto& w = curve->window();
        const auto p = curve->localToGlobal({w.x + w.w / 2, w.y + w.h / 2});
        f.stage().wheel(p.x, p.y, d);
        f.drain();
    }
    // Stage pixels a unit of the curve.
    double scale() const {
        const auto a = curve->localToGlobal({0, 0}), b = curve->localToGlobal({1, 0});
        return std::hypot(b.x - a.x, b.y - a.y);
    }
    // A drag of `dx` along the curve's x axis, from the window's middle.
    void drag(double dx) {
        const auto& w = curve->window();
        const auto a = curve->localToGlobal({w.x + w.w / 2, w.y + w.h / 2});
        const auto b = curve->localToGlobal({w.x + w.w / 2 + dx, w.y + w.h / 2});
        f.stage().pointerDown(a.x, a.y);
        f.stage().pointerMove(b.x, b.y);
        f.stage().pointerUp(b.x, b.y);
        f.drain();
    }
};

}  // namespace

TEST_F(CurveWheel, MovesAlongTheCurveAsTheSameDragAndHoldsAtItsEnds) {
    const double start = curve->window().x;
    const auto range = ui::FeverCurve::scrollRange(curve->window().x, curve->window().w, curve->drawingWidth());
    ASSERT_EQ(x(), range.min);  // opened at the newest readings; each case starts from the oldest
    ASSERT_LT(range.min, start - 2 * WheelEvent::NOTCH);

    const struct {
        const char* what;
        platform::WheelDelta delta;
        double along;  // the drag that ends the same
    } cases[] = {
        // Down the display, as the finger drags: the later days come into the window.
        {"a wheel turned towards the user", {{0, -2}, {}}, -2 * WheelEvent::NOTCH},
        // Sideways on the curve's own axis, from a horizontal wheel or Shift.
        {"a horizontal wheel", {{-2, 0}, {}}, -2 * WheelEvent::NOTCH},
        {"a touchpad down the display", {{}, {0, -150}}, -150},
        {"a touchpad sideways", {{}, {-150, 0}}, -150},
        {"far past the end", {{0, -500}, {}}, -500 * WheelEvent::NOTCH},
    };
    for (const auto& c : cases) {
        curve->graph()->setX(start);
        drag(c.along * (c.delta.precise() ? 1 / scale() : 1));
        const double dragged = x();
        curve->graph()->setX(start);
        wheel(c.delta);
        EXPECT_NEAR(x(), dragged, 1e-6) << c.what;
        EXPECT_LT(x(), start) << c.what;
    }
    EXPECT_NEAR(x(), range.min, 1e-9);
    // Back past the first day: held at the start.
    wheel({{0, 500}, {}});
    EXPECT_EQ(x(), start);
    EXPECT_EQ(reachedStage, 0);  // the curve took every one
}
