#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>

#include "store/Database.h"
#include "screens/base/ScreenManager.h"
#include "ui/DateItem.h"
#include "ui/DatePicker.h"
#include "screens/dose/Dose.h"
#include "support/AppFixture.h"
#include "ui/DoctorCard.h"
#include "ui/DoseTimeline.h"
#include "ui/ListItem.h"

// The dose screen on a whole app: the child's weight from its profile, the
// product from the dosage guide, the warnings on screen and in the stored row,
// and the dose and its diary entry written together.
namespace {

void rawExec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

int countRows(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) ++n;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

class DoseScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.start();
        app.idle();
        setClock(2026, 12, 23, 8, 15);
    }
    void setClock(int y, int mo, int d, int h, int mi) { app.host->manualClock()->setLocal({y, mo, d, h, mi, 0}); }
    void sql(const std::string& text) {
        bool done = false;
        ASSERT_TRUE(App::DB->query(text, [&](const SqlStatement&) { done = true; }));
        app.idle();
        ASSERT_TRUE(done);
    }
    std::shared_ptr<Dose> open(const std::string& value) {
        app.go("dose", true, value);
        return std::dynamic_pointer_cast<Dose>(app.manager().currentScreen());
    }
    bool tapRow(Dose& screen, const std::string& key) {
        for (const auto& n : screen.content()->childByName("controls")->children())
            if (auto row = std::dynamic_pointer_cast<ui::ListItem>(n); row && row->value() == key) {
                ui::ListEvent e(key);
                row->dispatchEvent(e);
                app.idle();
                return true;
            }
        return false;
    }
    std::string file() { return app.tempPath() + "/data/app.sqlite"; }

    AppFixture app;
};

TEST_F(DoseScreenTest, TheProfilesWeightAndTheGuidesProductGiveTheTableDose) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 12 kg', "
        "'Größe: 85 cm', '')");
    auto dose = open("product:3");
    ASSERT_TRUE(dose);
    EXPECT_EQ(dose->productId(), 3);
    EXPECT_EQ(dose->weight(), 12);
    EXPECT_DOUBLE_EQ(dose->amountMg(), 100);
    const std::string info = dose->infoText();
    EXPECT_NE(info.find("Einzeldosis für 12 kg: 2,5 ml (100 mg Ibuprofen)"), std::string::npos) << info;
    EXPECT_NE(info.find("Abstand: mindestens 6 Stunden"), std::string::npos);
    EXPECT_NE(info.find("Höchstens pro 24 Stunden: 7,5 ml (300 mg)"), std::string::npos);
    EXPECT_NE(info.find("Nächste Gabe frühestens um 14:15"), std::string::npos);
    EXPECT_NE(info.find("• Ibuprofen: 0 mg von höchstens 300 mg (0 %)"), std::string::npos) << info;
    EXPECT_TRUE(dose->shownWarnings().empty());
    EXPECT_EQ(dose->description(), "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena");
}

TEST_F(DoseScreenTest, WithoutAProfileOrWeightNothingIsSuggested) {
    auto dose = open("product:2");
    ASSERT_TRUE(dose);
    EXPECT_EQ(dose->weight(), std::nullopt);
    EXPECT_DOUBLE_EQ(dose->amountMg(), 0);
    ASSERT_EQ(dose->shownWarnings().size(), 1u);
    EXPECT_EQ(dose->shownWarnings()[0].kind, dose::WarningKind::NoWeight);
    // Nothing chosen, nothing stored.
    EXPECT_TRUE(tapRow(*dose, "store"));
    EXPECT_EQ(app.current(), "dose");
    EXPECT_TRUE(app.dbRows("SELECT id FROM doses").empty());
}

