// A list of fifty thousand entries places its rows by estimated heights and
// measures each row as it is built. The texts here wrap to lengths an
// estimate misses (wide letters, narrow ones, line breaks), so that every
// correction shows: the first and the last rows stand where they belong, the
// end of the range is the delete row's bottom, rows far from the view are let
// go of, and rows measured above the view leave what the finger holds where it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include "app/ScreenEvent.h"
#include "domain/Records.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "support/AppFixture.h"
#include "ui/Label.h"
#include "ui/ListItem.h"
#include "ui/ReportItem.h"
#include "ui/RowColumn.h"

namespace {

constexpr int ENTRIES = 50000;

// One entry a day back from 23.12.2026, newest first by id; each text starts
// "Eintrag <id>", and three in four go on: across several lines of wide
// letters, of narrow ones, or after a line break.
void fill(const std::string& file) {
    const std::string sql =
        "BEGIN;"
        "INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '01.03.2026', '3400', '51', '');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO diary (category, type, date, description, picture) "
        "SELECT 'doctor', 'Arzttermin', strftime('%d.%m.%Y', '2026-12-23', '-' || (i - 1) || ' days') || ' Morgen', "
        "'Eintrag ' || i || CASE i % 4 "
        "WHEN 1 THEN ': WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW' "
        "WHEN 2 THEN ': ill lil iii fil ilj lif ill lil iii fil ilj lif ill lil iii fil ilj lif ill lil iii fil' "
        "WHEN 3 THEN char(10) || 'zweite Zeile' || char(10) || 'dritte Zeile' ELSE '' END, '' FROM n;"
        "COMMIT;";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The record a row shows, by its text ("Eintrag 17" is the record with id 17).
std::int64_t noted(const ui::ReportItem& row) {
    if (!row.body()) return 0;
    const std::string text = row.body()->text();
    return std::stoll(text.substr(text.find(' ') + 1));
}

struct FiftyThousand : ::testing::Test {
    AppFixture f;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<ui::RowColumn> column;

    void SetUp() override {
        f.start();
        f.idle();
        fill(f.tempPath() + "/data/app.sqlite");
        f.go("diary-list", true, std::string("all"));
        f.idle();
        screen = f.manager().currentScreen();
        column = std::dynamic_pointer_cast<ui::RowColumn>(screen->content()->findByName("controls"));
        ASSERT_TRUE(column);
    }

    std::size_t builtItems() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < column->size(); ++i) n += column->built(i) != nullptr;
        return n;
    }
    // The record row under a height of the view (the app's units), if one is built there.
    std::shared_ptr<ui::ReportItem> rowAt(double y) {
        for (const auto& child : column->children())
            if (auto r = std::dynamic_pointer_cast<ui::ReportItem>(child)) {
                const platform::Rect b = r->boundsIn(&f.app());
                if (b.y <= y && y < b.y + b.h) return r;
            }
        return nullptr;
    }
    std::shared_ptr<ui::ReportItem> row(std::int64_t id) {
        for (const auto& child : column->children())
            if (auto r = std::dynamic_pointer_cast<ui::ReportItem>(child); r && r->id() == id) return r;
        return nullptr;
    }
    // To the end of the range: the rows measured there move it, so until it holds.
    void scrollToEnd() {
        for (int i = 0; i < 10 && screen->y() != f.manager().bottomLimit(); ++i) {
            screen->setY(f.manager().bottomLimit());
            f.idle();
        }
        ASSERT_EQ(screen->y(), f.manager().bottomLimit());
    }
    // The nodes a column of that many items holds, near the view only.
    void expectFewBuilt(const char* where) {
        EXPECT_EQ(column->children().size(), builtItems()) << where;
        EXPECT_LT(builtItems(), 80u) << where << ", of " << column->size();
    }
};

