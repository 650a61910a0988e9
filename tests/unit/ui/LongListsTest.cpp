// Lists far taller than one image may be: after scrolling to their end the
// last row is drawn (its art and text, not black) and a tap lands on it. Only
// the rows near the view exist as nodes; the rest are index entries.
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

#include "screens/base/Screen.h"
#include "app/ScreenEvent.h"
#include "screens/base/ScreenManager.h"
#include "platform/Keys.h"
#include "domain/Records.h"
#include "support/AppFixture.h"
#include "ui/Label.h"
#include "ui/ListItem.h"
#include "ui/ReportItem.h"
#include "ui/RowColumn.h"

namespace {

void run(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// n records a day apart, latest on 23.12.2026, each with a body text.
void fill(const std::string& file, int n) {
    std::string sql = "BEGIN;INSERT INTO baby (name, birthday, weight, size, picture) VALUES "
                      "('Lena', '01.03.2026', '3400', '51', '');";
    for (int i = 0; i < n; ++i) {
        const QDate d = QDate(2026, 12, 23).addDays(-i);
        const std::string date = d.toString("dd.MM.yyyy").toStdString() + " Morgen";
        const std::string note = "Eintrag " + std::to_string(i + 1);
        sql += "INSERT INTO diary (category, type, date, description, picture) VALUES ('doctor', 'Arzttermin', '" +
               date + "', '" + note + "', '');";
        sql += "INSERT INTO planner (category, type, date, description, picture) VALUES ('sleep', 'Schlaf', '" +
               date + "', '" + note + "', '');";
        sql += "INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (1, 'word', "
               "'Erstes Wort', '" + date + "', '" + note + "', '');";
    }
    run(file, sql + "COMMIT;");
}

struct Case {
    const char* screen;
    std::optional<std::string> value;
    const char* edit;  // where a tap on a row leads
    int lastId;        // the record the last row shows, by the list's order
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.screen; }

constexpr int ENTRIES = 90;

struct LongLists : public ::testing::TestWithParam<Case> {
    AppFixture f;

    void SetUp() override {
        f.start();
        f.idle();
        fill(f.tempPath() + "/data/app.sqlite", ENTRIES);
    }

    std::shared_ptr<ui::ReportItem> row(std::int64_t id) {
        for (const auto& r : rows())
            if (r->id() == id) return r;
        return nullptr;
    }

    std::vector<std::shared_ptr<ui::ReportItem>> rows(platform::NodePtr screen = nullptr) {
        if (!screen) screen = f.manager().currentScreen();
        std::vector<std::shared_ptr<ui::ReportItem>> out;
        std::function<void(const platform::NodePtr&)> walk = [&](const platform::NodePtr& n) {
            if (auto r = std::dynamic_pointer_cast<ui::ReportItem>(n)) out.push_back(r);
            for (const auto& c : n->children()) walk(c);
        };
        walk(screen);
        return out;
    }
};

TEST_P(LongLists, TheLastRowIsDrawnAndTakesTheTap) {
    const Case c = GetParam();
    f.go(c.screen, true, c.value);
    ASSERT_EQ(f.current(), c.screen);
    ASSERT_FALSE(rows().empty());
    auto screen = f.manager().currentScreen();
    const double scale = f.app().deviceScale();
    ASSERT_GT(screen->getScreenHeight() * scale, 16384);  // taller than one image may be

    // Rows far below the view do not exist yet.
    EXPECT_LT(rows().size(), static_cast<size_t>(ENTRIES)) << c.screen;
    EXPECT_EQ(row(c.lastId), nullptr) << c.screen;

    // Drag-scroll to the end, as a finger would.
    for (int i = 0; i < 40; ++i) {
        f.press(320, 1000);
        for (int s = 1; s <= 10; ++s) f.move(320, 1000 - s * 80);
        f.release(320, 200);
        f.idle();
    }
    const auto last = row(c.lastId);
    ASSERT_TRUE(last) << c.screen;
    EXPECT_EQ(rows().back(), last) << c.screen;
    ASSERT_TRUE(last->leftLabel()) << c.screen;
    ASSERT_TRUE(last->rightLabel()) << c.screen;
    const platform::Rect b = last->boundsIn(nullptr);  // stage pixels
    const double viewBottom = f.stage().stageHeight();
    ASSERT_GT(b.y, 0);
    ASSERT_LT(b.y + b.h, viewBottom);

    const QImage img = f.host->renderFrame();
    int red = 0, white = 0, black = 0, samples = 0;
    for (int y = static_cast<int>(b.y) + 8; y < b.y + b.h - 8; y += 2)
        for (int x = static_cast<int>(b.x) + 8; x < b.x + b.w - 8; x += 2) {
            const QRgb p = img.pixel(x, y);
            ++samples;
            if (qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110) ++red;  // the row's art
            if (qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235) ++white;  // its captions and icons
            if ((p & 0xFFFFFF) == 0) ++black;
        }
    EXPECT_GT(red, samples / 2) << c.screen;
    EXPECT_GT(white, samples / 50) << c.screen;
    EXPECT_EQ(black, 0) << c.screen;

    // A tap on the last row opens that record.
    std::vector<std::string> opened;
    screen->addEventListener(ScreenEvent::GOTO, [&](platform::Event& e) {
        const auto& r = static_cast<const ScreenEvent&>(e);
        opened.push_back(r.targetScreen() + " " + r.value().value_or(""));
    });
    f.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
    f.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    f.drain();
    ASSERT_EQ(opened.size(), 1u) << c.screen;
    EXPECT_EQ(opened[0], std::string(c.edit) + " " + std::to_string(c.lastId));
}

// A list that has faded out holds no rows; shown again, it has the same
// rows near the view and the same scroll range.
TEST_P(LongLists, AHiddenListReleasesItsRows) {
    const Case c = GetParam();
    f.go(c.screen, true, c.value);
    f.idle();
    auto screen = f.manager().currentScreen();
    const auto first = rows(screen);
    ASSERT_FALSE(first.empty());
    const double range = screen->getScreenHeight();
    f.manager().gotoScreen(ScreenEvent("info", true));
    f.ticks(3);
    EXPECT_FALSE(rows(screen).empty()) << "still shown while it fades";
    f.idle();
    ASSERT_EQ(f.current(), "info");
    EXPECT_TRUE(rows(screen).empty());
    f.go("history", false);
    f.idle();
    ASSERT_EQ(f.current(), c.screen);
    const auto again = rows(screen);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i]->id(), first[i]->id());
        EXPECT_EQ(again[i]->y(), first[i]->y());
        EXPECT_EQ(again[i]->height(), first[i]->height());
    }
    EXPECT_EQ(screen->getScreenHeight(), range);
}

