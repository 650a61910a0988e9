/*
 * Runs the dose storage functions against a database file in a temporary directory and checks both
 * the raw rows and the values read back from them. Each fixture helper hands a statement to the
 * database and then pumps the queue, because results arrive in callbacks that fill local
 * variables. Doses go in through `storeDose` or plain SQL and come back through `selectDoses` and
 * `storedDoses`; children and fever entries have queries of their own. The tests at the end need
 * no database: they check the diary texts and the amounts offered for another medicine.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/baby/BabyVocabulary.h"
#include "domain/dose/DoseRecords.h"
#include "domain/dose/OtherMedicine.h"
#include "platform/MainQueue.h"
#include "platform/services/Log.h"
#include "store/Pump.h"
#include "store/Database.h"

// The doses table on a database of its own: a dose and its diary entry stored
// together or not at all, the child's doses read back into the rules' values,
// the children and the fever entries the helper asks for.
namespace {

using storage_test::pump;

// Moments are built in UTC, the zone `store` also passes on, so the expected ISO texts end in
// +00:00 and do not depend on the zone of the machine.
std::int64_t utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toMSecsSinceEpoch();
}

// GoogleTest builds a new fixture object for each test, so each starts with its own directory and
// no rows. The tests rely on this where they name ids: the first diary entry or child inserted has
// id 1.
class DoseRecordsTest : public ::testing::Test {
protected:
    // The connection is ready only after the queue has been pumped, so the check comes last. A
    // failed ASSERT in SetUp keeps the test body from running on a database that never opened.
    void SetUp() override {
        db = std::make_unique<Database>(queue, log, dir.path().toStdString());
        db->connect();
        pump(queue);
        ASSERT_TRUE(db->isReady());
    }
    // The callback writes into the local `out` by reference, so the queue has to be pumped before
    // the return. An empty result also comes back if the callback never ran; statements that must
    // be seen to finish go through `exec`.
    std::vector<Record> rows(const std::string& sql) {
        std::vector<Record> out;
        EXPECT_TRUE(db->query(sql, [&](const SqlStatement& s) { out = s.rows(); }));
        pump(queue);
        return out;
    }
    // Same steps for a statement object that is already built; here too the pump must come before
    // `out` is returned.
    std::vector<Record> rows(StatementPtr statement) {
        std::vector<Record> out;
        EXPECT_TRUE(db->executeStatement(statement, [&](const SqlStatement& s) { out = s.rows(); }));
        pump(queue);
        return out;
    }
    // `done` is set only in the callback, so a statement that was accepted but never completed
    // fails here, with its SQL in the message, and not later as a puzzling row count.
    void exec(const std::string& sql) {
        bool done = false;
        EXPECT_TRUE(db->query(sql, [&](const SqlStatement&) { done = true; }));
        pump(queue);
        EXPECT_TRUE(done) << sql;
    }
    // Stores the dose; true once its transaction completed, false once it failed.
    std::optional<bool> store(const dose::NewDose& entry) {
        // Three results are possible: true, false, or empty when neither callback ran. Callers
        // compare with true or false, so a transaction that never reports back fails both
        // comparisons.
        std::optional<bool> outcome;
        EXPECT_TRUE(dose::storeDose(
            *db, entry, QTimeZone::utc(), [&](const std::vector<StatementPtr>&) { outcome = true; },
            [&](const DbError&) { outcome = false; }));
        pump(queue);
        return outcome;
    }
    // A complete dose that tests take as it is or change field by field. `date` and `description`
    // are fixed texts that do not follow `ms`: a dose stored for 22 December still carries the
    // date of the 23rd in its diary entry unless the test sets it.
    static dose::NewDose tavi(int child, std::int64_t ms) {
        dose::NewDose d;
        d.child = child;
        d.product = 3;
        d.ingredient = "Ibuprofen";
        d.mg = 100;
        d.amount = 2.5;
        d.unit = "ml";
        d.ms = ms;
        d.date = "23.12.2026 8:15";
        d.description = "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena";
        return d;
    }

    // Members are destroyed in reverse order, so `db` goes first, while the directory, queue and
    // log it was built with still exist. Keep it last.
    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log;
    std::unique_ptr<Database> db;
};

TEST_F(DoseRecordsTest, ADoseAndItsDiaryEntryAreStoredTogether) {
    // This entry takes diary id 1, so the entry of the dose gets id 2 while the dose itself is the
    // first row of its table. A link that held the wrong id could otherwise match by chance.
    exec("INSERT INTO diary (category, type, date) VALUES ('fever', 'Fieber', '22.12.2026 7:00')");
    auto entry = tavi(1, utc(2026, 12, 23, 8, 15));
    // Line breaks in the warning and the description must come back unchanged, since both texts
    // can run over several lines.
    entry.warning = "Zu früh.\nZu viel.";
    entry.description = "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena\nTrotz Warnhinweis eingetragen.";
    ASSERT_EQ(store(entry), true);

    const auto diary = rows("SELECT * FROM diary ORDER BY id");
    ASSERT_EQ(diary.size(), 2u);
    const auto& d = diary[1];
    EXPECT_EQ(d.at("category"), "medicine");
    EXPECT_EQ(d.at("type"), "Medikament");
    EXPECT_EQ(d.at("date"), "23.12.2026 8:15");
    EXPECT_EQ(d.at("description"), entry.description);
    for (const char* empty : {"temperature", "strength", "duration", "pain", "location", "symptoms", "cause",
                              "medicine", "picture"})
        EXPECT_EQ(d.at(empty), "") << empty;

    const auto doses = rows("SELECT * FROM doses");
    ASSERT_EQ(doses.size(), 1u);
    const auto& r = doses[0];
    EXPECT_EQ(r.at("diary"), d.at("id"));  // the entry written with it, not the one before
    EXPECT_EQ(r.at("child"), "1");
    EXPECT_EQ(r.at("product"), "3");
    EXPECT_EQ(r.at("ingredient"), "Ibuprofen");
    // SQLite writes a real number as text with a decimal point, so the 100 set in `tavi` reads as
    // 100.0.
    EXPECT_EQ(r.at("amount_mg"), "100.0");
    EXPECT_EQ(r.at("amount"), "2.5");
    EXPECT_EQ(r.at("unit"), "ml");
    // The time is stored as ISO text with the offset of the zone given to `storeDose`, here UTC.
    EXPECT_EQ(r.at("time"), "2026-12-23T08:15:00+00:00");
    EXPECT_EQ(r.at("warning"), "Zu früh.\nZu viel.");
}

TEST_F(DoseRecordsTest, WhenTheDoseCannotBeWrittenNeitherIsKept) {
    // RAISE(ABORT) undoes only the failing insert and leaves the surrounding transaction open. The
    // diary table is therefore empty afterwards only if the failure rolls the whole transaction
    // back.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON doses BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(store(tavi(1, utc(2026, 12, 23, 8, 15))), false);
    EXPECT_TRUE(rows("SELECT id FROM diary").empty());
    EXPECT_TRUE(rows("SELECT id FROM doses").empty());
    // Nor the other way round: a diary entry that cannot be written takes the dose with it.
    exec("DROP TRIGGER refuse");
    // Both directions are needed: whichever insert runs first, one of the two triggers strikes
    // when the other row is already written.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON diary BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(store(tavi(1, utc(2026, 12, 23, 8, 15))), false);
    EXPECT_TRUE(rows("SELECT id FROM diary").empty());
    EXPECT_TRUE(rows("SELECT id FROM doses").empty());
    // Once it can be written again, both are.
    exec("DROP TRIGGER refuse");
    // Success after two failures also shows that neither of them left a transaction open that
    // would block the next one.
    EXPECT_EQ(store(tavi(1, utc(2026, 12, 23, 8, 15))), true);
    EXPECT_EQ(rows("SELECT id FROM diary").size(), 1u);
    EXPECT_EQ(rows("SELECT id FROM doses").size(), 1u);
}

TEST_F(DoseRecordsTest, AChildsDosesReadBackWhileTheirDiaryEntryExists) {
    ASSERT_EQ(store(tavi(1, utc(2026, 12, 23, 8, 15))), true);
    ASSERT_EQ(store(tavi(2, utc(2026, 12, 23, 9, 0))), true);  // another child's
    // No product is set, so this is another medicine. Its unit is mg, which is why `amount` and
    // `mg` carry the same 137.5.
    dose::NewDose other;
    other.child = 1;
    other.ingredient = "Paracetamol";
    other.mg = 137.5;
    other.amount = 137.5;
    other.unit = "mg";
    other.ms = utc(2026, 12, 23, 1, 30);
    ASSERT_EQ(store(other), true);
    auto pimo = tavi(1, utc(2026, 12, 22, 20, 0));
    pimo.product = 1;
    pimo.mg = 60;
    pimo.amount = 1;
    pimo.unit = "Zäpfchen";
    ASSERT_EQ(store(pimo), true);
    // A dose stored with an offset reads back as the same moment.
    exec("INSERT INTO diary (category) VALUES ('medicine')");
    // `last_insert_rowid()` refers to the diary row inserted by the statement just before, so no
    // other insert may come between the two. 23:00 at +01:00 is 22:00 UTC, the moment expected
    // below.
    exec("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES "
         "(1, 2, 'Ibuprofen', 50, 2.5, 'ml', '2026-12-22T23:00:00+01:00', '', last_insert_rowid())");

    auto doses = dose::storedDoses(rows(dose::selectDoses(1)));
    ASSERT_EQ(doses.size(), 4u);
    // The rows are expected in the order they were stored, not by time: 20:00 on the 22nd comes
    // before 22:00, and both after the 23rd. The dose of child 2 must not appear.
    const struct {
        std::int64_t ms;
        const char* ingredient;
        double mg;
        const char* label;
    } expected[] = {
        {utc(2026, 12, 23, 8, 15), "Ibuprofen", 100, "2,5 ml"},
        {utc(2026, 12, 23, 1, 30), "Paracetamol", 137.5, "137,5 mg"},
        {utc(2026, 12, 22, 20, 0), "Ibuprofen", 60, "1 Zäpfchen"},
        {utc(2026, 12, 22, 22, 0), "Ibuprofen", 50, "2,5 ml"},
    };
    // The index also runs through `expected`, which has four rows; the ASSERT on the size above
    // keeps it within bounds.
    for (std::size_t i = 0; i < doses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doses[i].given.ms, expected[i].ms);
        EXPECT_EQ(doses[i].given.ingredient, expected[i].ingredient);
        EXPECT_DOUBLE_EQ(doses[i].given.mg, expected[i].mg);
        EXPECT_EQ(doses[i].label, expected[i].label);
    }
    // Its diary entry deleted, a dose no longer counts.
    exec("DELETE FROM diary WHERE id = 1");
    // Diary id 1 belongs to the first dose stored, so child 1 drops from four doses to three. The
    // dose of child 2 stays, and a child without doses gives an empty list.
    EXPECT_EQ(dose::storedDoses(rows(dose::selectDoses(1))).size(), 3u);
    EXPECT_EQ(dose::storedDoses(rows(dose::selectDoses(2))).size(), 1u);
    EXPECT_TRUE(dose::storedDoses(rows(dose::selectDoses(3))).empty());
}

TEST_F(DoseRecordsTest, ChildrenAndTheFeverEntriesOfTodayAndYesterday) {
    exec("INSERT INTO baby (name, birthday, weight) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 12.5 kg')");
    exec("INSERT INTO baby (name, birthday, weight) VALUES ('...', '1.1.2020 9:00', 'Gewicht:')");
    exec("INSERT INTO baby (name, birthday, weight) VALUES ('Tom', '', 'Gewicht: 8500 g')");
    // All three rows come back, the one with the placeholder name included. The weight is read
    // from its text: 12.5 kg stays 12.5, 8500 g becomes 8.5, and a text without a figure gives no
    // weight instead of zero.
    const auto children = dose::childrenOf(rows(dose::SELECT_CHILDREN));
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].id, 1);
    EXPECT_EQ(children[0].name, "Lena");
    EXPECT_EQ(children[0].birthday, "5.3.2024 9:00");
    EXPECT_EQ(children[0].kg, 12.5);
    EXPECT_EQ(children[1].name, "");  // the placeholder is no name
    EXPECT_EQ(children[1].kg, std::nullopt);
    EXPECT_EQ(children[2].id, 3);
    EXPECT_EQ(children[2].kg, 8.5);

    // Rows around the edges of the two days: 21 December 23:59 is one minute too early, 3 December
    // and 1 January are other days, and the medicine entry has the right day but the wrong
    // category.
    for (const char* row : {"('fever', '23.12.2026 7:00')", "('fever', '22.12.2026 22:30')",
                            "('fever', '21.12.2026 23:59')", "('fever', '3.12.2026 8:00')",
                            "('fever', '1.1.2027 8:00')", "('medicine', '23.12.2026 8:00')"})
        exec(std::string("INSERT INTO diary (category, date) VALUES ") + row);
    std::vector<std::string> dates;
    for (const auto& r : rows(dose::selectFever(QDate(2026, 12, 23)))) dates.push_back(r.at("date"));
    EXPECT_EQ(dates, (std::vector<std::string>{"23.12.2026 7:00", "22.12.2026 22:30"}));
    // Across the turn of the year.
    dates.clear();
    // The day before 1 January 2027 is 31 December 2026. No row has that date, so only the entry
    // of New Year's Day is left.
    for (const auto& r : rows(dose::selectFever(QDate(2027, 1, 1)))) dates.push_back(r.at("date"));
    EXPECT_EQ(dates, (std::vector<std::string>{"1.1.2027 8:00"}));
}

TEST_F(DoseRecordsTest, AWeightSavedFromTheDoseScreenReadsAsTheChildFormsWriteIt) {
    exec("INSERT INTO baby (name, birthday, weight) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 3350 g')");
    exec("INSERT INTO baby (name, birthday, weight) VALUES ('Tom', '1.1.2020 9:00', 'Gewicht: 20 kg')");
    // A weight is rounded to a value the stored text can take: 12.7 becomes 12.5 kg, 8.55 becomes
    // 8500 g, 3.35 stays 3350 g. The step grows with the weight, as 50 g survive at 3.35 kg but
    // not at 8.55 kg. Only the first pair names its type; the other two are converted to it.
    for (const auto& [kg, stored] : {std::pair{12.7, "Gewicht: 12.5 kg"}, {8.55, "Gewicht: 8500 g"}, {3.35, "Gewicht: 3350 g"}}) {
        SCOPED_TRACE(stored);
        rows(dose::updateWeight(1, kg));
        const auto r = rows("SELECT id, weight FROM baby ORDER BY id");
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].at("weight"), stored);
        EXPECT_EQ(r[1].at("weight"), "Gewicht: 20 kg");  // the other child keeps its own
        // Reading back gives the rounded weight, not the one passed in: after saving 12.7 the
        // child weighs 12.5.
        EXPECT_EQ(dose::childrenOf(rows(dose::SELECT_CHILDREN))[0].kg, baby::weightKg(stored));
    }
}

TEST(DoseRecords, TheDiaryTextsOfADose) {
    const dose::Product* tavi = dose::catalogue().product(3);
    const dose::Product* pimo = dose::catalogue().product(1);
    // The milligrams are worked out from the product: 2.5 ml of Tavi hold 100 mg. Without a
    // product the amount already is in mg, and the ingredient stands in brackets after the general
    // name.
    EXPECT_EQ(dose::diaryDescription(tavi, "Ibuprofen", 2.5, "Lena", false), "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena");
    EXPECT_EQ(dose::diaryDescription(tavi, "Ibuprofen", 2.5, "Lena", true),
              "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena\nTrotz Warnhinweis eingetragen.");
    EXPECT_EQ(dose::diaryDescription(nullptr, "Paracetamol", 120, "Tom", false),
              "Anderes Medikament (Paracetamol): 120 mg für Tom");
    // A child without a name is not named.
    EXPECT_EQ(dose::diaryDescription(pimo, "Ibuprofen", 1, "", true),
              "Calmora Pimo Zäpfchen: 1 Zäpfchen (60 mg)\nTrotz Warnhinweis eingetragen.");

    // Each empty or special value drops or replaces one part of the text: no name gives the
    // general one, `OTHER_INGREDIENT` leaves out the brackets, no child leaves out the "für" part.
    // An amount of exactly 1 takes the singular, as in "1 Tablette".
    const struct {
        const char *name, *ingredient;
        double amount;
        const char *unit, *child;
        bool warned;
        const char* text;
    } others[] = {
        {"Fiebersaft", "Paracetamol", 5, "ml", "Tom", false, "Fiebersaft (Paracetamol): 5 ml für Tom"},
        {"", "Ibuprofen", 1, "Tabletten", "Tom", false, "Anderes Medikament (Ibuprofen): 1 Tablette für Tom"},
        {"Hustentropfen", dose::OTHER_INGREDIENT, 1, "Tropfen", "", false, "Hustentropfen: 1 Tropfen"},
        {"", dose::OTHER_INGREDIENT, 2, "Kapseln", "Lena", true,
         "Anderes Medikament: 2 Kapseln für Lena\nTrotz Warnhinweis eingetragen."},
    };
    for (const auto& o : others)
        EXPECT_EQ(dose::otherDescription(o.name, o.ingredient, o.amount, o.unit, o.child, o.warned), o.text);

    // Lines are joined with a break between them. An empty first line adds no break of its own, so
    // the text never starts with a blank line.
    EXPECT_EQ(dose::shownText("Jetzt kein Ibuprofen.", {}), "Jetzt kein Ibuprofen.");
    EXPECT_EQ(dose::shownText("Jetzt kein Ibuprofen.", {"a", "b"}), "Jetzt kein Ibuprofen.\na\nb");
    EXPECT_EQ(dose::shownText("", {"a", "b"}), "a\nb");
}

// Another medicine's units: every unit offers amounts, each written as the pack writes it.
TEST(DoseRecords, EveryUnitOfAnotherMedicineOffersAmountsInItsSteps) {
    for (const auto& u : dose::otherUnits()) {
        SCOPED_TRACE(u.stored);
        // The ASSERT protects `front()`, which must not be called on an empty list. As the list is
        // sorted, a first amount above zero means that every amount is above zero.
        const auto amounts = dose::amountsIn(u.stored);
        ASSERT_FALSE(amounts.empty());
        EXPECT_GT(amounts.front(), 0);
        EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
    }
    EXPECT_EQ(dose::amountsIn("ml")[1], 0.5);
    EXPECT_EQ(dose::amountsIn("mg").back(), 1000);
    EXPECT_EQ(dose::amountsIn("Tabletten").front(), 0.5);
    EXPECT_EQ(dose::amountsIn("Tropfen").size(), 60u);
    EXPECT_EQ(dose::otherIngredients().back(), dose::OTHER_INGREDIENT);
}

}  // namespace
