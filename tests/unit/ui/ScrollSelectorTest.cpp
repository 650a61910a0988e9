/*
 * Drives the real selector sheet inside a running app with simulated presses, moves and clock
 * ticks, and checks where its list ends up, which entry it reports and how it looks. open()
 * fetches a selector from the manager, fills it, attaches counters for its two events and starts
 * it; the pointer helpers then act in the sheet's own units. A drag moves the column, the release
 * lets it coast, and the fixture's clock has to run before the resting position can be read. A
 * last test works on single item views without a sheet and checks the common caption size.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>

#include "support/AppFixture.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/ScrollSelector.h"
#include "ui/ScrollSelectorItem.h"
#include "ui/PillButton.h"
#include "ui/SheetTitle.h"

namespace {

// The app with a selector opened on demand. Entry i has the caption "i+1 kg" and the value "i+1",
// so the entry at index 2 reports "3".
struct Sheet : ::testing::Test {
    AppFixture f;
    std::shared_ptr<ui::ScrollSelector> sel;
    std::vector<ui::ScrollSelectorEntryPtr> entries;
    // Both counters run on across open(); a test that opens several selectors and counts per case
    // has to reset them itself.
    int selected = 0, cancelled = 0;

    void SetUp() override { f.start(); }

    void open(int n, int preselect = -1) {
        sel = f.manager().getScrollSelector();
        entries.clear();
        for (int i = 0; i < n; ++i) {
            entries.push_back(
                std::make_shared<ui::ScrollSelectorEntry>(std::to_string(i + 1) + " kg", std::to_string(i + 1)));
            sel->addEntry(entries.back());
        }
        if (preselect >= 0) sel->setSelectedEntry(entries[preselect]);
        // The listeners come after the preselection, so the counters show only what is raised from
        // here on.
        sel->addEventListener(ui::ScrollSelector::EVENT_SELECTED, [this](platform::Event&) { ++selected; });
        sel->addEventListener(ui::ScrollSelector::EVENT_CANCEL, [this](platform::Event&) { ++cancelled; });
        sel->start();
    }

    // Pointer helpers in the selector's units.
    platform::Point at(double x, double y) { return f.app().globalToLocal(sel->localToGlobal({x, y})); }
    // The sheet lies at the bottom of the viewport, so a point goes through at() into the app's
    // units before the fixture gets it. A negative y is above the sheet.
    void press(double x, double y) { auto p = at(x, y); f.press(p.x, p.y); }
    void move(double x, double y) { auto p = at(x, y); f.move(p.x, p.y); }
    void release(double x, double y) { auto p = at(x, y); f.release(p.x, p.y); }
    // A finger drag from (x, y) by dy in equal moves; the pointer stays down.
    void dragBy(double x, double y, double dy, double step = 20) {
        press(x, y);
        // Each move is at most `step` long, and the last one sets the speed of the coasting: -150
        // by 30 gives five moves of -30. At least one move is made, even for a dy of 0.
        const int n = std::max(1, static_cast<int>(std::ceil(std::abs(dy) / step)));
        for (int i = 1; i <= n; ++i) move(x, y + dy * i / n);
    }
    void dragAndLetGo(double dy) {
        dragBy(10, 200, dy);
        release(10, 200 + dy);
        // The release may leave the list coasting, so the clock runs on until it rests; otherwise
        // positions would be read in mid-movement.
        f.idle();
    }

    // How far the list has scrolled from its top, in units.
    double scrolled() const { return sel->offset() * ui::ScrollSelector::ITEM_HEIGHT + (19 - sel->column().y()); }
    // Gives null when the entry is scrolled so far out that none of the views holds it, which the
    // tests also use as proof that it is gone.
    ui::ScrollSelectorItem* viewOf(int entry) const {
        for (auto& v : sel->views())
            if (v->entry() == entries[entry]) return v.get();
        return nullptr;
    }
    int markedViews() const {
        int n = 0;
        for (auto& v : sel->views()) n += v->marked();
        return n;
    }
    // The centre of the view that shows an entry, in the selector's units.
    platform::Point centreOf(int entry) const {
        // The entry must have a view at this moment. 39.2 is half of a 78.4 row, and the view's y
        // counts from the column's top, so both are added.
        const auto* v = viewOf(entry);
        return {v->x() + 300, sel->column().y() + v->y() + 39.2};
    }
};

}  // namespace

TEST_F(Sheet, LiesAtTheBottomOfTheViewportOverADimmedScreen) {
    // Rendered before the sheet opens, as the reference for the dimming below.
    const QImage before = f.host->renderFrame();
    open(8);
    EXPECT_EQ(sel->x(), 0);
    EXPECT_DOUBLE_EQ(sel->y(), f.manager().height() - 432);
    EXPECT_EQ(sel->sheetWidth(), 640);
    EXPECT_EQ(sel->sheetHeight(), 432);
    auto& c = *f.manager().container();
    EXPECT_EQ(c.childAt(c.numChildren() - 1).get(), sel.get());
    EXPECT_TRUE(sel->cacheAsBitmap());
    // The dimmed part covers the viewport down to the sheet.
    const platform::Rect b = sel->contentBounds();
    // The bounds reach above the sheet's own origin by the rest of the viewport, so their height
    // is the whole viewport and not just 432.
    EXPECT_NEAR(b.y, -(f.manager().height() - 432), 1e-9);
    EXPECT_NEAR(b.h, f.manager().height(), 1e-9);

    const QImage after = f.host->renderFrame();
    const QPoint dimmed(540, 500);  // device pixels, above the sheet
    // A fifth of the brightness is left: a red of 200 becomes about 40. The margin of 3 allows for
    // rounding in the colours.
    EXPECT_NEAR(qRed(after.pixel(dimmed)), qRed(before.pixel(dimmed)) * 0.2, 3);
    EXPECT_NEAR(qGreen(after.pixel(dimmed)), qGreen(before.pixel(dimmed)) * 0.2, 3);
}

TEST_F(Sheet, RemoveTakesOnlyASelectorOffTheTop) {
    open(3);
    auto& c = *f.manager().container();
    auto picture = std::make_shared<platform::Node>();
    picture->graphics().fillRect({0, 0, 100, 100}, platform::Fill::solid(0xFFFFFF));
    f.manager().showOverlay(picture);
    f.manager().removeScrollSelector();
    // The overlay is the top child now, so the call must leave the selector where it is; once the
    // overlay is closed, the same call takes it off.
    EXPECT_EQ(sel->parent(), &c);
    f.manager().closeOverlay();
    f.manager().removeScrollSelector();
    EXPECT_EQ(sel->parent(), nullptr);
    const int n = c.numChildren();
    f.manager().removeScrollSelector();  // the tab bar is on top now
    EXPECT_EQ(c.numChildren(), n);
}

TEST_F(Sheet, ShortListsDoNotScrollAndSixEntriesMoveOneEntryAtMost) {
    struct Case {
        int entries;
        double dy;
        double y;  // the column's top at the end of the drag
    } cases[] = {{3, -150, 19}, {5, -300, 19}, {5, 120, 19}, {6, -40, -21}, {6, -300, -59.4}, {6, 80, 19}};
    for (const auto& c : cases) {
        open(c.entries);
        dragBy(10, 200, c.dy);
        EXPECT_NEAR(sel->column().y(), c.y, 1e-9) << c.entries << " entries, " << c.dy;
        release(10, 200 + c.dy);
        f.idle();
        // Coasting may carry a six-entry list further after the release, but not past 411 - 6 *
        // 78.4 = -59.4 or back over 19.
        EXPECT_GE(sel->column().y(), -59.4 - 1e-9);
        EXPECT_LE(sel->column().y(), 19);
        f.manager().removeScrollSelector();
    }
}

TEST_F(Sheet, TwentyFourEntriesDraggedToTheEnd) {
    open(24);
    dragAndLetGo(-3000);
    EXPECT_EQ(sel->offset(), 17);
    EXPECT_NEAR(sel->column().y(), -137.8, 1e-9);
    ASSERT_NE(viewOf(23), nullptr);
    // Entry 23 is the seventh view, at 6 * 78.4 = 470.4 in the column, so its lower edge is -137.8
    // + 470.4 + 78.4 = 411.
    EXPECT_NEAR(sel->column().y() + viewOf(23)->y() + ui::ScrollSelectorItem::HEIGHT, 411, 1e-9);
    dragAndLetGo(3000);
    EXPECT_EQ(sel->offset(), 0);
    EXPECT_EQ(sel->column().y(), 19);
}

TEST_F(Sheet, CoastsAfterTheReleaseAndStops) {
    open(100);
    dragBy(10, 300, -150, 30);  // last step -30
    EXPECT_DOUBLE_EQ(sel->step(), -30);
    const double before = scrolled();
    release(10, 150);
    EXPECT_TRUE(sel->coasting());
    // Each tick moves the list by 0.9 of the step before. From 30, the 32nd tick still moves it by
    // just over 1 and the 33rd by 0.927, which ends the coasting. A hundred entries leave enough
    // room for the full 261.65 units.
    f.tick(32);
    EXPECT_TRUE(sel->coasting());
    f.tick(1);
    EXPECT_FALSE(sel->coasting());
    EXPECT_EQ(sel->step(), 0);
    EXPECT_NEAR(scrolled() - before, 261.65, 0.01);
}

TEST_F(Sheet, CoastingEndsEarlierAtTheEndOfTheList) {
    open(10);
    dragBy(10, 300, -200, 30);
    release(10, 100);
    f.idle();
    // Ten entries can travel 10 * 78.4 - 392 = 392 units. The drag uses 200 and free coasting
    // would add about 248, so the end of the list stops it: 3 * 78.4 + 156.8 = 392.
    EXPECT_EQ(sel->offset(), 3);
    EXPECT_NEAR(sel->column().y(), -137.8, 1e-9);
}

TEST_F(Sheet, SevenViewsAreRecycledOverAWeightList) {
    open(321);
    ASSERT_EQ(sel->views().size(), 7u);
    std::set<const void*> initial;
    // The addresses are kept to prove later that scrolling reuses these seven views and creates no
    // others.
    for (auto& v : sel->views()) initial.insert(v.get());
    for (int round = 0; round < 6; ++round) {
        dragBy(10, 380, -340, 40);
        release(10, 40);
        f.idle();
        EXPECT_EQ(sel->views().size(), 7u);
        EXPECT_EQ(sel->column().numChildren(), 7);
        for (size_t i = 0; i < sel->views().size(); ++i) {
            const auto& v = sel->views()[i];
            EXPECT_TRUE(initial.count(v.get()));
            // Three orders have to agree after recycling: the views list, the entries counted from
            // offset, and the column's children. A view moved in one of them but not in the others
            // would show the wrong row or lie in the wrong place.
            EXPECT_EQ(v->entry(), entries[sel->offset() + i]) << "view " << i;
            EXPECT_NEAR(v->y(), i * ui::ScrollSelector::ITEM_HEIGHT, 1e-9);
            EXPECT_EQ(sel->column().childAt(static_cast<int>(i)).get(), v.get());
        }
    }
    // The six drags alone cover 6 * 340 = 2040 units, about 26 rows, so this holds even without
    // the coasting.
    EXPECT_GT(sel->offset(), 20);
    dragAndLetGo(-100000);
    EXPECT_EQ(sel->offset(), 314);
    EXPECT_EQ(sel->views().back()->entry(), entries[320]);
}

TEST_F(Sheet, PreselectedEntryScrolledOutAndBackIsStillMarked) {
    open(30, 2);
    EXPECT_EQ(sel->value(), "3");
    ASSERT_NE(viewOf(2), nullptr);
    EXPECT_TRUE(viewOf(2)->marked());
    EXPECT_EQ(markedViews(), 1);
    EXPECT_TRUE(viewOf(2)->check().visible());
    EXPECT_EQ(viewOf(2)->caption().color(), 0x324E84u);
    EXPECT_EQ(viewOf(0)->caption().color(), 0x000000u);

    dragAndLetGo(-700);
    EXPECT_EQ(viewOf(2), nullptr);
    // The mark belongs to the entry and not to the view: the view that showed entry 2 now shows
    // another one and must have lost its mark.
    EXPECT_EQ(markedViews(), 0);
    dragAndLetGo(2000);
    ASSERT_NE(viewOf(2), nullptr);
    EXPECT_TRUE(viewOf(2)->marked());
    EXPECT_EQ(markedViews(), 1);
    EXPECT_EQ(selected, 0);
}

TEST_F(Sheet, DragStartedOnTheChosenEntryKeepsTheChoice) {
    open(5, 1);
    const auto c = centreOf(1);
    // Five entries do not scroll, so the finger moves 40 units away from the row while the row
    // stands still.
    dragBy(c.x, c.y, 40, 10);
    EXPECT_FALSE(viewOf(1)->marked());  // a moved press shows no mark
    release(c.x, c.y + 40);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(viewOf(1)->marked());
    EXPECT_EQ(sel->value(), "2");
}

TEST_F(Sheet, TapChoosesAnEntryAndRaisesEveryTime) {
    open(5);
    EXPECT_EQ(sel->value(), "");
    EXPECT_EQ(markedViews(), 0);
    const auto third = centreOf(3);
    press(third.x, third.y);
    // The mark comes with the press, while the event and the value are checked only after the
    // release.
    EXPECT_TRUE(viewOf(3)->marked());  // marked at once
    release(third.x, third.y);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(sel->value(), "4");
    EXPECT_EQ(markedViews(), 1);
    // A second tap on the entry already chosen raises the event again, so a listener cannot take
    // it as a sign of a changed value.
    press(third.x, third.y);
    release(third.x, third.y);
    EXPECT_EQ(selected, 2);
    const auto first = centreOf(0);
    press(first.x, first.y);
    release(first.x, first.y);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(sel->value(), "1");
    EXPECT_TRUE(viewOf(0)->marked());
    EXPECT_FALSE(viewOf(3)->marked());
    EXPECT_EQ(cancelled, 0);
}

TEST_F(Sheet, PressesThatMoveAwayDoNotChoose) {
    struct Case {
        int entries;
        std::vector<platform::Point> path;  // moves relative to the press
        bool chosen;
    } cases[] = {
        {5, {{10, 0}, {0, 0}}, true},         // exactly 10 units away and back
        {5, {{10.01, 0}, {0, 0}}, false},     // a little further, even when back
        {5, {{0, 6}, {0, -8}}, true},         // jitter
        {5, {{0, 30}}, false},                // the column stands still: plain distance
        {30, {{0, -4}, {0, -8}, {0, -12}, {0, -16}}, false},  // the column follows the finger
        {30, {{0, 4}, {0, 8}, {0, 12}, {0, 16}}, false},      // at the top it cannot follow
        {30, {{0, -3}, {0, -6}, {0, -3}, {0, 0}}, true},      // a little jitter still chooses
    };
    for (const auto& c : cases) {
        open(c.entries);
        selected = 0;
        const auto p = centreOf(2);
        press(p.x, p.y);
        // What counts is the greatest distance from the press, not the length of the path or the
        // place of the release: 6 down and then 8 up is 14 units of path but at most 8 away, so it
        // chooses, while 10.01 and back does not.
        for (const auto& m : c.path) move(p.x + m.x, p.y + m.y);
        release(p.x + c.path.back().x, p.y + c.path.back().y);
        f.idle();
        EXPECT_EQ(selected, c.chosen ? 1 : 0) << c.entries << " entries, " << c.path.size() << " moves";
        EXPECT_EQ(sel->value(), c.chosen ? "3" : "");
        f.manager().removeScrollSelector();
    }
}

TEST_F(Sheet, ARestingFingerOnACoastingListDoesNotChoose) {
    open(60);
    dragBy(10, 380, -300, 30);
    release(10, 80);
    f.tick(2);
    const auto p = centreOf(sel->offset() + 2);
    press(p.x, p.y);
    // The pointer itself does not move here. The step is 24.3 after two ticks, so six more carry
    // the row about 102 units away from the finger, far beyond the 10 that still count as a tap.
    f.tick(6);  // the list coasts on under the finger
    release(p.x, p.y);
    EXPECT_EQ(selected, 0);
}

TEST_F(Sheet, PressAboveTheSheetCancels) {
    open(8);
    press(300, -200);
    // The press alone cancels; the move and the release that follow must neither raise it again
    // nor scroll the list.
    EXPECT_EQ(cancelled, 1);
    move(300, -100);
    release(300, -100);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(sel->column().y(), 19);
    press(300, 5);  // the sheet's own margin scrolls, it does not cancel
    release(300, 5);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(Sheet, LongCaptionsShrinkAndShortOnesGrowBack) {
    open(1);
    auto view = sel->views().front();
    const auto longOne =
        std::make_shared<ui::ScrollSelectorEntry>("Zäpfchen für Säuglinge und Kleinkinder ab drei Monaten", "z");
    const auto shortOne = std::make_shared<ui::ScrollSelectorEntry>("2 Stunden");
    // One view takes all three entries in turn, as recycling does, so the small size and second
    // line of a long caption must not stay behind for the next one.
    view->setEntry(shortOne, false);
    EXPECT_EQ(view->caption().getSize(), 46);
    EXPECT_EQ(view->caption().numLines(), 1);
    view->setEntry(longOne, false);
    EXPECT_EQ(view->caption().getSize(), 26);
    EXPECT_EQ(view->caption().numLines(), 2);
    view->setEntry(shortOne, true);
    EXPECT_EQ(view->caption().getSize(), 46);
    EXPECT_EQ(view->caption().color(), 0x324E84u);
    EXPECT_EQ(view->caption().x(), 100);
    EXPECT_EQ(view->caption().y(), 14);
    EXPECT_EQ(view->caption().width(), 486);
    EXPECT_EQ(view->check().x(), 50);
    EXPECT_EQ(view->check().y(), 32);
}

TEST_F(Sheet, TitleBarNamesTheChoiceAndItsButtonCancelsWhileTheBarItselfDoesNot) {
    open(3);
    sel->setTitle("Schmerzart");
    const auto* bar = dynamic_cast<const ui::SheetTitle*>(sel->childAt(sel->numChildren() - 1).get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title().text(), "Schmerzart");
    // The bar lies on top of the sheet, in the dimmed area.
    EXPECT_LT(bar->boundsIn(sel.get()).y, 0);
    // This point has a negative y and would cancel if the bar did not lie there.
    press(60, -40);  // on the title: nothing happens
    release(60, -40);
    EXPECT_EQ(cancelled, 0);
    const auto button = bar->cancelButton().boundsIn(sel.get());
    press(button.x + button.w / 2, button.y + button.h / 2);
    release(button.x + button.w / 2, button.y + button.h / 2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(selected, 0);
    press(300, -300);  // the dimmed area above the bar still cancels
    EXPECT_EQ(cancelled, 2);
}

TEST_F(Sheet, AHintShowsWhileEntriesLieBelowTheVisibleOnes) {
    open(3);
    EXPECT_FALSE(sel->moreBelow());
    open(7);
    // Five of the seven entries fit, so two lie below until the list has travelled its 7 * 78.4 -
    // 392 = 156.8 units.
    EXPECT_TRUE(sel->moreBelow());
    dragAndLetGo(-600);  // to the end
    EXPECT_FALSE(sel->moreBelow());
    dragAndLetGo(600);
    EXPECT_TRUE(sel->moreBelow());
}

TEST(SelectorCaptions, OneSizeKeepsEveryOneLineCaptionOffTheRightEdge) {
    AppFixture f;
    f.start();
    struct Case {
        std::vector<std::string> captions;
        bool full;  // every caption fits at the full size
    };
    const Case cases[] = {
        {{"Allergie", "Arzttermin", "Sonstige Erkrankung"}, true},
        {{"Calmora Pimo Zäpfchen", "Calmora Rilo Zäpfchen", "Calmora Lumo Saft"}, false},
        // Far too long for one line at any legible size: it goes to two small lines and sets no size.
        {{"Zäpfchen für Säuglinge und Kleinkinder ab drei Monaten", "2 Stunden"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.front());
        const double size = ui::ScrollSelectorItem::fittingSize(c.captions);
        EXPECT_EQ(size == ui::ScrollSelectorItem::CAPTION_SIZE, c.full);
        ui::ScrollSelectorItem view;
        view.setCaptionSize(size);
        for (const auto& caption : c.captions) {
            view.setEntry(std::make_shared<ui::ScrollSelectorEntry>(caption), false);
            // A caption that wraps is left out, as the limit on the right edge is checked for
            // single lines only.
            if (view.caption().numLines() > 1) continue;
            // The text starts one gutter inside its field, so the gutter is added to the field's
            // x. Half a unit of slack is allowed for measuring.
            const double right = view.caption().x() + platform::TextField::GUTTER + view.caption().textWidth();
            EXPECT_LE(right, ui::ScrollSelectorItem::WIDTH - ui::ScrollSelectorItem::RIGHT_MARGIN + 0.5) << caption;
        }
    }
}