INSTANTIATE_TEST_SUITE_P(Screens, LongLists,
                         ::testing::Values(Case{"diary-list", std::string("all"), "diary-edit", ENTRIES},
                                           Case{"planner-list", std::nullopt, "planner-edit", ENTRIES},
                                           Case{"baby-milestones", std::string("1"), "baby-edit", 1}),
                         [](const auto& info) {
                             std::string n = info.param.screen;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// A thousand and more records: the column holds an index entry per record and
// nodes only near the view, wherever the view is; what the nodes show and
// where they stand is what a column of every row would have.
constexpr int MANY = 1200;

struct ManyRecords : public ::testing::TestWithParam<Case> {
    AppFixture f;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<ui::RowColumn> column;
    double gap = 10;  // after a record's row

    void SetUp() override {
        f.start();
        f.idle();
        fill(f.tempPath() + "/data/app.sqlite", MANY);
        const Case c = GetParam();
        f.go(c.screen, true, c.value);
        f.idle();
        screen = f.manager().currentScreen();
        column = std::dynamic_pointer_cast<ui::RowColumn>(screen->content()->findByName("controls"));
        ASSERT_TRUE(column);
        if (std::string(c.screen) == "baby-milestones") gap = 20;
    }

    // The screen's offset, kept within what the manager lets a drag reach.
    void scrollTo(double y) {
        screen->setY(std::clamp(y, f.manager().bottomLimit(), f.manager().topLimit()));
        f.idle();
    }
    double middle() { return (f.manager().topLimit() + f.manager().bottomLimit()) / 2; }

    // The view in the column's units.
    std::pair<double, double> view() {
        const double top = -(screen->y() + column->y());
        return {top, top + screen->viewHeight()};
    }

    // Everything the column shows: its children are exactly its built items,
    // in column order, each where the index puts it, every one within two and
    // a half views of the view, and every item within half a view of it exists.
    void expectOnlyNearTheView(const std::string& where) {
        SCOPED_TRACE(where);
        const auto [top, bottom] = view();
        const double vh = bottom - top;
        std::vector<platform::NodePtr> built;
        for (std::size_t i = 0; i < column->size(); ++i) {
            const auto node = column->built(i);
            const double itemTop = column->itemTop(i);
            if (!node) {
                EXPECT_TRUE(itemTop > bottom + vh / 2 || column->itemBottom(i) < top - vh / 2)
                    << "item " << i << " missing near the view";
                continue;
            }
            built.push_back(node);
            EXPECT_EQ(node->y(), itemTop) << "item " << i;
            if (!column->builtLater(i)) continue;  // the create, birth and delete rows stay
            EXPECT_GT(itemTop + node->height(), top - 2.5 * vh) << "item " << i;
            EXPECT_LT(itemTop, bottom + 2.5 * vh) << "item " << i;
        }
        EXPECT_EQ(column->children(), built);
        EXPECT_LT(built.size(), 80u) << "of " << column->size();
    }

    // The record row whose middle is nearest to a height of the view (in the
    // app's units), that middle, and the row's index in the column; the
    // birth block, which opens nothing, does not count.
    struct Near {
        std::shared_ptr<ui::ReportItem> row;
        double y = 0;
        std::size_t index = 0;
    };
    Near rowNear(double y) {
        Near best;
        for (std::size_t i = 0; i < column->size(); ++i)
            if (auto r = std::dynamic_pointer_cast<ui::ReportItem>(column->built(i)); r && r->id() > 0) {
                const platform::Rect b = r->boundsIn(&f.app());
                const double mid = b.y + b.h / 2;
                if (!best.row || std::abs(mid - y) < std::abs(best.y - y)) best = {r, mid, i};
            }
        return best;
    }

    // The record shown by the row at item `index`, by the list's order: one
    // record a day, each under its own heading or caption.
    std::int64_t recordAt(std::size_t index) const {
        const bool oldestFirst = std::string(GetParam().screen) == "baby-milestones";
        const std::size_t first = oldestFirst ? 4 : 2;  // after the create row (and the birth block)
        const auto place = static_cast<std::int64_t>((index - first) / 2);
        return oldestFirst ? MANY - place : place + 1;
    }

    std::vector<std::string> opened;
    void listen() {
        screen->addEventListener(ScreenEvent::GOTO, [this](platform::Event& e) {
            const auto& r = static_cast<const ScreenEvent&>(e);
            opened.push_back(r.targetScreen() + " " + r.value().value_or(""));
        });
    }
};

// The record a row shows, by its note ("Eintrag 17" is the record with id 17).
std::int64_t noted(const ui::ReportItem& row) {
    if (!row.body()) return 0;
    const std::string text = row.body()->text();
    return std::stoll(text.substr(text.find(' ') + 1));
}

TEST_P(ManyRecords, OnlyRowsNearTheViewExistWhereverItIs) {
    expectOnlyNearTheView("top");
    ASSERT_GT(column->size(), static_cast<std::size_t>(2 * MANY));
    for (const double y : {middle(), f.manager().bottomLimit(), middle() + 3 * screen->viewHeight(),
                           f.manager().topLimit()}) {
        scrollTo(y);
        expectOnlyNearTheView("at " + std::to_string(y));
    }
}

// Built rows are as high as the index says: each row and heading starts
// exactly one gap below the one above, as a fully built column would stack them.
TEST_P(ManyRecords, BuiltRowsStackAsTheIndexPlacesThem) {
    scrollTo(middle());
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < column->size(); ++i) {
        const auto a = column->built(i), b = column->built(i + 1);
        if (!a || !b) continue;
        const bool caption = dynamic_cast<ui::Label*>(a.get()) != nullptr;
        EXPECT_EQ(b->y(), a->y() + (a->height() + (caption ? 10 : gap))) << "item " << i;
        ++pairs;
    }
    EXPECT_GT(pairs, 10);
}

// After a long jump and a drag, a tap opens the record under the finger: the
// row there shows that record, in its place in the list's order.
TEST_P(ManyRecords, ATapAfterALongScrollOpensTheRecordUnderTheFinger) {
    const Case c = GetParam();
    listen();
    for (const double y : {300.0, 555.0, 870.0}) {
        SCOPED_TRACE(y);
        scrollTo(middle());
        f.press(320, 900);
        for (int s = 1; s <= 10; ++s) f.move(320, 900 - s * 37);
        f.release(320, 530);
        f.idle();
        const auto [r, middleY, index] = rowNear(y);
        ASSERT_TRUE(r);
        ASSERT_LT(std::abs(middleY - y), 200);
        EXPECT_EQ(r->id(), recordAt(index));
        EXPECT_EQ(noted(*r), r->id());
        opened.clear();
        f.tap(320, middleY);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], std::string(c.edit) + " " + std::to_string(r->id()));
        f.idle();
        f.go(c.screen, true, c.value);
        f.idle();
        ASSERT_EQ(f.current(), c.screen);
        screen = f.manager().currentScreen();
    }
}

