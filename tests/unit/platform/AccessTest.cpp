/*
 * Builds small scenes on a stage and checks the tree that describes them to assistive technology:
 * which nodes become items, their names, roles, states, order and nesting, and what performing an
 * action does. A case adds nodes to the fixture's 400 x 400 stage, calls read() and looks at the
 * items. The tree's top, focused and byId, like an item's children and parent, hold indices into
 * the items of that same tree. After a change to the scene the cases read again to see its effect.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Access.h"
#include "platform/Bitmap.h"
#include "platform/BitmapNode.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

std::shared_ptr<TextField> text(const std::string& t, double x = 0, double y = 0) {
    auto f = std::make_shared<TextField>();
    f->setText(t);
    f->setPosition(x, y);
    return f;
}

// The fill starts at the node's own origin, so x and y place its top left corner in the parent and
// the box reaches w and h from there.
NodePtr box(double x, double y, double w, double h) {
    auto n = std::make_shared<Node>();
    n->graphics().fillRect({0, 0, w, h}, Fill::solid(0xff0000));
    n->setPosition(x, y);
    return n;
}

// Turns indices into names, so that a failed comparison prints words. The indices must come from t
// or from a tree read from the same unchanged stage.
std::vector<std::string> names(const access::Tree& t, const std::vector<std::size_t>& which) {
    std::vector<std::string> out;
    for (std::size_t i : which) out.push_back(t.items[i].name);
    return out;
}

// The picture names go by the bitmap's address, not by its pixels: fever is called "Fieber", and
// swirl, like other bitmaps, gets an empty name. The lambda reads fever through this each time it
// is called.
struct Description : public ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    BitmapPtr fever = Bitmap::fromImage(QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
    BitmapPtr swirl = Bitmap::fromImage(QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
    access::PictureNames pictures = [this](const Bitmap& b) { return &b == fever.get() ? "Fieber" : ""; };
    access::Tree read() { return access::describe(*stage, pictures); }
};

}  // namespace

// A break after a hyphen joins the halves: "Gesundheits-\nratgeber" loses the hyphen, while
// "Mutter-\nKind-Pass", which goes on with a capital, keeps it. Other breaks become one space,
// even two in a row, and a break at the end leaves nothing.
TEST_F(Description, ATextIsNamedAsItReadsOnOneLine) {
    const struct {
        const char* shown;
        const char* name;
    } cases[] = {
        {"Tagebuch", "Tagebuch"},
        {"Gesundheits-\nratgeber", "Gesundheitsratgeber"},
        {"Melodien\n& Geräusche", "Melodien & Geräusche"},
        {"Mutter-\nKind-Pass", "Mutter-Kind-Pass"},
        {"Temperatur: 38,5 °C", "Temperatur: 38,5 °C"},
        {"zwei\n\nAbsätze\n", "zwei Absätze"},
    };
    for (const auto& c : cases) {
        // The stage is shared by the rows of the table, so the last text has to go before exactly
        // one top item can be expected.
        stage->removeChildren();
        stage->addChild(text(c.shown));
        const auto t = read();
        ASSERT_EQ(t.top.size(), 1u) << c.shown;
        EXPECT_EQ(t.items[t.top[0]].role, AccessRole::Text);
        EXPECT_EQ(t.items[t.top[0]].name, c.name) << c.shown;
    }
}

TEST_F(Description, HiddenTransparentLeavingAndDecorativeNodesAreNotThere) {
    auto hidden = text("unsichtbar");
    hidden->setVisible(false);
    auto clear = text("durchsichtig");
    clear->setAlpha(0);
    // Only the parent is marked, yet its text "geht" must vanish with it: the mark covers what is
    // inside.
    auto leaving = box(0, 0, 50, 50);
    leaving->setAccessHidden(true);
    leaving->addChild(text("geht"));
    // The lookup gives swirl an empty name, and that makes this picture a decoration. The picture
    // of fever below has a name and becomes an Image item.
    auto decoration = std::make_shared<BitmapNode>(swirl);
    auto empty = text("");
    auto group = box(0, 100, 100, 100);  // a plain node: its texts come up to the top
    group->addChild(text("drinnen", 0, 0));
    for (const NodePtr& n : std::vector<NodePtr>{hidden, clear, leaving, decoration, empty, group}) stage->addChild(n);
    auto picture = std::make_shared<BitmapNode>(fever);
    picture->setPosition(0, 300);
    stage->addChild(picture);
    const auto t = read();
    EXPECT_EQ(names(t, t.top), (std::vector<std::string>{"drinnen", "Fieber"}));
    EXPECT_EQ(t.items[t.top[1]].role, AccessRole::Image);
    // Shown again, it is back.
    leaving->setAccessHidden(false);
    // The names come from one reading and the indices from another; they fit because the stage
    // does not change in between. The order follows the heights 0, 100 and 300.
    EXPECT_EQ(names(read(), read().top), (std::vector<std::string>{"geht", "drinnen", "Fieber"}));
}

TEST_F(Description, AButtonIsOneItemNamedByItsTextsOrItsPicture) {
    auto row = box(0, 0, 300, 50);
    row->setButtonMode(true);
    row->setFocusRole(FocusRole::ListItem);
    // The row has texts, so they make up its name, joined by a space, and the picture's name moves
    // to the description. The next button has a picture alone, which then gives the name and
    // leaves the description empty.
    row->addChild(std::make_shared<BitmapNode>(fever));
    row->addChild(text("Temperatur:", 20, 0));
    row->addChild(text("38,5 °C", 200, 0));
    auto pictureButton = std::make_shared<BitmapNode>(fever);
    pictureButton->setButtonMode(true);
    pictureButton->setPosition(0, 100);
    auto named = box(0, 200, 50, 50);
    named->setButtonMode(true);
    named->addChild(text("x"));
    // A name that is set wins over the text "x" inside.
    named->setAccessName("Schließen");
    auto off = box(0, 200, 50, 50);
    off->setButtonMode(true);
    off->setMouseEnabled(false);
    off->addChild(text("Aus"));
    // Moved to x 100 on the same line as the box before it, so it is read fourth and t.top[3] is
    // this one.
    off->setX(100);
    for (const NodePtr& n : std::vector<NodePtr>{row, pictureButton, named, off}) stage->addChild(n);
    const auto t = read();
    ASSERT_EQ(t.top.size(), 4u);
    const auto& r = t.items[t.top[0]];
    EXPECT_EQ(r.role, AccessRole::ListItem);
    EXPECT_EQ(r.name, "Temperatur: 38,5 °C");
    EXPECT_EQ(r.description, "Fieber");
    EXPECT_TRUE(r.children.empty()) << "what is inside a row is the row";
    EXPECT_EQ(r.states & access::FOCUSABLE, access::FOCUSABLE);
    EXPECT_EQ(r.actions, access::PRESS);
    const auto& p = t.items[t.top[1]];
    EXPECT_EQ(p.role, AccessRole::Button);
    EXPECT_EQ(p.name, "Fieber");
    EXPECT_EQ(p.description, "");
    EXPECT_EQ(t.items[t.top[2]].name, "Schließen");
    const auto& o = t.items[t.top[3]];
    EXPECT_EQ(o.name, "Aus");
    // Masking both bits and comparing with one checks two things at once: DISABLED is set and
    // FOCUSABLE is not.
    EXPECT_EQ(o.states & (access::DISABLED | access::FOCUSABLE), access::DISABLED);
    EXPECT_EQ(o.actions, 0u);
}

TEST_F(Description, SiblingsAreInReadingOrderAndListsHoldTheirRows) {
    auto list = box(0, 100, 300, 200);
    list->setAccessRole(AccessRole::List);
    // The rows are added from the bottom up, at heights 100, 50 and 0, so the expected order can
    // come from their positions and not from the order of adding. The two texts beside each other
    // below are added right before left for the same reason.
    for (int i = 2; i >= 0; --i) list->addChild(text("Zeile " + std::to_string(i), 0, i * 50));
    stage->addChild(list);
    stage->addChild(text("rechts", 200, 0));
    stage->addChild(text("links", 0, 0));
    const auto t = read();
    // The empty third name is the list itself: its rows do not lend it a name, they stay its
    // children.
    EXPECT_EQ(names(t, t.top), (std::vector<std::string>{"links", "rechts", ""}));
    const auto& l = t.items[t.top[2]];
    EXPECT_EQ(l.role, AccessRole::List);
    EXPECT_EQ(names(t, l.children), (std::vector<std::string>{"Zeile 0", "Zeile 1", "Zeile 2"}));
    for (std::size_t c : l.children) EXPECT_EQ(t.items[c].parent, t.top[2]);
}

TEST_F(Description, AnOpenSheetIsTheWholeTreeAsAModalDialogNamedByItsHeading) {
    stage->addChild(text("dahinter"));
    auto sheet = box(0, 200, 400, 200);
    // The focus scope is what turns the sheet into a modal dialog and keeps "dahinter" out of the
    // tree. The heading names the dialog and still remains its first child.
    sheet->setFocusScope(true);
    auto title = text("Art des Eintrags", 0, 0);
    title->setAccessRole(AccessRole::Heading);
    sheet->addChild(title);
    auto choice = box(0, 60, 300, 50);
    choice->setButtonMode(true);
    choice->addChild(text("Fieber"));
    // Setting a checked state also makes the item checkable, so both bits are expected.
    choice->setAccessChecked(true);
    sheet->addChild(choice);
    stage->addChild(sheet);
    const auto t = read();
    ASSERT_EQ(t.top.size(), 1u);
    const auto& d = t.items[t.top[0]];
    EXPECT_EQ(d.role, AccessRole::Dialog);
    EXPECT_EQ(d.name, "Art des Eintrags");
    EXPECT_EQ(d.states & access::MODAL, access::MODAL);
    EXPECT_EQ(names(t, d.children), (std::vector<std::string>{"Art des Eintrags", "Fieber"}));
    EXPECT_EQ(t.items[d.children[1]].states & (access::CHECKABLE | access::CHECKED), access::CHECKABLE | access::CHECKED);
    // A hidden sheet no longer holds the tree, and what lies behind it is described again.
    sheet->setVisible(false);
    EXPECT_EQ(names(read(), read().top), std::vector<std::string>{"dahinter"});
}

TEST_F(Description, FocusOffscreenAndClippedStates) {
    auto a = box(0, 0, 50, 50);
    a->setButtonMode(true);
    a->addChild(text("A"));
    auto below = box(0, 500, 50, 50);
    below->setButtonMode(true);
    below->addChild(text("B"));
    auto clipped = box(0, 100, 100, 100);
    // The mask shows the top 20 units of the node, while the button inside begins at 50, so
    // nothing of "C" can be seen although it lies within the stage.
    clipped->setMask(box(0, 0, 100, 20));
    auto hiddenByMask = box(0, 50, 50, 30);
    hiddenByMask->setButtonMode(true);
    hiddenByMask->addChild(text("C"));
    clipped->addChild(hiddenByMask);
    auto title = text("Titel", 200, 0);
    for (const NodePtr& n : std::vector<NodePtr>{a, below, clipped, title}) stage->addChild(n);
    // Returns a copy, so the result stays valid when t is read again. A name that is not found
    // gives a default item.
    auto item = [&](const access::Tree& t, const std::string& name) {
        for (const auto& i : t.items)
            if (i.name == name) return i;
        return access::Item{};
    };
    auto t = read();
    EXPECT_EQ(t.focused, access::NONE);
    EXPECT_EQ(item(t, "A").states & access::OFFSCREEN, 0u);
    EXPECT_EQ(item(t, "B").states & access::OFFSCREEN, access::OFFSCREEN);
    EXPECT_EQ(item(t, "C").states & access::OFFSCREEN, access::OFFSCREEN) << "clipped away by the mask";
    EXPECT_DOUBLE_EQ(item(t, "B").box.y, 500);
    // A reader starts at a title while nothing has the focus, then follows the focus.
    stage->setReadingStart(title.get());
    t = read();
    // The focus is used as an index next, and NONE is no index, so the case has to stop here if
    // nothing is focused.
    ASSERT_NE(t.focused, access::NONE);
    EXPECT_EQ(t.items[t.focused].name, "Titel");
    stage->setKeyFocus(a.get(), true);
    t = read();
    EXPECT_EQ(t.items[t.focused].name, "A");
    // The key focus replaces the reading start, so the title must give up its state.
    EXPECT_EQ(item(t, "Titel").states & access::FOCUSED, 0u);
}

TEST_F(Description, ActionsPressLikeATapAndTurnAWheel) {
    auto button = box(0, 0, 50, 50);
    button->setButtonMode(true);
    int taps = 0;
    button->addEventListener(pointer::TAP, [&](Event&) { ++taps; });
    auto wheel = box(100, 0, 50, 50);
    int value = 5;
    wheel->setAccessName("Stunde");
    wheel->setAccessRole(AccessRole::Wheel);
    // The first function gives the value as text, which also ends up in the name as "Stunde: 5";
    // the second receives the step, 1 for INCREMENT and -1 for DECREMENT.
    wheel->setAccessValue([&] { return std::to_string(value); }, [&](int step) { value += step; });
    stage->addChild(button);
    stage->addChild(wheel);
    const auto t = read();
    const auto& w = t.items[t.byId.at(wheel->serial())];
    EXPECT_EQ(w.name, "Stunde: 5");
    EXPECT_EQ(w.value, "5");
    EXPECT_EQ(w.actions, access::INCREMENT | access::DECREMENT);
    EXPECT_TRUE(access::perform(*stage, *button, access::PRESS));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(access::perform(*stage, *button, access::INCREMENT));
    EXPECT_TRUE(access::perform(*stage, *wheel, access::INCREMENT));
    EXPECT_TRUE(access::perform(*stage, *wheel, access::INCREMENT));
    EXPECT_TRUE(access::perform(*stage, *wheel, access::DECREMENT));
    // Two steps up and one down: 5 + 1 + 1 - 1 = 6.
    EXPECT_EQ(value, 6);
    EXPECT_FALSE(access::perform(*stage, *wheel, access::PRESS));
    button->setVisible(false);
    EXPECT_FALSE(access::perform(*stage, *button, access::PRESS)) << "no press on what is not shown";
    EXPECT_EQ(taps, 1);
}

// What lies half or more under a block painted over it (rows behind the tab
// bar) is out of sight; what lies over the block, or in it, is not.
TEST_F(Description, RowsUnderABlockPaintedOverThemAreOffscreen) {
    // Both blocks are focus groups. The bar covers the heights 300 to 400 of the screen, and the
    // rows are placed against that edge.
    auto screen = box(0, 0, 400, 400);
    screen->setFocusGroup(true);
    auto bar = box(0, 300, 400, 100);
    bar->setFocusGroup(true);
    // The limit itself counts as hidden: "half under" reaches from 280 to 320, so 20 of its 40
    // units lie behind the bar.
    const struct {
        const char* name;
        double y, h;
        bool offscreen;
    } rows[] = {
        {"clear", 200, 50, false},
        {"a little under", 260, 50, false},  // 10 of 50 behind the bar
        {"half under", 280, 40, true},
        {"wholly under", 320, 40, true},
    };
    for (const auto& r : rows) {
        auto row = box(0, r.y, 400, r.h);
        row->setButtonMode(true);
        row->setAccessName(r.name);
        screen->addChild(row);
    }
    // Within the bar at 20, so at 320 on the stage, the same height as the row "wholly under". It
    // stays in sight because it belongs to the block that covers the row.
    auto tab = box(0, 20, 100, 60);
    tab->setButtonMode(true);
    tab->setAccessName("Tab");
    bar->addChild(tab);
    auto states = [&](const access::Tree& t) {
        std::map<std::string, bool> out;
        for (const auto& i : t.items) out[i.name] = (i.states & access::OFFSCREEN) != 0;
        return out;
    };
    stage->addChild(screen);
    stage->addChild(bar);
    auto t = read();
    for (const auto& r : rows) EXPECT_EQ(states(t)[r.name], r.offscreen) << r.name;
    EXPECT_FALSE(states(t)["Tab"]) << "the block's own nodes";
    // The same block painted below the rows hides none of them.
    stage->removeChild(bar);
    // Index 0 is painted first, so the bar keeps its place but now lies beneath the screen and its
    // rows.
    stage->addChildAt(bar, 0);
    t = read();
    for (const auto& r : rows) EXPECT_FALSE(states(t)[r.name]) << r.name;
}
