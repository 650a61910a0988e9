/*
 * Feeds pointer and key events straight into a stage and records who receives them. A press picks
 * the topmost node that takes input, the release decides whether it becomes a tap, and keys go to
 * a text field or to the stage's own listeners, depending on the focus and on the last press. The
 * fixture's taps list collects names in order of arrival, so tests that make several attempts
 * clear it between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

using platform::Event;
using platform::Node;
using platform::Stage;

namespace {

// The filled rectangle gives the node an area that can be hit.
std::shared_ptr<Node> box(double x, double y, double w, double h) {
    auto n = std::make_shared<Node>();
    n->graphics().fillRect({0, 0, w, h}, platform::Fill::solid(0xFFFFFF));
    n->setPosition(x, y);
    return n;
}

struct StageInput : public ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::vector<std::string> taps;
    std::shared_ptr<Node> tappable(const std::string& name, double x, double y, double w = 100, double h = 100) {
        auto n = box(x, y, w, h);
        n->setName(name);
        // The listener captures the fixture, which is sound because the stage holding these nodes
        // is itself a member of the fixture.
        n->addEventListener(platform::pointer::TAP, [this, name](Event&) { taps.push_back(name); });
        stage->addChild(n);
        return n;
    }
    // One full gesture: the press happens at the first point, the release at the second.
    void tap(double x, double y, double toX, double toY) {
        stage->pointerDown(x, y);
        stage->pointerMove(toX, toY);
        stage->pointerUp(toX, toY);
    }
};

}  // namespace

// Of the four gestures only the first and the last count, hence one "a" and one "b"; the two in
// between must give a tap neither to the pressed node nor to the one under the release.
TEST_F(StageInput, ATapLandsOnlyOnReleaseOverThePressedNode) {
    tappable("a", 0, 0);
    tappable("b", 200, 0);
    tap(50, 50, 60, 60);    // released over the same node
    tap(50, 50, 250, 50);   // released over another one
    tap(50, 50, 300, 300);  // released over nothing
    tap(250, 50, 250, 50);
    EXPECT_EQ(taps, (std::vector<std::string>{"a", "b"}));
}

TEST_F(StageInput, HiddenLeavingAndMaskedNodesAreNotHit) {
    // Both nodes cover the same area and the later one lies on top. A tap that reaches "under"
    // therefore shows that "over" was passed through and did not swallow the press.
    auto under = tappable("under", 0, 0, 200, 200);
    auto over = tappable("over", 0, 0, 200, 200);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    } cases[] = {
        {"hidden", [&] { over->setVisible(false); }, [&] { over->setVisible(true); }},
        {"taking no input",
         [&] {
             over->setMouseEnabled(false);
             over->setMouseChildren(false);
         },
         [&] {
             over->setMouseEnabled(true);
             over->setMouseChildren(true);
         }},
        {"masked off", [&] { over->setMask(box(150, 150, 50, 50)); }, [&] { over->setMask(nullptr); }},
    };
    for (const auto& c : cases) {
        taps.clear();
        c.make();
        tap(50, 50, 50, 50);
        EXPECT_EQ(taps, std::vector<std::string>{"under"}) << c.what;
        // Undoing the change and tapping again proves that it was the cause, and gives the next
        // case the same starting state.
        c.undo();
        taps.clear();
        tap(50, 50, 50, 50);
        EXPECT_EQ(taps, std::vector<std::string>{"over"}) << c.what;
    }
    // Inside the mask the node is hit again.
    over->setMask(box(0, 0, 100, 100));
    taps.clear();
    tap(50, 50, 50, 50);
    EXPECT_EQ(taps, std::vector<std::string>{"over"});
}

TEST_F(StageInput, APressedNodeThatLeavesTheStageGetsNoTap) {
    auto a = tappable("a", 0, 0);
    stage->pointerDown(50, 50);
    stage->removeChild(a);
    stage->pointerUp(50, 50);
    // This gives up the test's own reference, so the press that follows must not depend on the
    // node pressed before. Only the stage is left under the pointer.
    a.reset();
    stage->pointerDown(50, 50);  // and the stage's own press still works
    stage->pointerUp(50, 50);
    EXPECT_TRUE(taps.empty());
}

TEST_F(StageInput, KeysGoToTheFocusedFieldElseToTheStage) {
    auto field = std::make_shared<platform::TextField>();
    field->setEditable(true);
    field->setWidth(200);
    field->setHeight(40);
    stage->addChild(field);
    auto other = tappable("other", 0, 200);
    std::vector<int> stageKeys;
    // Keys that no field takes end up here, so an empty list means that the field consumed them
    // all.
    stage->addEventListener(platform::KeyEvent::KEY_DOWN,
                            [&](Event& e) { stageKeys.push_back(static_cast<platform::KeyEvent&>(e).key()); });
    stage->pointerDown(10, 10);  // a press on an editable field focuses it
    stage->pointerUp(10, 10);
    ASSERT_EQ(stage->focus(), field.get());
    stage->keyDown(0, "Hi");
    stage->keyDown(platform::keys::BACKSPACE, {});
    EXPECT_EQ(field->text(), "H");
    EXPECT_TRUE(stageKeys.empty());

    // Enter ends editing; what is typed next still goes into the field,
    // and Backspace is no back key then.
    stage->keyDown(platform::keys::ENTER, {});
    EXPECT_EQ(stage->focus(), nullptr);
    // The field goes from "H" to "Ha", back to "H", then to empty, and finally to "ok". Had either
    // Backspace gone to the stage, the text would differ and stageKeys would not be empty.
    stage->keyDown(0, "a");
    stage->keyDown(platform::keys::BACKSPACE, {});
    stage->keyDown(platform::keys::BACKSPACE, {});
    stage->keyDown(0, "ok");
    EXPECT_EQ(field->text(), "ok");
    EXPECT_TRUE(stageKeys.empty());

    // After a press elsewhere the keys belong to the stage again.
    stage->keyDown(platform::keys::ENTER, {});
    // This point lies on "other", which covers 0..100 by 200..300. Pressing there breaks the tie
    // to the field that Enter alone leaves in place.
    stage->pointerDown(50, 250);
    stage->pointerUp(50, 250);
    stage->keyDown(platform::keys::BACKSPACE, {});
    EXPECT_EQ(field->text(), "ok");
    EXPECT_EQ(stageKeys, std::vector<int>{platform::keys::BACKSPACE});

    // A field that went away, or lies in a part taking no input, is not typed into.
    stage->pointerDown(10, 10);
    stage->pointerUp(10, 10);
    stage->keyDown(platform::keys::ENTER, {});
    // The field is still the last one edited, but it now sits under a parent whose children take
    // no input. The "x" goes to the stage as its second key after Backspace; the Enter before it
    // went to the field and is not counted.
    stage->setMouseChildren(false);
    stage->keyDown(0, "x");
    stage->setMouseChildren(true);
    EXPECT_EQ(field->text(), "ok");
    EXPECT_EQ(stageKeys.size(), 2u);
}

TEST_F(StageInput, APressWatchEndsWithTheReleaseOrItsOwner) {
    int moves = 0, releases = 0;
    {
        platform::PressWatch watch;
        // No pointerDown is needed, since begin() starts the watch directly. The move and release
        // at (1, 1) count once each, and the release ends the watch, so the move to (2, 2) is
        // ignored.
        watch.begin(*stage, [&](const platform::PointerEvent&) { ++moves; },
                    [&](const platform::PointerEvent&) { ++releases; });
        stage->pointerMove(1, 1);
        stage->pointerUp(1, 1);
        EXPECT_FALSE(watch.active());
        stage->pointerMove(2, 2);
        // The same watch can begin again after it has ended, here with an empty release handler.
        // It is still active when the scope closes, so its destructor has to detach it; otherwise
        // the move to (3, 3) would raise moves to 2.
        watch.begin(*stage, [&](const platform::PointerEvent&) { ++moves; }, {});
    }
    stage->pointerMove(3, 3);  // the watch went with its owner
    stage->pointerUp(3, 3);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(releases, 1);
}