// At the end: the last record's row under its own heading, then the delete
// row, whose bottom is where the scroll range ends.
TEST_P(ManyRecords, TheLastRowItsHeadingAndTheEndOfTheRange) {
    const Case c = GetParam();
    scrollTo(f.manager().bottomLimit());
    const std::size_t n = column->size();
    const auto del = std::dynamic_pointer_cast<ui::ListItem>(column->built(n - 1));
    const auto last = std::dynamic_pointer_cast<ui::ReportItem>(column->built(n - 2));
    const auto heading = std::dynamic_pointer_cast<ui::Label>(column->built(n - 3));
    ASSERT_TRUE(del && last && heading);
    EXPECT_EQ(column->children().back(), del);
    EXPECT_NE(del->text().find("löschen"), std::string::npos) << del->text();
    EXPECT_EQ(last->id(), c.lastId);
    EXPECT_EQ(last->id(), recordAt(n - 2));
    const std::string expectedHeading =
        std::string(c.screen) == "baby-milestones"
            ? "Erstes Wort"
            : records::dayHeading(QDate(2026, 12, 23).addDays(1 - MANY).toString("dd.MM.yyyy").toStdString() + " Morgen");
    EXPECT_EQ(heading->text(), expectedHeading);
    EXPECT_EQ(screen->getScreenHeight(), column->y() + del->y() + del->height() + 20);
    // The delete row's bottom sits above the tab bar.
    const platform::Rect b = del->boundsIn(&f.app());
    EXPECT_LE(b.y + b.h, f.manager().visibleHeight() + screen->getHeaderHeight() + 0.5);
    EXPECT_GT(b.y, 0);
}

