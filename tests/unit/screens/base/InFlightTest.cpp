/*
 * Checks that taps, Back, saves and deletes reach the right screen and record when they overlap
 * with a screen change or a database answer. The fixture's go only asks for a change and returns,
 * so each test decides how far it runs: ticks for part of the way, idle to the end. Between hold
 * and letGo the answers of statements are kept waiting, and what a test does in that window is
 * what it is about. The outcome is then read from the current screen, the history and the stored
 * rows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "store/Database.h"
#include "screens/base/TestScreens.h"
#include "platform/Keys.h"
#include "screens/diary/DiaryEdit.h"
#include "screens/diary/DiaryNew.h"
#include "screens/base/FormScreen.h"
#include "screens/planner/PlannerEdit.h"
#include "support/AppFixture.h"
#include "ui/ListEvent.h"
#include "ui/Label.h"
#include "ui/ListItem.h"
#include "ui/ReportItem.h"
#include "ui/TextItem.h"

// Acting the way a quick parent does: during fades and while statements are
// still under way, without waiting for either.
namespace {

struct InFlight : public ::testing::Test {
    AppFixture f;
    void SetUp() override {
        f.start();
        // Lets the start-up finish, so that the only things under way in a test are those it began
        // itself.
        f.idle();
    }
    // Returns while the change is still running; call idle when a test needs the screen settled.
    // Without a value the screen is opened with none.
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        f.manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
    }
    // A tap on a form row, when the form shows it.
    void press(FormScreen& screen, const std::string& key) {
        // Sends the row's event directly, with no pointer or hit test. A missing row is passed
        // over silently, so callers must judge the effect by the form or the database.
        ui::ListEvent e(key);
        if (auto row = screen.listRow(key)) row->dispatchEvent(e);
    }
    std::int64_t insert(const std::string& table, const std::string& category, const std::string& type,
                        const std::string& description) {
        // The table name is joined into the text because SQL parameters can stand only for values,
        // not for names. The table must have these four columns, as diary and planner do.
        auto st = std::make_shared<SqlStatement>("INSERT INTO " + table +
                                                 " (category, type, date, description) VALUES (?, ?, ?, ?)");
        st->setParameter(0, category);
        st->setParameter(1, type);
        st->setParameter(2, "05.03.2014 10:00");
        st->setParameter(3, description);
        std::int64_t id = 0;
        // The callback writes to a local by reference, so the statement has to complete before
        // this function returns; the idle below sees to that.
        App::DB->executeStatement(st, [&id](const SqlStatement& s) { id = s.lastInsertRowId(); });
        f.idle();
        return id;
    }
    // Counts the node itself and everything beneath it. The cast also matches classes derived from
    // T.
    template <class T>
    static int countOf(const platform::Node& node) {
        int n = dynamic_cast<const T*>(&node) ? 1 : 0;
        for (const auto& c : node.children()) n += countOf<T>(*c);
        return n;
    }
    // Finds a screen whether or not it is the current one, so a test can take hold of a form
    // before going to it. An unknown name would dereference null.
    Screen& screen(const std::string& name) { return *f.manager().screenByName(name); }
};

TEST_F(InFlight, ATapDuringAScreenChangeLandsOnTheScreenComingIn) {
    auto leaving = std::make_shared<TallScreen>("test-leaving");
    auto coming = std::make_shared<TallScreen>("test-coming");
    f.manager().addScreen(leaving);
    f.manager().addScreen(coming);
    int leavingTaps = 0, comingTaps = 0;
    leaving->button->addEventListener(platform::pointer::TAP, [&](platform::Event&) { ++leavingTaps; });
    coming->button->addEventListener(platform::pointer::TAP, [&](platform::Event&) { ++comingTaps; });
    go("test-leaving", false);
    f.idle();
    // Both screens are of the same class, so their buttons lie in the same place and one point
    // hits whichever of them takes the tap.
    const auto b = leaving->button->boundsIn(&f.app());
    // Each step names the screen to go to and the ticks to wait before tapping. "test-coming" is
    // the target twice and "test-leaving" once, which gives the counts 2 and 1 at the end.
    const std::pair<const char*, int> steps[] = {{"test-coming", 0}, {"test-leaving", 3}, {"test-coming", 9}};
    for (auto [target, during] : steps) {
        go(target, false);
        f.ticks(during);
        // Makes sure the change is still running, even after nine ticks; otherwise the tap would
        // test nothing.
        ASSERT_FALSE(f.manager().idle());
        f.tap(b.x + b.w / 2, b.y + b.h / 2);
        f.idle();
    }
    // The taps went to the screen that was coming in each time, never to the leaving one.
    EXPECT_EQ(leavingTaps, 1);
    EXPECT_EQ(comingTaps, 2);
}

TEST_F(InFlight, APressOnALeavingScreenNeverBecomesATap) {
    auto leaving = std::make_shared<TallScreen>("test-leaving");
    f.manager().addScreen(leaving);
    int taps = 0;
    leaving->button->addEventListener(platform::pointer::TAP, [&](platform::Event&) { ++taps; });
    go("test-leaving", false);
    f.idle();
    const auto b = leaving->button->boundsIn(&f.app());
    f.press(b.x + b.w / 2, b.y + b.h / 2);
    // The change falls between press and release at one and the same point, which would otherwise
    // make a tap.
    go("welcome", false);
    f.release(b.x + b.w / 2, b.y + b.h / 2);
    f.idle();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(f.current(), "welcome");
}

TEST_F(InFlight, AListShowsTheAnswerOfItsLatestQueryOnly) {
    insert("diary", "fever", "Fieber", "heiß");
    insert("diary", "allergy", "Allergie", "Nüsse");
    insert("diary", "allergy", "Allergie", "Pollen");
    go("diary", true);
    f.idle();
    // From here the answers wait, so the fever query is still open when Back and the second visit
    // ask for the allergies. letGo then delivers to a list that wants only the latter.
    f.hold();
    go("diary-list", true, "fever");
    f.ticks(2);
    f.key(platform::keys::BACK);
    f.ticks(2);
    go("diary-list", true, "allergy");
    f.letGo();
    EXPECT_EQ(f.current(), "diary-list");
    EXPECT_EQ(countOf<ui::ReportItem>(screen("diary-list")), 2);  // the two allergies, not the fever entry
    int deleteRows = 0;
    // A std::function, because the lambda has to call itself by name. A list item with an empty
    // value is the delete row; if both answers had filled the list there would be two.
    std::function<void(const platform::Node&)> visit = [&](const platform::Node& n) {
        if (auto* row = dynamic_cast<const ui::ListItem*>(&n); row && row->value().empty()) ++deleteRows;
        for (const auto& c : n.children()) visit(*c);
    };
    visit(screen("diary-list"));
    EXPECT_EQ(deleteRows, 1);
}

TEST_F(InFlight, ASaveCompletingAfterTheFormWasLeftDoesNotNavigate) {
    go("diary", true);
    f.idle();
    go("diary-new", true, "allergy");
    f.idle();
    auto& form = static_cast<DiaryNew&>(screen("diary-new"));
    form.textRow("desc")->setText("Erdbeeren");
    f.hold();
    press(form, "save");
    f.key(platform::keys::BACK);  // at once, while the statement runs
    f.letGo();
    EXPECT_EQ(f.current(), "diary");
    // Back took the one step from the form to the diary. A second step by the late completion
    // would have led to "welcome" and emptied the history.
    EXPECT_EQ(f.manager().history(), std::vector<std::string>{"welcome"});
    // The entry was stored all the same.
    EXPECT_EQ(f.dbRows("SELECT description FROM diary").size(), 1u);
}

TEST_F(InFlight, ADeleteCompletingAfterTheFormWasLeftDoesNotNavigate) {
    const auto id = insert("diary", "allergy", "Allergie", "Nüsse");
    go("diary", true);
    f.idle();
    go("diary-edit", true, std::to_string(id));
    f.idle();
    f.hold();
    auto button = screen("diary-edit").childByName("header")->childByName("btnDelete");
    ASSERT_TRUE(button);
    button->dispatchEvent(platform::Event(platform::pointer::TAP));
    // Back comes while the delete is still held, so the form is already left when its answer
    // arrives. As with the save, only this one step may show in the history.
    f.key(platform::keys::BACK);
    f.letGo();
    EXPECT_EQ(f.current(), "diary");
    EXPECT_EQ(f.manager().history(), std::vector<std::string>{"welcome"});
}

// The editing forms save and delete only the record they have loaded.
TEST_F(InFlight, AnEditingFormSavesOnlyOnceItsRecordHasLoaded) {
    struct Case {
        const char* table;
        const char* screen;
        const char* category;
        const char* type;
    } cases[] = {{"diary", "diary-edit", "allergy", "Allergie"}, {"planner", "planner-edit", "sleep", "Schlaf"}};
    for (const auto& c : cases) {
        // Each case has a table to itself, so it ends up with exactly these two rows, the first
        // with the lower id.
        const auto first = insert(c.table, c.category, c.type, "erster");
        const auto second = insert(c.table, c.category, c.type, "zweiter");
        auto& form = static_cast<FormScreen&>(screen(c.screen));
        go(c.screen, true, std::to_string(first));
        f.idle();
        // The first record must really have been shown, since its leftover rows are what the early
        // save below could wrongly store.
        ASSERT_EQ(form.getTextItem("desc"), "erster") << c.table;
        f.key(platform::keys::BACK);
        f.idle();
        f.hold();
        go(c.screen, true, std::to_string(second));
        f.ticks(10);
        press(form, "save");  // the first record's rows are still on screen
        f.letGo();
        EXPECT_EQ(form.recordId(), second) << c.table;
        EXPECT_EQ(form.getTextItem("desc"), "zweiter") << c.table;
        const auto rows = f.dbRows(std::string("SELECT id, description FROM ") + c.table + " ORDER BY id");
        ASSERT_EQ(rows.size(), 2u) << c.table;
        EXPECT_EQ(rows[0].at("description"), "erster") << c.table;
        // If the early save had gone through under the new id, the second record would now read
        // "erster".
        EXPECT_EQ(rows[1].at("description"), "zweiter") << c.table;

        form.textRow("desc")->setText("geändert");
        press(form, "save");  // loaded now: the save goes through
        f.idle();
        EXPECT_EQ(f.dbRows(std::string("SELECT description FROM ") + c.table + " WHERE id = " + std::to_string(second))
                      .at(0)
                      .at("description"),
                  "geändert")
            << c.table;
        f.idle();
    }
}

// After Enter ended editing of a text row, keys still go into it: none is
// lost, and Backspace deletes instead of leaving the form with the text.
TEST_F(InFlight, KeysAfterEnterStayWithTheTextRow) {
    go("diary", true);
    f.idle();
    go("diary-new", true, "allergy");
    f.idle();
    auto& form = static_cast<DiaryNew&>(screen("diary-new"));
    auto row = form.textRow("desc");
    f.tapNode(*row->field());
    ASSERT_TRUE(row->field()->hasFocus());
    // Code 0 with a text stands for a typed character, without a special key.
    for (const char* key : {"N", "u", "s", "s"}) f.key(0, key);
    f.key(platform::keys::ENTER);
    EXPECT_FALSE(row->field()->hasFocus());
    f.key(0, "e");
    // The "e" makes it "Nusse", the two Backspaces leave "Nus", and the last key gives "Nus!".
    f.key(platform::keys::BACKSPACE);
    f.key(platform::keys::BACKSPACE);
    f.key(0, "!");
    f.idle();
    EXPECT_EQ(f.current(), "diary-new");
    EXPECT_EQ(form.getTextItem("desc"), "Nus!");
}

}  // namespace
