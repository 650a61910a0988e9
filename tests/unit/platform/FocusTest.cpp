/*
 * Drives the keyboard focus of a stage with keys and presses and checks where it goes. The first
 * case tests the reading order on bare boxes; the fixture's cases then send keyDown, pointerDown
 * and pointerUp to a 400 x 400 stage and compare the focused node's name, the taps made and the
 * keys that came through to the stage. Two kinds of focus are kept apart: keyFocus() is the node
 * that keys go to, focus() the field being edited. The focus carries over from one key to the
 * next, so the order of the calls within a case matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Focus.h"
#include "platform/FocusOrder.h"
#include "platform/Keys.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

using platform::Event;
using platform::Node;
using platform::NodePtr;
using platform::Rect;
using platform::Stage;
namespace keys = platform::keys;

// The expected order lists indices into the boxes as given. In the third case the boxes begin at
// heights 4, 0 and 10 and are 40 high, so they form one line and are sorted by x: 0, 150, 300,
// which gives {1, 2, 0}. In the fourth the upper box has its middle at 25 and the other begins at
// 30, so the one further right in the upper line comes first or last by line, not by x.
TEST(FocusOrder, ReadsLinesTopToBottomAndEachLineLeftToRight) {
    struct Case {
        const char* what;
        std::vector<Rect> boxes;
        std::vector<std::size_t> order;
    } cases[] = {
        {"a column", {{0, 200, 100, 50}, {0, 0, 100, 50}, {0, 100, 100, 50}}, {1, 2, 0}},
        {"a grid given column by column", {{0, 0, 10, 10}, {0, 20, 10, 10}, {20, 0, 10, 10}, {20, 20, 10, 10}}, {0, 2, 1, 3}},
        {"a line whose boxes stand a little apart in height", {{300, 4, 100, 40}, {0, 0, 100, 40}, {150, 10, 100, 40}}, {1, 2, 0}},
        {"a box that only begins below the first one's middle starts a new line", {{100, 30, 50, 50}, {0, 0, 50, 50}}, {1, 0}},
        {"a tall box beside two short ones: its line holds those whose middle lies beside it",
         {{0, 0, 50, 200}, {100, 0, 50, 40}, {100, 150, 50, 100}, {100, 300, 50, 40}}, {0, 1, 2, 3}},
        {"boxes at one place keep their given order", {{5, 5, 10, 10}, {5, 5, 10, 10}, {0, 40, 10, 10}}, {0, 1, 2}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::readingOrder(c.boxes), c.order) << c.what;
}

namespace {

// Records what the keys and presses of a case lead to: taps holds the names of tapped buttons,
// stageKeys the codes of keys that reached the stage's listener, changes the number of focus
// changes. A key missing from stageKeys was taken on its way.
struct StageFocus : public ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::vector<std::string> taps, stageKeys;
    int changes = 0;
    platform::Subscription keyWatch, changeWatch;

    // The subscriptions are stored in members, so they are held for the whole case.
    void SetUp() override {
        keyWatch = stage->listen(platform::KeyEvent::KEY_DOWN, [this](Event& e) {
            stageKeys.push_back(std::to_string(static_cast<platform::KeyEvent&>(e).key()));
        });
        changeWatch = stage->listen(platform::focus::CHANGED, [this](Event&) { ++changes; });
    }
    // Without a parent the button goes on the stage; with one, x and y count from the parent. The
    // name is copied into the listener because the parameter is gone by the time a tap arrives.
    NodePtr button(const std::string& name, double x, double y, Node* parent = nullptr, double w = 80, double h = 40) {
        auto n = std::make_shared<Node>();
        n->graphics().fillRect({0, 0, w, h}, platform::Fill::solid(0xFFFFFF));
        n->setPosition(x, y);
        n->setName(name);
        n->setButtonMode(true);
        n->addEventListener(platform::pointer::TAP, [this, name](Event&) { taps.push_back(name); });
        (parent ? parent : stage.get())->addChild(n);
        return n;
    }
    std::string focused() const { return stage->keyFocus() ? stage->keyFocus()->name() : "-"; }
    // Presses the key n times and notes the focus after each press. It goes on from wherever the
    // focus is, so two calls in a row continue one walk.
    std::vector<std::string> tabs(int n, int key = keys::TAB, int modifiers = 0) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            stage->keyDown(key, "", modifiers);
            out.push_back(focused());
        }
        return out;
    }
    // Begins with the text "ab", so that typed letters can be told from what was there.
    std::shared_ptr<platform::TextField> field(const std::string& name, double x, double y) {
        auto f = std::make_shared<platform::TextField>();
        f->setName(name);
        f->setEditable(true);
        f->setWidth(100);
        f->setText("ab");
        f->setPosition(x, y);
        stage->addChild(f);
        return f;
    }
};

}  // namespace

TEST_F(StageFocus, TabVisitsTheTakingNodesInReadingOrderAndWraps) {
    // Added out of order; only what can take the focus is visited.
    button("bottom", 10, 300);
    button("right", 200, 10);
    // Two units lower than "right" but on the same line, so it is read first, being further left.
    button("left", 10, 12);
    button("middle", 10, 150);
    button("hidden", 100, 100)->setVisible(false);
    button("disabled", 100, 200)->setMouseEnabled(false);
    auto plain = button("plain", 300, 300);
    plain->setButtonMode(false);
    auto told = button("told", 300, 150);
    told->setButtonMode(false);
    // Takes the focus without being a button, because it is told to.
    told->setFocusable(true);
    auto leaving = std::make_shared<Node>();
    leaving->setMouseChildren(false);  // as a leaving screen
    stage->addChild(leaving);
    button("onLeaving", 300, 10, leaving.get());
    auto clip = std::make_shared<Node>();
    auto mask = std::make_shared<Node>();
    mask->graphics().fillRect({0, 0, 400, 100}, platform::Fill::solid(0xFFFFFF));
    clip->setMask(mask);
    // The mask moves along with the node: it shows the heights 200 to 300 of the stage.
    clip->setY(200);
    stage->addChild(clip);
    button("clipped", 200, 150, clip.get());  // wholly outside the mask
    // Reaches from 80 to 120 within the clip, of which 80 to 100 is visible. On the stage that is
    // 280 to 300, above "bottom", so it is visited before it although it stands further right.
    button("inClip", 200, 80, clip.get());    // half inside: counts, by its visible part

    // Six nodes can take the focus; the seventh and eighth press show that it starts again at the
    // first.
    EXPECT_EQ(tabs(8), (std::vector<std::string>{"left", "right", "middle", "told", "inClip", "bottom", "left", "right"}));
    EXPECT_TRUE(stage->focusShown());
    EXPECT_EQ(stage->focusBox(*stage->findByName("inClip")).h, 20);
    EXPECT_TRUE(stageKeys.empty()) << "Tab goes no further";
}

TEST_F(StageFocus, ShiftTabGoesBackEitherWayItIsReported) {
    button("a", 10, 10);
    button("b", 10, 100);
    button("c", 10, 200);
    // With no focus yet, going back starts at the last node, and after the first it wraps to the
    // last again. The calls below go on from there: "c" back to "a", then forward to "b".
    EXPECT_EQ(tabs(4, keys::TAB, keys::SHIFT), (std::vector<std::string>{"c", "b", "a", "c"}));
    EXPECT_EQ(tabs(2, keys::BACKTAB, keys::SHIFT), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(tabs(1), std::vector<std::string>{"b"});
}

TEST_F(StageFocus, AScopeHoldsTheFocusAndTabResumesAfterItGoes) {
    button("a", 10, 10);
    button("b", 10, 100);
    button("c", 10, 200);
    // Leaves the focus on "b", the place to come back to once the sheet is gone.
    tabs(2);
    auto sheet = std::make_shared<Node>();
    sheet->setFocusScope(true);
    stage->addChild(sheet);
    button("s1", 200, 300, sheet.get());
    button("s2", 200, 350, sheet.get());
    // The third press returns to "s1": the walk wraps inside the sheet and does not reach the
    // buttons behind it.
    EXPECT_EQ(tabs(3), (std::vector<std::string>{"s1", "s2", "s1"}));
    sheet->removeFromParent();
    EXPECT_EQ(focused(), "-");
    // A walk that had forgotten its place would begin at "a" again.
    EXPECT_EQ(tabs(1), std::vector<std::string>{"c"}) << "on from the node focused before the sheet";
}

TEST_F(StageFocus, EnterAndSpaceActivateOnlyWhileTheFocusIsShown) {
    auto a = button("a", 10, 10);
    int activated = 0;
    auto b = button("b", 10, 100);
    b->setActivation([&] { ++activated; });
    // A press gives the focus without the ring: Enter goes on to the stage as before.
    stage->pointerDown(20, 20);
    stage->pointerUp(20, 20);
    EXPECT_EQ(focused(), "a");
    EXPECT_FALSE(stage->focusShown());
    // The press may leave a tap behind; clearing the list makes sure that only taps caused by keys
    // are counted below.
    taps.clear();
    stage->keyDown(keys::RETURN, "");
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(stageKeys.size(), 1u);

    stage->keyDown(keys::TAB, "");  // from the pressed node on
    EXPECT_EQ(focused(), "b");
    stage->keyDown(keys::RETURN, "");
    stage->keyDown(keys::SPACE, " ");
    EXPECT_EQ(activated, 2) << "the activation replaces the tap";
    EXPECT_TRUE(taps.empty());
    // Wraps from "b" to "a", the button without an activation of its own.
    stage->keyDown(keys::TAB, "");
    stage->keyDown(keys::ENTER, "");
    stage->keyDown(keys::SPACE, " ");
    EXPECT_EQ(taps, (std::vector<std::string>{"a", "a"})) << "without one: a tap at the centre";
    // Still the one Return from before the ring was shown: while it is shown, Enter and Space are
    // used up by the focused node.
    EXPECT_EQ(stageKeys.size(), 1u);
}

TEST_F(StageFocus, KeysGoToTheFocusedNodeAndItsParentsFirst) {
    auto list = std::make_shared<Node>();
    stage->addChild(list);
    auto row = button("row", 10, 10, list.get());
    std::vector<std::string> heard;
    // The result says whether the key is taken. Left stops at the row; Shift and Down is refused
    // here and taken by the list; Up is refused by both and comes out at the stage. So the row
    // hears three keys and the list two.
    row->setFocusKeys([&](int key, int) {
        heard.push_back("row");
        return key == keys::LEFT;
    });
    list->setFocusKeys([&](int key, int mods) {
        heard.push_back("list");
        return key == keys::DOWN && mods == keys::SHIFT;
    });
    stage->keyDown(keys::TAB, "");
    stage->keyDown(keys::LEFT, "");
    stage->keyDown(keys::DOWN, "", keys::SHIFT);
    stage->keyDown(keys::UP, "");
    EXPECT_EQ(heard, (std::vector<std::string>{"row", "row", "list", "row", "list"}));
    EXPECT_EQ(stageKeys, std::vector<std::string>{std::to_string(keys::UP)}) << "what nobody takes goes on";
}

TEST_F(StageFocus, MovingWithinAGroupStopsAtItsEnds) {
    auto list = std::make_shared<Node>();
    stage->addChild(list);
    button("before", 10, 0);
    button("r1", 10, 50, list.get());
    button("r2", 10, 100, list.get());
    button("r3", 10, 150, list.get());
    stage->setKeyFocus(list->childAt(0).get(), true);
    std::vector<std::string> seen;
    for (int step : {1, 1, 1, -1, -1, -1}) {
        // The list bounds the search, and with false as the last argument the focus stays put at
        // either end: the third step forward remains on "r3" and the last step back on "r1". The
        // button "before", which stands above the list, is not reached.
        stage->moveKeyFocus(step, list.get(), false);
        seen.push_back(focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"r2", "r3", "r3", "r2", "r1", "r1"}));
}

TEST_F(StageFocus, APressMovesTheFocusToThePressedNodeOrClearsItAndHidesTheRing) {
    auto a = button("a", 10, 10);
    // The icon cannot take the focus itself, so a press on it has to find its way up to the button
    // that holds it.
    auto icon = std::make_shared<Node>();
    icon->graphics().fillRect({0, 0, 10, 10}, platform::Fill::solid(0));
    a->addChild(icon);
    auto plain = std::make_shared<Node>();
    plain->graphics().fillRect({0, 0, 50, 50}, platform::Fill::solid(0));
    plain->setPosition(300, 300);
    stage->addChild(plain);
    button("b", 10, 100);
    stage->keyDown(keys::TAB, "");
    stage->keyDown(keys::TAB, "");
    EXPECT_EQ(focused(), "b");
    EXPECT_TRUE(stage->focusShown());
    // Counted just before the press, since the two Tabs have already caused changes. The check
    // asks for at least one more, not for an exact number.
    const int before = changes;
    stage->pointerDown(15, 15);  // on the icon inside "a"
    EXPECT_EQ(focused(), "a");
    EXPECT_FALSE(stage->focusShown());
    EXPECT_GT(changes, before);
    stage->pointerUp(15, 15);
    stage->pointerDown(310, 310);
    stage->pointerUp(310, 310);
    // The plain node takes no focus and neither does a parent of it, so the press leaves none.
    EXPECT_EQ(focused(), "-");
}

TEST_F(StageFocus, AFieldKeepsItsKeysButTabLeavesItAndEscapeEndsTheEditing) {
    auto f = field("field", 10, 10);
    button("after", 10, 200);
    stage->keyDown(keys::TAB, "");
    EXPECT_EQ(focused(), "field");
    EXPECT_EQ(stage->focus(), nullptr) << "focus alone does not edit";
    stage->keyDown('C', "c");  // typing starts editing, and the key goes in
    EXPECT_EQ(stage->focus(), f.get());
    EXPECT_EQ(f->text(), "abc");
    // The space is typed into the text instead of activating anything, and Backspace removes it,
    // so "abc" stands again. Up is kept by the field too, as the empty stageKeys below shows.
    stage->keyDown(keys::SPACE, " ");
    stage->keyDown(keys::BACKSPACE, "");
    stage->keyDown(keys::UP, "");
    EXPECT_EQ(f->text(), "abc");
    stage->keyDown(keys::ESCAPE, "");
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(focused(), "field");
    EXPECT_TRUE(stageKeys.empty()) << "Escape only ended the editing, it did not go back";
    stage->keyDown(keys::ESCAPE, "");
    EXPECT_EQ(stageKeys.size(), 1u) << "the next Escape is back";
    stage->keyDown(keys::RETURN, "");
    EXPECT_EQ(stage->focus(), f.get()) << "Enter edits again";
    // One Tab does both: it ends the editing and moves the focus on.
    stage->keyDown(keys::TAB, "");
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(focused(), "after");
    stage->keyDown(keys::TAB, "", keys::SHIFT);
    EXPECT_EQ(focused(), "field");
    EXPECT_EQ(f->text(), "abc");
}

TEST_F(StageFocus, AFocusThatGoesIsNoFocus) {
    auto a = button("a", 10, 10);
    stage->keyDown(keys::TAB, "");
    EXPECT_EQ(focused(), "a");
    a->removeFromParent();
    // The case still holds the node through a, so here it is the removal from the stage that ends
    // the focus, not the node's destruction. The reset below then destroys it before the next key
    // arrives.
    EXPECT_EQ(stage->keyFocus(), nullptr);
    EXPECT_FALSE(stage->focusShown());
    a.reset();
    stage->keyDown(keys::RETURN, "");  // nothing to activate, nothing crashes
    EXPECT_EQ(stageKeys.size(), 1u);
}

TEST(FocusNode, RoleAndNameForAssistiveTechnology) {
    Node plain;
    EXPECT_FALSE(plain.focusable());
    EXPECT_EQ(plain.focusRole(), platform::FocusRole::None);
    Node button;
    button.setButtonMode(true);
    EXPECT_TRUE(button.focusable());
    EXPECT_EQ(button.focusRole(), platform::FocusRole::Button);
    // A role that is set replaces the one that button mode implies, and setFocusable(false)
    // likewise outweighs button mode.
    button.setFocusRole(platform::FocusRole::Tab);
    EXPECT_EQ(button.focusRole(), platform::FocusRole::Tab);
    button.setFocusable(false);
    EXPECT_FALSE(button.focusable());

    auto row = std::make_shared<Node>();
    for (const char* t : {"Fieber", "", "38,5 °C"}) {
        auto label = std::make_shared<platform::TextField>();
        label->setText(t);
        row->addChild(label);
    }
    auto hidden = std::make_shared<platform::TextField>();
    hidden->setText("versteckt");
    hidden->setVisible(false);
    row->addChild(hidden);
    // The shown texts are joined by one space. The empty label adds no second space, and the
    // hidden one is left out.
    EXPECT_EQ(platform::focusName(*row), "Fieber 38,5 °C");
}

TEST_F(StageFocus, AGroupIsReadWholeWhereItsFirstNodeStands) {
    // A page whose last row lies under a bar drawn over it, and a loose button beside the page.
    auto page = std::make_shared<Node>();
    page->setFocusGroup(true);
    stage->addChild(page);
    auto bar = std::make_shared<Node>();
    bar->setFocusGroup(true);
    stage->addChild(bar);
    // Shares a line with "loose", which begins at 40, and stands left of it, so the page's turn
    // comes first and all its rows are read before "loose".
    button("row1", 0, 50, page.get());
    button("row2", 0, 300, page.get());
    // At nearly the same height as the tabs at 350. Without the groups it would be read among
    // them; as part of the page it comes before both.
    button("row3", 0, 355, page.get());  // under the bar
    button("tab1", 0, 350, bar.get());
    button("tab2", 200, 350, bar.get());
    button("loose", 300, 40);
    EXPECT_EQ(tabs(6), (std::vector<std::string>{"row1", "row2", "row3", "loose", "tab1", "tab2"}));
    // Within a group the search stays inside it.
    stage->setKeyFocus(page->childAt(0).get(), true);
    // Going back from the first row finds nothing earlier in the page, so the focus stays, though
    // other nodes on the stage could take it.
    stage->moveKeyFocus(-1, page.get(), false);
    EXPECT_EQ(focused(), "row1");
}