// Reloaded while scrolled to the middle, and dragged while the reload's query
// still runs, the list keeps its offset and shows the same records there; a
// reload with far fewer records brings the new end into view.
TEST_P(ManyRecords, AReloadWhileScrolledKeepsASoundPosition) {
    const Case c = GetParam();
    scrollTo(middle());
    const double offset = screen->y();
    const auto before = rowNear(600);
    ASSERT_TRUE(before.row);

    f.manager().showScreenByName(c.screen, false, c.value);
    // Only the first rows stand until the records are read again; a drag then does nothing harmful.
    f.press(320, 900);
    f.move(320, 700);
    f.release(320, 700);
    f.idle();
    screen->setY(offset);
    f.idle();
    expectOnlyNearTheView("reloaded");
    const auto again = rowNear(600);
    ASSERT_TRUE(again.row);
    EXPECT_EQ(again.index, before.index);
    EXPECT_EQ(again.y, before.y);
    EXPECT_EQ(again.row->id(), before.row->id());

    run(f.tempPath() + "/data/app.sqlite",
        "DELETE FROM diary WHERE id > 5; DELETE FROM planner WHERE id > 5; DELETE FROM milestones WHERE id > 5;");
    f.manager().showScreenByName(c.screen, false, c.value);
    f.idle();
    EXPECT_EQ(screen->y(), std::min(f.manager().topLimit(), f.manager().bottomLimit()));
    expectOnlyNearTheView("shorter");
    const auto del = column->built(column->size() - 1);
    ASSERT_TRUE(del);
    const platform::Rect b = del->boundsIn(&f.app());
    EXPECT_GT(b.y, 0);
    EXPECT_LE(b.y + b.h, f.manager().visibleHeight() + screen->getHeaderHeight() + 0.5);
}

