/*
 * Checks the arithmetic behind the selector's list with plain numbers and no app. A Column holds
 * y, the top of the first view, and offset, the index of the entry that view shows. Steps go
 * through applyStep(), which moves y, recycles views by changing offset and clamps at both ends of
 * the list; a release speed goes through coastTick() until it reports done. The expected values
 * rest on rows of 78.4 units in a visible area from 19 to 411.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/ScrollSelector.h"

using namespace ui::scrollselector;

namespace {

constexpr double SHEET = 432;

// Drags a column in equal moves, as a finger would, and returns where it ends.
Column drag(int entries, double distance, double move = 20) {
    // The number of moves is rounded up, so no move is longer than asked: 300 by 20 gives 15
    // moves. A distance of 0 makes no move and returns the starting column.
    const int views = viewCount(SHEET, entries);
    Column c;
    const int n = static_cast<int>(std::ceil(std::abs(distance) / move));
    for (int i = 0; i < n; ++i) c = applyStep(c, distance / n, views, entries, maxItems(SHEET));
    return c;
}

}  // namespace

TEST(ScrollSelectorMath, ViewsAndVisibleEntriesOfTheSheet) {
    struct Case {
        int entries, views;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 6}, {7, 7}, {8, 7}, {24, 7}, {321, 7}};
    // Five rows fill the visible area (5 * 78.4 = 392), and the number of views stops at two more
    // than that.
    for (const auto& c : cases) EXPECT_EQ(viewCount(SHEET, c.entries), c.views) << c.entries << " entries";
    EXPECT_EQ(maxItems(SHEET), 5);
}

TEST(ScrollSelectorMath, DraggedColumnStopsAtTheEndsOfTheList) {
    struct Case {
        int entries;
        double distance;  // finger movement, negative upwards
        double y;
        int offset;
    } cases[] = {
        {3, -300, 19, 0},      {5, -300, 19, 0},        {5, 120, 19, 0},       // short lists never move
        {6, -50, -31, 0},      {6, -300, -59.4, 0},     {6, 300, 19, 0},       // at most 78.4 for six
        {7, -500, -137.8, 0},  {8, -500, -137.8, 1},                          // one spare entry: one recycling
        {24, -60, -41, 0},     {24, -100, -2.6, 1},     {24, -5000, -137.8, 17},
        {24, 40, 19, 0},       {321, -100000, -137.8, 314},
    };
    for (const auto& c : cases) {
        // For 24 entries and -100, y reaches 19 - 100 = -81; one recycling adds 78.4, giving -2.6
        // at offset 1. The lower stop is 411 - 7 * 78.4 = -137.8.
        const Column end = drag(c.entries, c.distance);
        EXPECT_NEAR(end.y, c.y, 1e-9) << c.entries << " entries, " << c.distance;
        EXPECT_EQ(end.offset, c.offset) << c.entries << " entries, " << c.distance;
    }
}

TEST(ScrollSelectorMath, LastEntryEndsOnTheVisibleAreasBottomEdge) {
    for (int entries : {7, 8, 24, 321}) {
        const Column end = drag(entries, -1e6);
        const int views = viewCount(SHEET, entries);
        // With 24 entries the offset ends at 17, so six rows lie above the last one: -137.8 + 6 *
        // 78.4 + 78.4 = 411.
        const double lastBottom = end.y + (entries - 1 - end.offset) * ITEM_HEIGHT + ITEM_HEIGHT;
        EXPECT_EQ(end.offset + views, entries);
        EXPECT_NEAR(lastBottom, SCROLL_Y + SCROLL_H, 1e-9) << entries;
        EXPECT_NEAR(lastBottom, 411, 1e-9);
    }
}

TEST(ScrollSelectorMath, DraggingBackReturnsToTheTop) {
    Column c = drag(24, -5000);
    const int views = viewCount(SHEET, 24);
    for (int i = 0; i < 300; ++i) c = applyStep(c, 20, views, 24, maxItems(SHEET));
    EXPECT_EQ(c.offset, 0);
    EXPECT_DOUBLE_EQ(c.y, 19);
}

TEST(ScrollSelectorMath, RecyclingIsReportedInOrderAndKeepsTheColumnInPlace) {
    struct Case {
        Column from;
        double step;
        std::vector<int> shifts;
        Column to;
    } cases[] = {
        {{19, 0}, -100, {+1}, {-2.6, 1}},              // first view moves to the end
        {{19, 0}, -200, {+1, +1}, {-24.2, 2}},          // a long step recycles twice
        {{-50, 3}, 100, {-1}, {-28.4, 2}},             // the last view moves to the front
        {{-50, 1}, 200, {-1}, {19, 0}},                // back at the top, clamped
        {{-50, 16}, -200, {+1}, {-137.8, 17}},         // only up to the last entry
        {{0, 0}, -20, {}, {-20, 0}},                   // within one view: nothing recycles
    };
    for (const auto& c : cases) {
        std::vector<int> shifts;
        // The callback runs once per recycled view. From -50 at offset 16, a step of -200 gives
        // -250; one shift makes that -171.6 at offset 17, and the clamp lifts it to -137.8.
        const Column to = applyStep(c.from, c.step, 7, 24, 5, [&](int d) { shifts.push_back(d); });
        EXPECT_EQ(shifts, c.shifts) << c.from.y << " " << c.step;
        EXPECT_NEAR(to.y, c.to.y, 1e-9) << c.from.y << " " << c.step;
        EXPECT_EQ(to.offset, c.to.offset) << c.from.y << " " << c.step;
    }
}

TEST(ScrollSelectorMath, CoastingDecaysUntilAStepBelowOne) {
    struct Case {
        double lastStep;
        int ticks;
        double distance;
        double lastApplied;
    } cases[] = {
        {30, 33, 261.65, 0.927},  {-30, 33, -261.65, -0.927}, {1.2, 2, 2.052, 0.972},
        {1.1, 1, 0.99, 0.99},     {0, 1, 0, 0},               {5, 16, 36.66, 0.926},
    };
    for (const auto& c : cases) {
        double step = c.lastStep, distance = 0, applied = 0;
        int ticks = 0;
        // The tick that reports done still moves the list and is counted: 1.2 gives 1.08, then
        // 0.972, so two ticks and 2.052 units.
        for (bool done = false; !done && ticks < 1000; ++ticks) {
            const CoastTick t = coastTick(step);
            distance += t.applied;
            applied = t.applied;
            step = t.next;
            done = t.done;
        }
        EXPECT_EQ(ticks, c.ticks) << c.lastStep;
        EXPECT_NEAR(distance, c.distance, 0.05) << c.lastStep;
        EXPECT_NEAR(applied, c.lastApplied, 0.001) << c.lastStep;
        EXPECT_EQ(step, 0) << c.lastStep;
    }
    EXPECT_DOUBLE_EQ(coastTick(30).applied, 27);
    EXPECT_DOUBLE_EQ(coastTick(27).applied, 24.3);
}
