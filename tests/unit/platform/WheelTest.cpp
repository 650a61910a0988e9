/*
 * Sends wheel turns to a small stage and checks who hears them, then how far a turn should scroll.
 * The routing fixture puts a recording listener on its four nodes, so heard lists the names in the
 * order of bubbling and targets the node each event named. The distance test works on
 * WheelEvent::distance alone, without dispatching anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Stage.h"
#include "platform/Wheel.h"

using platform::Event;
using platform::Node;
using platform::Stage;
using platform::WheelEvent;

namespace {

// The solid fill gives the node an area for the pointer to hit; x and y are in the parent's
// coordinates.
std::shared_ptr<Node> box(const std::string& name, double x, double y, double w, double h) {
    auto n = std::make_shared<Node>();
    n->setName(name);
    n->graphics().fillRect({0, 0, w, h}, platform::Fill::solid(0xFFFFFF));
    n->setPosition(x, y);
    return n;
}

// A stage with a panel holding a row; every node notes the wheel events it hears.
struct WheelRouting : public ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::shared_ptr<Node> panel = box("panel", 0, 0, 200, 400);
    // Inside the panel at 0,0 this covers 20 to 120 by 100 to 150 on the stage, so 50,120 hits it
    // and 50,300 only the panel.
    std::shared_ptr<Node> row = box("row", 20, 100, 100, 50);
    std::shared_ptr<Node> other = box("other", 250, 0, 100, 100);
    std::vector<std::string> heard;
    std::vector<const platform::EventDispatcher*> targets;

    void SetUp() override {
        panel->addChild(row);
        stage->addChild(panel);
        stage->addChild(other);
        for (Node* n : {static_cast<Node*>(stage.get()), panel.get(), row.get(), other.get()})
            n->addEventListener(WheelEvent::WHEEL, [this, n](Event& e) {
                // The stage is given no name, so an empty name stands for it.
                heard.push_back(n->name().empty() ? "stage" : n->name());
                targets.push_back(e.target());
            });
    }
    // One notch down: the first pair of the delta holds notches, the second pixels.
    void wheel(double x, double y) { stage->wheel(x, y, {{0, -1}, {}}); }
};

}  // namespace

TEST_F(WheelRouting, GoesToTheNodeUnderThePointerAndBubbles) {
    const struct {
        double x, y;
        std::vector<std::string> path;
    } cases[] = {
        {50, 120, {"row", "panel", "stage"}},
        {50, 300, {"panel", "stage"}},
        {300, 50, {"other", "stage"}},
        {300, 300, {"stage"}},  // over nothing
    };
    for (const auto& c : cases) {
        heard.clear();
        targets.clear();
        wheel(c.x, c.y);
        EXPECT_EQ(heard, c.path) << c.x << "," << c.y;
        // Every listener sees the node under the pointer as the target.
        for (const auto* t : targets) EXPECT_EQ(t, targets.front());
    }
}

TEST_F(WheelRouting, TheNodeThatScrollsStopsIt) {
    // The fixture's listener on the row still notes the event; only the panel and the stage hear
    // nothing.
    row->addEventListener(WheelEvent::WHEEL, [](Event& e) { e.stopPropagation(); });
    wheel(50, 120);
    EXPECT_EQ(heard, std::vector<std::string>{"row"});
}

TEST_F(WheelRouting, ASubtreeThatTakesNoInputIsPassedOver) {
    // As a leaving screen: its rows are not under the pointer, what lies behind is.
    panel->setMouseChildren(false);
    // Both switches are needed: setMouseChildren covers the row, this one the panel's own fill,
    // which also lies under 50,120.
    panel->setMouseEnabled(false);
    wheel(50, 120);
    EXPECT_EQ(heard, std::vector<std::string>{"stage"});
}

TEST(WheelDistance, PixelsMapThroughTheNodeNotchesTurnWithItButKeepTheirLength) {
    auto stage = std::make_shared<Stage>(400, 400);
    auto scaled = std::make_shared<Node>();
    scaled->setScale(2);  // two stage pixels a unit
    auto turned = std::make_shared<Node>();
    turned->setRotation(90);  // its x axis runs down the stage
    scaled->addChild(turned);
    stage->addChild(scaled);
    // In the scaled node 30 pixels on the stage are 15 units, and in the turned one 40 pixels down
    // become 20 along x. A notch is only rotated: it stays WheelEvent::NOTCH long under the scale
    // of 2.
    const struct {
        const char* what;
        const Node* node;
        platform::WheelDelta delta;
        platform::Point expected;
    } cases[] = {
        {"notch down, scaled", scaled.get(), {{0, -1}, {}}, {0, -WheelEvent::NOTCH}},
        {"half a notch sideways", scaled.get(), {{0.5, 0}, {}}, {WheelEvent::NOTCH / 2, 0}},
        {"pixels, scaled", scaled.get(), {{}, {30, -80}}, {15, -40}},
        {"pixels win over notches", scaled.get(), {{0, 3}, {0, 10}}, {0, 5}},
        // Down the stage is along the turned node's x axis.
        {"notch, turned", turned.get(), {{0, -1}, {}}, {-WheelEvent::NOTCH, 0}},
        {"pixels, turned", turned.get(), {{}, {0, 40}}, {20, 0}},
        {"nothing", scaled.get(), {{}, {}}, {0, 0}},
    };
    for (const auto& c : cases) {
        const WheelEvent e(10, 10, c.delta);
        const auto d = e.distance(*c.node);
        // The rotation by 90 degrees can leave tiny remainders, hence the tolerance.
        EXPECT_NEAR(d.x, c.expected.x, 1e-9) << c.what;
        EXPECT_NEAR(d.y, c.expected.y, 1e-9) << c.what;
    }
}