TEST_F(DoseScreenTest, TwoDosesTwoHoursApartTheSecondStoredWithItsWarning) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 12 kg', "
        "'Größe:', '')");
    auto dose = open("product:3");
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_NE(app.current(), "dose");

    setClock(2026, 12, 23, 10, 15);
    dose = open("product:3");
    ASSERT_EQ(dose->shownWarnings().size(), 1u);
    const std::string warning = dose->shownWarnings()[0].text;
    EXPECT_EQ(warning,
              "Zu früh: Die letzte Gabe Ibuprofen war vor 2 Stunden (um 08:15). Die nächste Gabe ist frühestens um "
              "14:15 möglich.");
    EXPECT_EQ(dose->listRow("store")->text(), Dose::STORE_ANYWAY);
    EXPECT_EQ(dose->timeline()->markCount(), 1);
    ASSERT_TRUE(tapRow(*dose, "store"));

    const auto doses = app.dbRows("SELECT child, product, ingredient, amount_mg, amount, unit, time, warning, diary FROM doses ORDER BY id");
    ASSERT_EQ(doses.size(), 2u);
    EXPECT_EQ(doses[0].at("warning"), "");
    EXPECT_EQ(doses[1].at("warning"), warning);
    EXPECT_EQ(doses[1].at("product"), "3");
    EXPECT_EQ(doses[1].at("ingredient"), "Ibuprofen");
    EXPECT_EQ(doses[1].at("amount_mg"), "100.0");
    EXPECT_EQ(doses[1].at("amount"), "2.5");
    EXPECT_EQ(doses[1].at("unit"), "ml");
    const QDateTime stored = QDateTime::fromString(QString::fromStdString(doses[1].at("time")), Qt::ISODate);
    EXPECT_EQ(stored.toMSecsSinceEpoch(), app.host->manualClock()->nowMs() / 60000 * 60000);
    EXPECT_NE(stored.offsetFromUtc(), -1);
    const auto diary = app.dbRows("SELECT id, category, type, date, description FROM diary ORDER BY id");
    ASSERT_EQ(diary.size(), 2u);
    EXPECT_EQ(diary[1].at("id"), doses[1].at("diary"));
    EXPECT_EQ(diary[1].at("category"), "medicine");
    EXPECT_EQ(diary[1].at("type"), "Medikament");
    EXPECT_EQ(diary[1].at("date"), "23.12.2026 10:15");
    EXPECT_EQ(diary[1].at("description"), "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena\nTrotz Warnhinweis eingetragen.");
}

TEST_F(DoseScreenTest, InFlightASecondTapStoresNothingAndLeavingKeepsTheNewScreen) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Max', '1.1.2020 9:00', 'Gewicht: 20 kg', "
        "'', '')");
    app.go("products-dosage", true);
    auto dose = open("product:5");
    auto row = dose->listRow("store");
    ASSERT_TRUE(row);
    for (int i = 0; i < 2; ++i) {
        ui::ListEvent e(std::string("store"));
        row->dispatchEvent(e);
    }
    // Back before the save completes: the app stays where the user went.
    app.manager().gotoScreen(ScreenEvent("history", false));
    app.idle();
    EXPECT_EQ(app.current(), "products-dosage");
    EXPECT_EQ(app.dbRows("SELECT id FROM doses").size(), 1u);
    EXPECT_EQ(app.dbRows("SELECT id FROM diary").size(), 1u);
}

TEST_F(DoseScreenTest, TheDoseAndItsDiaryEntryAreWrittenTogetherOrNotAtAll) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Max', '1.1.2020 9:00', 'Gewicht: 20 kg', "
        "'Größe:', '')");
    auto dose = open("product:5");
    // The dose row cannot be written: the diary entry must not stay either.
    rawExec(file(), "CREATE TRIGGER refuse BEFORE INSERT ON doses BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_EQ(app.current(), "dose");
    EXPECT_TRUE(app.dbRows("SELECT id FROM diary").empty());
    EXPECT_TRUE(app.dbRows("SELECT id FROM doses").empty());
}

TEST_F(DoseScreenTest, ADeletedDiaryEntryNoLongerCountsAndOtherChildrenNever) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 12 kg', '', '')");
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Tom', '5.3.2022 9:00', 'Gewicht: 15 kg', '', '')");
    sql("INSERT INTO diary (category, type, date, description) VALUES ('medicine', 'Medikament', '23.12.2026 7:00', 'x')");
    sql("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES "
        "(2, 3, 'Ibuprofen', 150, 3.75, 'ml', '2026-12-23T07:00:00+00:00', '', 1)");
    auto dose = open("product:3");
    EXPECT_TRUE(dose->shownWarnings().empty());  // Tom's dose is not Lena's
    sql("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES "
        "(1, 3, 'Ibuprofen', 100, 2.5, 'ml', '2026-12-23T07:00:00+00:00', '', 99)");
    dose = open("product:3");
    EXPECT_TRUE(dose->shownWarnings().empty());  // its diary entry is gone
}