TEST_F(FiftyThousand, TheFirstAndLastRowsAndTheEndOfTheRange) {
    ASSERT_EQ(column->size(), 2u * ENTRIES + 2);  // the create row, a heading and a row a day, the delete row
    expectFewBuilt("top");
    const auto create = std::dynamic_pointer_cast<ui::ListItem>(column->built(0));
    const auto firstHeading = std::dynamic_pointer_cast<ui::Label>(column->built(1));
    const auto first = std::dynamic_pointer_cast<ui::ReportItem>(column->built(2));
    ASSERT_TRUE(create && firstHeading && first);
    EXPECT_EQ(create->text(), "Neuen Eintrag erstellen");
    EXPECT_EQ(firstHeading->text(), records::dayHeading("23.12.2026 Morgen"));
    EXPECT_EQ(first->id(), 1);
    EXPECT_EQ(noted(*first), 1);
    EXPECT_EQ(first->y(), firstHeading->y() + firstHeading->height() + 10);

    scrollToEnd();
    expectFewBuilt("end");
    const std::size_t n = column->size();
    const auto del = std::dynamic_pointer_cast<ui::ListItem>(column->built(n - 1));
    const auto last = std::dynamic_pointer_cast<ui::ReportItem>(column->built(n - 2));
    const auto heading = std::dynamic_pointer_cast<ui::Label>(column->built(n - 3));
    ASSERT_TRUE(del && last && heading);
    EXPECT_EQ(del->text(), "Alle Einträge löschen");
    EXPECT_EQ(last->id(), ENTRIES);
    EXPECT_EQ(noted(*last), ENTRIES);
    const QDate oldest = QDate(2026, 12, 23).addDays(1 - ENTRIES);
    EXPECT_EQ(heading->text(), records::dayHeading(oldest.toString("dd.MM.yyyy").toStdString() + " Morgen"));
    // Every built row stands one gap below the item above, at its own height.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto a = column->built(i), b = column->built(i + 1);
        if (a && b) EXPECT_EQ(b->y(), a->y() + a->height() + 10) << "item " << i;
    }
    EXPECT_EQ(screen->getScreenHeight(), column->y() + del->y() + del->height() + 20);
    const platform::Rect b = del->boundsIn(&f.app());
    EXPECT_GT(b.y, 0);
    EXPECT_LE(b.y + b.h, f.manager().visibleHeight() + screen->getHeaderHeight() + 0.5);

    // And back at the top, the first rows are where they were.
    screen->setY(f.manager().topLimit());
    f.idle();
    expectFewBuilt("top again");
    ASSERT_TRUE(column->built(2));
    EXPECT_EQ(column->built(2)->y(), first->y());
}

// After the jump to the end and a drag back up through rows never built
// before, a tap opens the record under the finger; read again while it is
// scrolled there (as when a record changes), the list shows the same rows
// where they were: the rows built keep the heights they were measured at.
TEST_F(FiftyThousand, ATapAfterALongScrollOpensTheRowUnderTheFinger) {
    scrollToEnd();
    f.press(320, 300);
    for (int s = 1; s <= 10; ++s) f.move(320, 300 + s * 60);
    f.release(320, 900);
    f.idle();
    for (const double y : {250.0, 500.0, 800.0}) {
        SCOPED_TRACE(y);
        const auto r = rowAt(y);
        ASSERT_TRUE(r);
        const std::int64_t id = r->id();
        const double top = r->boundsIn(&f.app()).y;
        EXPECT_EQ(noted(*r), id);
        EXPECT_GT(id, ENTRIES - 40);
        std::vector<std::string> opened;
        const auto listening = screen->addEventListener(ScreenEvent::GOTO, [&](platform::Event& e) {
            const auto& request = static_cast<const ScreenEvent&>(e);
            opened.push_back(request.targetScreen() + " " + request.value().value_or(""));
        });
        f.tap(320, y);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "diary-edit " + std::to_string(id));
        screen->removeEventListener(listening);
        f.idle();
        ASSERT_EQ(f.current(), "diary-edit");
        f.go("history", false);
        f.idle();
        ASSERT_EQ(f.current(), "diary-list");
        scrollToEnd();
        f.press(320, 300);
        for (int s = 1; s <= 10; ++s) f.move(320, 300 + s * 60);
        f.release(320, 900);
        f.idle();
        ASSERT_TRUE(row(id));
        ASSERT_EQ(row(id)->boundsIn(&f.app()).y, top);
        f.manager().showScreenByName("diary-list", false, std::string("all"));
        f.idle();
        ASSERT_TRUE(row(id));
        EXPECT_EQ(row(id)->boundsIn(&f.app()).y, top);
    }
}

// Scrolled into the middle, where nothing above the view was measured, a
// finger drags the list down stroke by stroke: the rows built above come out
// at their own heights, and the row under the finger stays under it.
TEST_F(FiftyThousand, TheRowUnderTheFingerStaysThereWhileRowsAboveAreMeasured) {
    screen->setY((f.manager().topLimit() + f.manager().bottomLimit()) / 2);
    f.idle();
    int moved = 0;  // steps where the content moved under the finger
    for (int stroke = 0; stroke < 6; ++stroke) {
        SCOPED_TRACE(stroke);
        std::shared_ptr<ui::ReportItem> held;
        double pressY = 150;
        for (; !held && pressY < 500; pressY += 10) held = rowAt(pressY);
        ASSERT_TRUE(held);
        const std::int64_t id = held->id();
        const double grip = pressY - held->boundsIn(&f.app()).y;
        const double startY = screen->y();
        f.press(320, pressY);
        for (int s = 1; s <= 36; ++s) {
            const double y = pressY + s * 25;
            f.move(320, y);
            const auto r = row(id);
            ASSERT_TRUE(r) << "step " << s;
            EXPECT_NEAR(r->boundsIn(&f.app()).y, y - grip, 0.01) << "step " << s;
            if (std::abs(screen->y() - (startY + s * 25)) > 0.01) ++moved;
        }
        f.release(320, pressY + 900);
        f.idle();
        ASSERT_TRUE(row(id));
        EXPECT_NEAR(row(id)->boundsIn(&f.app()).y, pressY + 900 - grip, 0.01);
        expectFewBuilt("after a stroke");
    }
    EXPECT_GT(moved, 0) << "no row above the view came out at another height than its estimate";
}

}  // namespace
