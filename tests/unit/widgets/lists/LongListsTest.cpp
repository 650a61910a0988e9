// Lists far taller than one image may be: after scrolling to their end the
// last row is drawn (its art and text, not black) and a tap lands on it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Screen.h"
#include "ScreenEvent.h"
#include "support/AppFixture.h"
#include "ui/ReportItem.h"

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

constexpr int ENTRIES = 90;

struct LongLists : public ::testing::TestWithParam<Case> {
    AppFixture f;

    void SetUp() override {
        f.start();
        f.idle();
        fill(f.tempPath() + "/data/app.sqlite", ENTRIES);
    }

    std::vector<std::shared_ptr<ReportItem>> rows(platform::NodePtr screen = nullptr) {
        if (!screen) screen = f.manager().currentScreen();
        std::vector<std::shared_ptr<ReportItem>> out;
        std::function<void(const platform::NodePtr&)> walk = [&](const platform::NodePtr& n) {
            if (auto r = std::dynamic_pointer_cast<ReportItem>(n)) out.push_back(r);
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
    const auto all = rows();
    ASSERT_GE(all.size(), static_cast<size_t>(ENTRIES));
    auto screen = f.manager().currentScreen();
    const double scale = f.app().deviceScale();
    ASSERT_GT(screen->getScreenHeight() * scale, 16384);  // taller than one image may be

    // Rows far below the view have not built their top band and body yet.
    EXPECT_EQ(all.back()->leftLabel(), nullptr) << c.screen;

    // Drag-scroll to the end, as a finger would.
    for (int i = 0; i < 40; ++i) {
        f.press(320, 1000);
        for (int s = 1; s <= 10; ++s) f.move(320, 1000 - s * 80);
        f.release(320, 200);
        f.idle();
    }
    const auto last = all.back();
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
    EXPECT_EQ(last->id(), c.lastId);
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

// A list that has faded out holds no rows; shown again, it has them all.
TEST_P(LongLists, AHiddenListReleasesItsRows) {
    const Case c = GetParam();
    f.go(c.screen, true, c.value);
    f.idle();
    auto screen = f.manager().currentScreen();
    ASSERT_GE(rows(screen).size(), static_cast<size_t>(ENTRIES));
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
    ASSERT_GE(again.size(), static_cast<size_t>(ENTRIES));
    EXPECT_EQ(again.back()->id(), c.lastId);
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

}  // namespace