TEST_F(DoseScreenTest, TheTimeLineShowsTheLast24HoursOfDosesAndFever) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 12 kg', '', '')");
    for (const char* date : {"23.12.2026 7:00", "22.12.2026 22:30", "22.12.2026 8:00", "20.12.2026 9:00"})
        sql(std::string("INSERT INTO diary (category, type, temperature, date) VALUES ('fever', 'Fieber', "
                        "'Temperatur: 38.9°C', '") + date + "')");
    sql("INSERT INTO diary (category, type, date, description) VALUES ('medicine', 'Medikament', '22.12.2026 23:00', 'x')");
    sql("INSERT INTO diary (category, type, date, description) VALUES ('medicine', 'Medikament', '21.12.2026 23:00', 'x')");
    sql("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES "
        "(1, 3, 'Ibuprofen', 100, 2.5, 'ml', '2026-12-22T23:00:00+00:00', '', 5), "
        "(1, 3, 'Ibuprofen', 100, 2.5, 'ml', '2026-12-21T23:00:00+00:00', '', 6)");
    auto dose = open("product:3");
    // 8:15 now: the readings of 7:00 and 22:30 and the dose of 23:00 lie within 24 hours.
    EXPECT_EQ(dose->timeline()->readingCount(), 2);
    EXPECT_EQ(dose->timeline()->markCount(), 1);
}

TEST_F(DoseScreenTest, AnotherMedicineIsRecordedByIngredientAndMg) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Tom', '5.3.2023 9:00', 'Gewicht: 10 kg', '', '')");
    auto dose = open("product:2");
    ASSERT_TRUE(tapRow(*dose, "product"));
    ASSERT_TRUE(app.choose("0"));
    EXPECT_EQ(dose->productId(), 0);
    ASSERT_TRUE(tapRow(*dose, "ingredient"));
    ASSERT_TRUE(app.choose("Paracetamol"));
    EXPECT_DOUBLE_EQ(dose->amountMg(), 150);  // 15 mg/kg suggested
    EXPECT_NE(dose->infoText().find("Einzeldosis für 10 kg: höchstens 150 mg Paracetamol"), std::string::npos);
    ASSERT_TRUE(tapRow(*dose, "amount"));
    ASSERT_TRUE(app.choose("200"));
    ASSERT_EQ(dose->shownWarnings().size(), 1u);
    EXPECT_EQ(dose->shownWarnings()[0].kind, dose::WarningKind::AboveSingle);
    ASSERT_TRUE(tapRow(*dose, "amount"));
    ASSERT_TRUE(app.choose("120"));
    EXPECT_TRUE(dose->shownWarnings().empty());
    ASSERT_TRUE(tapRow(*dose, "store"));
    const auto rows = app.dbRows("SELECT product, ingredient, amount_mg, unit, warning FROM doses");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("product"), "0");
    EXPECT_EQ(rows[0].at("ingredient"), "Paracetamol");
    EXPECT_EQ(rows[0].at("amount_mg"), "120.0");
    EXPECT_EQ(rows[0].at("unit"), "mg");
    EXPECT_EQ(rows[0].at("warning"), "");
    EXPECT_EQ(app.dbRows("SELECT description FROM diary")[0].at("description"),
              "Anderes Medikament (Paracetamol): 120 mg für Tom");
}

TEST_F(DoseScreenTest, TheDoctorCardCallsThroughTheUrlOpener) {
    auto dose = open("product:1");
    std::shared_ptr<platform::Node> card;
    for (const auto& n : dose->content()->childByName("controls")->children())
        if (std::dynamic_pointer_cast<ui::DoctorCard>(n)) card = n;
    ASSERT_TRUE(card);
    for (const char* name : {"btnCall116117", "btnCall112"}) {
        auto row = std::dynamic_pointer_cast<ui::ListItem>(card->childByName(name));
        ASSERT_TRUE(row);
        ui::ListEvent e(row->value());
        row->dispatchEvent(e);
    }
    EXPECT_EQ(app.host->recordedUrls()->opened(), (std::vector<std::string>{"tel:116117", "tel:112"}));
    EXPECT_EQ(app.current(), "dose");
}