// A row let go of while the finger still holds it, by a drag that takes it
// far out of view or by a reload, raises nothing and leaves the next tap
// working.
TEST_P(ManyRecords, ARowReleasedWhilePressedRaisesNothing) {
    const Case c = GetParam();
    listen();
    scrollTo(middle());
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "reload" : "drag");
        auto pressed = rowNear(500);
        ASSERT_TRUE(pressed.row);
        const std::weak_ptr<ui::ReportItem> gone = pressed.row;
        pressed.row.reset();
        f.press(320, pressed.y);
        if (reload) {
            f.manager().showScreenByName(c.screen, false, c.value);
            f.idle();
        } else {
            for (int s = 1; s <= 8; ++s) f.move(320, pressed.y - s * 600);  // three views and more
        }
        EXPECT_TRUE(gone.expired());
        f.release(320, pressed.y);
        f.idle();
        EXPECT_TRUE(opened.empty());
        const auto next = rowNear(600);
        ASSERT_TRUE(next.row);
        f.tap(320, next.y);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], std::string(c.edit) + " " + std::to_string(next.row->id()));
        f.idle();
        f.go(c.screen, true, c.value);
        f.idle();
        screen = f.manager().currentScreen();
        opened.clear();
        scrollTo(middle());
    }
}

// Acting while the list comes in: dragging and going back while its records
// are still being read, and tapping a row while the list still fades in.
TEST_P(ManyRecords, ActingWhileTheListComesIn) {
    const Case c = GetParam();
    f.go("welcome", false);
    // Back at once, with the query pending: the list is left holding nothing.
    f.hold();
    f.manager().gotoScreen(ScreenEvent(c.screen, true, c.value));
    f.ticks(20);  // shown, its records not yet read
    ASSERT_TRUE(f.manager().idle());
    f.press(320, 900);
    f.move(320, 300);
    f.release(320, 300);
    f.key(platform::keys::BACK);
    f.letGo();
    ASSERT_EQ(f.current(), "welcome");
    EXPECT_EQ(column->children().size(), 0u);

    // The records come while the list fades in; a tap then opens the row under it.
    f.hold();
    f.manager().gotoScreen(ScreenEvent(c.screen, true, c.value));
    screen = f.manager().currentScreen();
    listen();
    f.ticks(2);
    f.host->queue().setHeld(false);
    while (f.host->queue().busy()) {
        f.host->queue().waitForWork(50);
        f.drain();
    }
    ASSERT_FALSE(f.manager().idle()) << "still fading in";
    const auto near = rowNear(600);
    ASSERT_TRUE(near.row);
    f.tap(320, near.y);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(c.edit) + " " + std::to_string(near.row->id()));
    f.idle();
}

INSTANTIATE_TEST_SUITE_P(Screens, ManyRecords,
                         ::testing::Values(Case{"diary-list", std::string("all"), "diary-edit", MANY},
                                           Case{"planner-list", std::nullopt, "planner-edit", MANY},
                                           Case{"baby-milestones", std::string("1"), "baby-edit", 1}),
                         [](const auto& info) {
                             std::string n = info.param.screen;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
