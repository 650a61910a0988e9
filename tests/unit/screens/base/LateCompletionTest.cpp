/*
 * Leaves list screens during a delete of all their entries, and hands editing forms a second
 * record while the first is loading, then checks the screen, the history and the stored rows. Both
 * tests repeat one flow over the diary, the planner and the baby's milestones, so each pass goes
 * back to "welcome" before the next begins. As the database answers wait between hold and letGo,
 * the order in which things overlap is fixed and does not depend on speed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Keys.h"
#include "platform/MainQueue.h"
#include "platform/services/AlertDialog.h"
#include "screens/base/FormScreen.h"
#include "store/Database.h"
#include "support/AppFixture.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/TextItem.h"

// Database completions that arrive after the screen that started them was
// left, or was handed other data, do nothing.
namespace {

struct LateCompletion : public ::testing::Test {
    AppFixture f;
    void SetUp() override {
        f.start();
        f.idle();
    }
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        f.manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
    }
    // Runs complete SQL text and waits for it, as the callback writes to a local. The returned id
    // means something only after an INSERT.
    std::int64_t run(const std::string& sql) {
        std::int64_t id = 0;
        App::DB->query(sql, [&id](const SqlStatement& s) { id = s.lastInsertRowId(); });
        f.idle();
        return id;
    }
    // Searches depth first and gives the first list item with an empty value, which marks the row
    // that deletes everything, or null when there is none.
    static ui::ListItem* deleteRow(platform::Node& node) {
        if (auto* row = dynamic_cast<ui::ListItem*>(&node); row && row->value().empty()) return row;
        for (const auto& c : node.children())
            if (auto* row = deleteRow(*c)) return row;
        return nullptr;
    }
};

// The delete question is answered and the delete starts; the parent steps
// back before it completes. The rows go all the same, but the completion no
// longer steps back a second time.
TEST_F(LateCompletion, ADeleteAllCompletingAfterTheListWasLeftDoesNotNavigate) {
    // The milestones refer to a child by id, and their list is opened with that id as its value.
    const auto child = run("INSERT INTO baby (name, birthday) VALUES ('Anna', '12.3.2013 9:00')");
    struct Case {
        const char* parent;
        const char* list;
        std::string value;
        std::string insert, count;
    } cases[] = {
        {"diary", "diary-list", "allergy",
         "INSERT INTO diary (category, type, date) VALUES ('allergy', 'Allergie', '1.2.2014 8:00')",
         "SELECT id FROM diary"},
        {"planner", "planner-list", "",
         "INSERT INTO planner (category, type, date) VALUES ('sleep', 'Schlaf', '1.2.2014 8:00')",
         "SELECT id FROM planner"},
        {"baby", "baby-milestones", std::to_string(child),
         "INSERT INTO milestones (baby, category, type, date) VALUES (" + std::to_string(child) +
             ", 'tooth', 'Erster Zahn', '1.2.2014 8:00')",
         "SELECT id FROM milestones"},
    };
    // Set once for all three passes, and before the first tap, because the question is answered
    // from this script.
    f.host->scriptedAlert()->setAnswer({false, 1});
    for (const auto& c : cases) {
        // Two rows, so that a delete which removed only one would be noticed.
        run(c.insert);
        run(c.insert);
        go(c.parent, true);
        f.idle();
        // An empty string in the table means that the list is opened without a value, as for the
        // planner.
        go(c.list, true, c.value.empty() ? std::nullopt : std::optional<std::string>(c.value));
        f.idle();
        ASSERT_EQ(f.current(), c.list);
        auto* row = deleteRow(*f.manager().currentScreen());
        ASSERT_NE(row, nullptr) << c.list;
        ui::ListEvent all("");
        row->dispatchEvent(all);
        // The answer runs and starts the delete; its completion waits.
        f.host->queue().post([this] { f.hold(); });
        // The hold is posted instead of called, so it takes effect during this drain, behind the
        // answer. Called directly, it would come before the delete had started.
        f.drain();
        f.key(platform::keys::BACK);
        f.letGo();
        EXPECT_EQ(f.current(), c.parent) << c.list;
        EXPECT_EQ(f.manager().history(), std::vector<std::string>{"welcome"}) << c.list;
        // Leaving the list does not cancel the delete: both rows are gone although its screen was
        // no longer there to react.
        EXPECT_TRUE(f.dbRows(c.count).empty()) << c.list;
        go("welcome", false);
        f.idle();
    }
}

// A record handed in while the one before is still loading: only the latest
// one counts. Handed a record that no longer exists, the form saves nothing,
// and surely not into the record asked for before.
TEST_F(LateCompletion, AnEditingFormTakesOnlyTheLatestRecordHandedIn) {
    const auto child = run("INSERT INTO baby (name, birthday) VALUES ('Anna', '12.3.2013 9:00')");
    struct Case {
        const char* parent;
        const char* form;
        std::string table, insert;
    } cases[] = {
        {"diary", "diary-edit", "diary",
         "INSERT INTO diary (category, type, date, description) VALUES ('allergy', 'Allergie', '1.2.2014 8:00', "},
        {"planner", "planner-edit", "planner",
         "INSERT INTO planner (category, type, date, description) VALUES ('sleep', 'Schlaf', '1.2.2014 8:00', "},
        {"baby", "baby-edit", "milestones",
         "INSERT INTO milestones (baby, category, type, date, description) VALUES (" + std::to_string(child) +
             ", 'tooth', 'Erster Zahn', '1.2.2014 8:00', "},
    };
    for (const auto& c : cases) {
        // The insert texts in the table stop just before the description, so that each record can
        // be given its own here.
        const auto older = run(c.insert + "'älter')");
        const auto newer = run(c.insert + "'neuer')");
        // An id well above the one just inserted, so that no row has it.
        const auto missing = newer + 1000;
        auto& form = static_cast<FormScreen&>(*f.manager().screenByName(c.form));
        // The same form object goes through both rounds, first with a record that exists and then
        // with one that does not.
        for (const auto latest : {newer, missing}) {
            go(c.parent, true);
            f.idle();
            f.hold();
            go(c.form, true, std::to_string(older));
            // A few ticks get the change to the form under way, so the second request arrives in
            // the middle of the first.
            f.ticks(3);
            go(c.form, true, std::to_string(latest));  // the same form, handed another record
            f.letGo();
            ASSERT_EQ(f.current(), c.form);
            if (latest == newer) {
                EXPECT_EQ(form.recordId(), newer) << c.form;
                EXPECT_EQ(form.getTextItem("desc"), "neuer") << c.form;
                f.key(platform::keys::BACK);
                f.idle();
                continue;
            }
            // Zero means that no record is loaded. The older record does exist and its answer
            // arrives too, but it must not fill the form in place of the missing one.
            EXPECT_EQ(form.recordId(), 0) << c.form;
            // Rows are touched only if the form shows them, since one without a record may have
            // none. The text is unlike any stored one, so finding it in the table would prove a
            // wrong save.
            if (auto desc = form.textRow("desc")) desc->setText("überschrieben");
            if (auto save = form.listRow("save")) {
                ui::ListEvent e("save");
                save->dispatchEvent(e);
            }
            f.idle();
            EXPECT_EQ(f.current(), c.form) << c.form;
            // Looks at every row of the table, as a stray save could have hit the older record or
            // the newer.
            for (const auto& row : f.dbRows("SELECT description FROM " + c.table))
                EXPECT_NE(row.at("description"), "überschrieben") << c.form;
            f.key(platform::keys::BACK);
            f.idle();
        }
        go("welcome", false);
        f.idle();
    }
}

}  // namespace