// The date picker the manager has open: a moment chosen in it is the dose's
// moment at once, in the summary and the warnings; a cancel changes nothing.
TEST_F(DoseScreenTest, AMomentChosenInTheDatePickerIsTheDosesMoment) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 12 kg', "
        "'', '')");
    sql("INSERT INTO diary (category, type, date, description) VALUES ('medicine', 'Medikament', '23.12.2026 6:15', 'x')");
    sql("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES "
        "(1, 3, 'Ibuprofen', 100, 2.5, 'ml', '" + dose::isoText(app.host->manualClock()->nowMs() - 2 * dose::HOUR_MS,
                                                              QTimeZone::systemTimeZone()) + "', '', 1)");
    auto dose = open("product:3");
    ASSERT_EQ(dose->shownWarnings().size(), 1u);
    EXPECT_EQ(dose->shownWarnings()[0].kind, dose::WarningKind::TooEarly);
    EXPECT_EQ(app.manager().datePicker(), nullptr);

    const auto pick = [&](const char* outcome, const QDateTime& moment) {
        ui::ListEvent e;
        dose->dateRow()->dispatchEvent(e);
        app.idle();
        auto picker = app.manager().datePicker();
        ASSERT_TRUE(picker);
        picker->setDate(moment);
        ui::DatePickerEvent chosen(outcome);
        picker->dispatchEvent(chosen);
        app.idle();
        EXPECT_EQ(app.manager().datePicker(), nullptr);
    };
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(app.host->manualClock()->nowMs());
    const QDateTime later(QDate(2026, 12, 23), QTime(13, 15));
    pick(ui::DatePickerEvent::DATE_SELECTED, later);
    EXPECT_EQ(dose->doseMs(), later.toMSecsSinceEpoch());
    EXPECT_NE(dose->infoText().find("In den 24 Stunden bis 13:15 Uhr gegeben:"), std::string::npos) << dose->infoText();
    EXPECT_TRUE(dose->shownWarnings().empty());  // six hours after the last dose
    EXPECT_EQ(dose->listRow("store")->text(), Dose::STORE);

    pick(ui::DatePickerEvent::CANCEL, now);
    EXPECT_EQ(dose->doseMs(), later.toMSecsSinceEpoch());
    EXPECT_TRUE(dose->shownWarnings().empty());

    // A daytime button: "Morgen" counts as 8:00, so too early again.
    pick(ui::DatePickerEvent::MORNING_SELECTED, now);
    EXPECT_EQ(dose->getDateItem("date"), "23.12.2026 Morgen");
    ASSERT_EQ(dose->shownWarnings().size(), 1u);
    EXPECT_EQ(dose->shownWarnings()[0].kind, dose::WarningKind::TooEarly);
    EXPECT_EQ(dose->listRow("store")->text(), Dose::STORE_ANYWAY);
}

// A save that completes after the screen was left neither steps back nor
// touches the screen, not even once the screen is shown again meanwhile.
TEST_F(DoseScreenTest, ASaveCompletingAfterLeavingDoesNothing) {
    sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '5.3.2024 9:00', 'Gewicht: 12 kg', "
        "'', '')");
    app.go("products", true);
    auto dose = open("product:3");
    app.hold();
    ASSERT_TRUE(tapRow(*dose, "store"));
    app.manager().gotoScreen(ScreenEvent("diary", false));
    app.idle();
    dose = open("product:3");
    ASSERT_TRUE(tapRow(*dose, "amount"));
    ASSERT_TRUE(app.choose("3.75"));
    const auto history = app.manager().history();
    app.letGo();
    EXPECT_EQ(app.current(), "dose");
    EXPECT_EQ(app.manager().history(), history);
    EXPECT_DOUBLE_EQ(dose->amountMg(), 150);
    EXPECT_EQ(dose->listRow("amount")->text(), "Menge: 3,75 ml\n(150 mg)");
    EXPECT_EQ(app.dbRows("SELECT id FROM doses").size(), 1u);

    // Stored now, the dose is the one chosen, and the screen steps back to where it was opened from.
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_EQ(app.current(), "diary");
    const auto doses = app.dbRows("SELECT amount_mg FROM doses ORDER BY id");
    ASSERT_EQ(doses.size(), 2u);
    EXPECT_EQ(doses[1].at("amount_mg"), "150.0");
}

// A database of an older version: the four tables and their rows stay, the doses table is added.
TEST(DoseDatabase, AnOlderDatabaseGainsTheDosesTableAndLosesNothing) {
    QTemporaryDir dir;
    const std::string data = dir.path().toStdString() + "/data";
    QDir().mkpath(QString::fromStdString(data));
    rawExec(data + "/app.sqlite",
            "CREATE TABLE baby (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, birthday TEXT, weight TEXT, size TEXT, "
            "picture TEXT);"
            "CREATE TABLE diary (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, temperature TEXT, "
            "date TEXT, strength TEXT, duration TEXT, pain TEXT, location TEXT, symptoms TEXT, cause TEXT, medicine "
            "TEXT, description TEXT, picture TEXT);"
            "INSERT INTO baby (name, weight) VALUES ('Mia', 'Gewicht: 9 kg');"
            "INSERT INTO diary (category, type, date) VALUES ('fever', 'Fieber', '1.1.2026 8:00');");
    AppFixture app(1080, 1920, data);
    app.start();
    app.idle();
    ASSERT_TRUE(App::DB->isReady());
    const std::string file = data + "/app.sqlite";
    EXPECT_EQ(countRows(file, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'doses'"), 1);
    EXPECT_EQ(countRows(file, "SELECT name FROM baby WHERE name = 'Mia'"), 1);
    EXPECT_EQ(countRows(file, "SELECT type FROM diary WHERE date = '1.1.2026 8:00'"), 1);
}

}  // namespace
