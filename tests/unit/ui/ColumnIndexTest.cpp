#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>

#include "platform/Node.h"
#include "ui/ColumnIndex.h"
#include "ui/NearSpan.h"
#include "ui/RowColumn.h"

namespace {

struct Item {
    double height, gap;
};

ui::ColumnIndex indexOf(const std::vector<Item>& items) {
    ui::ColumnIndex index;
    for (const Item& i : items) index.push(i.height, i.gap);
    return index;
}

// Tops accumulate height and gap, as a column placed item by item does.
TEST(ColumnIndex, TopsAndExtentStackTheItemsDownwards) {
    struct Case {
        std::vector<Item> items;
        std::vector<double> tops;
        double extent;
    };
    for (const Case& c : {Case{{}, {}, 0}, Case{{{100, 10}}, {0}, 100},
                          Case{{{100, 10}, {41.5, 10}, {180, 20}}, {0, 110, 161.5}, 341.5},
                          Case{{{0, 10}, {0, 0}, {30, 10}}, {0, 10, 10}, 40},
                          Case{{{0.1, 0.2}, {0.3, 0}}, {0, 0.1 + 0.2}, 0.1 + 0.2 + 0.3}}) {
        const ui::ColumnIndex index = indexOf(c.items);
        ASSERT_EQ(index.size(), c.items.size());
        double y = 0;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(index.top(i), y) << i;  // bit for bit what the running sum gives
            EXPECT_DOUBLE_EQ(index.top(i), c.tops[i]) << i;
            y += c.items[i].height + c.items[i].gap;
        }
        EXPECT_DOUBLE_EQ(index.extent(), c.extent);
    }
}

// The items that reach into a band, touching edges included, and none for a
// band in a gap or beyond either end.
TEST(ColumnIndex, WithinFindsTheItemsThatReachIntoABand) {
    // Tops 0, 110, 220, 330; bottoms 100, 210, 320, 430.
    const ui::ColumnIndex index = indexOf({{100, 10}, {100, 10}, {100, 10}, {100, 10}});
    struct Case {
        double from, to;
        std::size_t first, last;
    };
    for (const Case& c : {Case{-500, -1, 0, 0}, Case{-500, 0, 0, 1}, Case{0, 50, 0, 1}, Case{100, 110, 0, 2},
                          Case{101, 109, 1, 1}, Case{150, 340, 1, 4}, Case{-1e9, 1e9, 0, 4},
                          Case{430, 431, 3, 4}, Case{431, 900, 4, 4}}) {
        const auto [first, last] = index.within(c.from, c.to);
        EXPECT_EQ(first, c.first) << c.from << ".." << c.to;
        EXPECT_EQ(last, c.last) << c.from << ".." << c.to;
    }
    EXPECT_EQ(ui::ColumnIndex().within(0, 100), (std::pair<std::size_t, std::size_t>{0, 0}));
}

// A changed height moves every item below by the difference, and only those.
TEST(ColumnIndex, AChangedHeightMovesTheItemsBelow) {
    ui::ColumnIndex index = indexOf({{50, 10}, {100, 10}, {100, 20}, {70, 10}});
    index.setHeight(1, 130);
    const std::vector<double> tops{0, 60, 200, 320};
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(index.top(i), tops[i]) << i;
    EXPECT_EQ(index.extent(), 390);
    index.setHeight(0, 0);
    EXPECT_EQ(index.top(1), 10);
    EXPECT_EQ(index.top(3), 270);
}

}  // namespace

// A new stretch, one and a half views beyond either edge of the view, is taken
// only once the view comes within half a view of an end of the last one.
TEST(NearSpan, TakesANewStretchOnlyNearItsEnds) {
    ui::NearSpan span;
    struct Step {
        double from;  // of a view 100 long
        bool taken;
        double spanFrom, spanTo;
    };
    for (const Step& s : {Step{0, true, -150, 250}, Step{40, false, -150, 250}, Step{100, false, -150, 250},
                          Step{101, true, -49, 351}, Step{0, true, -150, 250}, Step{-100, false, -150, 250},
                          Step{-100.5, true, -250.5, 149.5}}) {
        EXPECT_EQ(span.follow(s.from, 100), s.taken) << s.from;
        EXPECT_EQ(span.from(), s.spanFrom) << s.from;
        EXPECT_EQ(span.to(), s.spanTo) << s.from;
    }
    span.reset();
    EXPECT_TRUE(span.follow(-100.5, 100));
}

// A list left keeps nothing of its length: clearing the column gives back the
// memory of its items and of its index, not only their count.
TEST(RowColumn, ClearedItLetsGoOfTheMemoryOfItsItems) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators do not report to mallinfo2";
#else
    constexpr std::size_t ITEMS = 100'000;
    const auto held = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;  // in the heap and in blocks of their own
    };
    ui::RowColumn column;
    const std::size_t before = held();
    for (std::size_t i = 0; i < ITEMS; ++i)
        column.addLater(500, 100, ui::RowColumn::Place::Centred, 10, [] { return std::make_shared<platform::Node>(); });
    const std::size_t filled = held();
    ASSERT_GT(filled - before, ITEMS * 64);  // an item and its three index entries at least
    column.clear();
    EXPECT_EQ(column.size(), 0u);
    EXPECT_LT(held() - before, (filled - before) / 100);
#endif
}
