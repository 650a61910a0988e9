/*
 * Feeds malformed and oversized text to the id parser, the page parser, the record lists and the
 * survey's store, and checks what is kept, dropped or reported. The first test only calls a
 * parser; the page test also builds a page. StoredIds works on one started app per test: rows go
 * in by SQL, a list screen is opened, and the ids are read back from its items. The survey test
 * restarts the app on the same folder, so that the count stored by one run is what the next one
 * finds.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "app/App.h"
#include "store/Database.h"
#include "platform/PageEngine.h"
#include "ui/PageView.h"
#include "domain/Records.h"
#include "support/AppFixture.h"
#include "ui/ReportItem.h"

// Text from outside the code (stored ids, page files, stored counts) never
// aborts the app: what does not parse is left out, with a line in the log.
namespace {

// The parser has to be stricter than the C library's strtoll, which would skip the blank in " 12",
// take the sign in "+3" and read 12 from "12a". At the upper edge 9223372036854775807 passes, and
// one more gives no id rather than a wrapped or clamped one.
TEST(RecordIds, OnlyAWholePositive64BitDecimalIsAnId) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> id;
    } cases[] = {
        {"1", 1},
        {"2147483647", 2147483647},
        {"2147483648", 2147483648LL},  // beyond a 32-bit int
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},  // beyond 64 bits
        {"99999999999999999999", std::nullopt},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"+3", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"12a", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(records::parseId(c.text), c.id) << '"' << c.text << '"';
}

// A refused option costs only itself: each of the seven lines still gives its block, in order. The
// values fail in different ways: abc is no number, 1e999 and 1e400 lie beyond a double's range of
// about 1.8e308, nan is not finite, and -20 is a fine number but no width.
TEST(PageOptions, NumbersThatDoNotParseAreLeftOutAndReported) {
    const std::string text =
        "@picture LexiconBigFaces width=abc name=a\n"
        "@picture LexiconBigFaces width=1e999 name=b\n"
        "@picture LexiconBigFaces width=-20 name=c\n"
        "@picture LexiconBigFaces width=250.5 name=d\n"
        "@space nan\n"
        "@space 1e400\n"
        "@space 30\n";
    std::vector<std::string> ignored;
    const auto blocks = platform::parsePage(text, &ignored);
    // Has to stop the test on failure, as the checks below index up to blocks[6].
    ASSERT_EQ(blocks.size(), 7u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(blocks[i].options.count("width")) << i;
    // An accepted value stays the text that was written, not a converted number.
    EXPECT_EQ(blocks[3].options.at("width"), "250.5");
    EXPECT_FALSE(blocks[4].options.count("height"));
    EXPECT_FALSE(blocks[5].options.count("height"));
    EXPECT_EQ(blocks[6].options.at("height"), "30");
    // One report per refused value, in the order of the lines. The number after @space is reported
    // as height, the key it is stored under.
    EXPECT_EQ(ignored, (std::vector<std::string>{"page option ignored: width=abc", "page option ignored: width=1e999",
                                                 "page option ignored: width=-20", "page option ignored: height=nan",
                                                 "page option ignored: height=1e400"}));

    // Blocks made by hand with such options build all the same, at natural size.
    AppFixture f;
    f.start();
    // Made without parsePage, so its filter is bypassed and buildPage meets the raw text itself.
    std::vector<platform::PageBlock> raw(2);
    raw[0].kind = raw[1].kind = platform::PageBlock::Kind::Picture;
    raw[0].asset = raw[1].asset = "LexiconBigFaces";
    raw[0].options["width"] = "abc";
    raw[1].options["width"] = "1e999";
    auto page = ui::buildPage("pageTest", raw, f.host->assets());
    ASSERT_TRUE(page);
    EXPECT_TRUE(std::isfinite(page->height()));
    EXPECT_EQ(page->width(), 640);
}

class StoredIds : public ::testing::Test {
protected:
    AppFixture f;
    void SetUp() override {
        f.start();
        f.idle();
    }
    // The table name is joined into the SQL because a placeholder can only stand for a value; id
    // and category are bound, counted from 0. Idling afterwards lets the statement finish before a
    // test opens a screen.
    void insert(const char* table, std::int64_t id, const char* category) {
        auto st = std::make_shared<SqlStatement>(std::string("INSERT INTO ") + table +
                                                 " (id, category, type, date) VALUES (?, ?, 'Notiz', '5.3.2014 9:00')");
        st->setParameter(0, id);
        st->setParameter(1, std::string(category));
        App::DB->executeStatement(st, [](const SqlStatement&) {});
        f.idle();
    }
    // The cast passes over children that are not report rows, so the ids come back in the order
    // shown. Go to the screen first: its lookups are used without a check.
    std::vector<std::int64_t> shownIds(const std::string& screen) {
        std::vector<std::int64_t> ids;
        for (const auto& c : f.manager().screenByName(screen)->content()->findByName("controls")->children())
            if (auto* r = dynamic_cast<ui::ReportItem*>(c.get())) ids.push_back(r->id());
        return ids;
    }
};

TEST_F(StoredIds, IdsBeyond32BitsAreListedAndOpenTheirRecord) {
    // Cut to 32 bits, 3000000000 would turn into -1294967296, so a narrowing anywhere between the
    // table and the row shows up as a different id.
    const std::int64_t big = 3000000000LL, biggest = std::numeric_limits<std::int64_t>::max();
    insert("diary", big, "doctor");
    insert("planner", biggest, "note");

    f.go("diary-list", true, "doctor");
    EXPECT_EQ(shownIds("diary-list"), (std::vector<std::int64_t>{big}));
    f.go("planner-list", true);
    EXPECT_EQ(shownIds("planner-list"), (std::vector<std::int64_t>{biggest}));

    // A tap hands the whole id on, and the editing form loads that record.
    auto* row = dynamic_cast<ui::ReportItem*>(
        f.manager().screenByName("planner-list")->content()->findByName("controls")->children()[2].get());
    ASSERT_TRUE(row);
    ui::ReportEvent tap(row->id());
    row->dispatchEvent(tap);
    f.idle();
    EXPECT_EQ(f.current(), "planner-edit");
}

// The survey store written by an older version, or edited by hand.
struct SurveyCountCase {
    const char* label;
    // Goes into the JSON without quotes, so the store holds a number, spelled exactly as here.
    const char* count;
    int promptsOverSixStarts;
};

// The expected numbers fit four prompts in all: a stored 2 leaves two, 2.5 counts as 2, and 1e300
// leaves none. A negative count leaves four, not the nine that counting up from -5 would allow.
TEST(SurveyCount, AStoredCountMeansNoMoreThanItCan) {
    const SurveyCountCase cases[] = {
        {"huge", "1e300", 0},
        {"beyond 64 bits", "-1e300", 4},
        {"negative", "-5", 4},
        {"fraction", "2.5", 2},
        {"two", "2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, kept through its six starts, so counts carry over between
        // runs but not between cases.
        QTemporaryDir dir;
        {
            QFile store(dir.path() + "/survey.store.json");
            ASSERT_TRUE(store.open(QIODevice::WriteOnly));
            store.write(QByteArray("{\"dismissed\": false, \"count\": ") + c.count + "}");
        }
        int prompts = 0;
        for (int run = 0; run < 6; ++run) {
            AppFixture f(1080, 1920, dir.path().toStdString());
            // Set before the start, since the prompt appears while the app starts and settles.
            f.host->scriptedAlert()->setAnswer({false, 0});  // "Später"
            f.start();
            f.idle();
            // Each fixture has its own alert, so its number is added up here; any other message at
            // start would count as well.
            prompts += f.host->scriptedAlert()->shown();
        }
        EXPECT_EQ(prompts, c.promptsOverSixStarts);
    }
}

}  // namespace
