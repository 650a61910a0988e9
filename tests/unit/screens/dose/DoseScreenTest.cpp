#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>

#include "domain/dose/DoseTime.h"
#include "screens/base/ScreenManager.h"
#include "screens/dose/Dose.h"
#include "domain/dose/OtherMedicine.h"
#include "screens/dose/StatePanel.h"
#include "store/Database.h"
#include "store/WriteProblem.h"
#include "domain/baby/BabyVocabulary.h"
#include "ui/Label.h"
#include "support/AppFixture.h"
#include "ui/DoctorCard.h"
#include "ui/DoseTable.h"
#include "ui/DoseTimeline.h"
#include "ui/ListItem.h"
#include "ui/ScrollSelector.h"
#include "ui/TextItem.h"

// The dose screen on a whole app: the state line first, from the log of doses
// given, the child's age and today's confirmed weight; the product's printed
// table with the child's row marked; an amount preselected only when a dose is
// possible; a dose recorded at a moment never in the future, with its diary
// entry in one transaction; the weight saved to the profile once it is stored.
namespace {

using ui::ListEvent;
using ui::ListItem;
using Kind = dose::StateKind;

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
    std::int64_t now() { return app.host->manualClock()->nowMs(); }
    void sql(const std::string& text) {
        bool done = false;
        ASSERT_TRUE(App::DB->query(text, [&](const SqlStatement&) { done = true; }));
        app.idle();
        ASSERT_TRUE(done);
    }
    void child(const std::string& name, const std::string& birthday, const std::string& weight) {
        sql("INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('" + name + "', '" + birthday + "', '" +
            weight + "', '', '')");
    }
    // A dose of the child given `hoursAgo` hours before now, with its diary entry.
    void givenBefore(int childId, double hoursAgo, const std::string& ingredient = "Ibuprofen", int product = 3) {
        const auto at = now() - static_cast<std::int64_t>(hoursAgo * dose::HOUR_MS);
        sql("INSERT INTO diary (category, type, date, description) VALUES ('medicine', 'Medikament', '" +
            dose::recordDateOf(at, QTimeZone::systemTimeZone()) + "', 'x')");
        sql("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES (" +
            std::to_string(childId) + ", " + std::to_string(product) + ", '" + ingredient + "', 100, 2.5, 'ml', '" +
            dose::isoText(at, QTimeZone::systemTimeZone()) + "', '', last_insert_rowid())");
    }
    std::shared_ptr<Dose> open(const std::string& value) {
        app.go("dose", true, value);
        return std::dynamic_pointer_cast<Dose>(app.manager().currentScreen());
    }
    std::vector<platform::NodePtr> column(Dose& screen) { return screen.content()->childByName("controls")->children(); }
    std::shared_ptr<ui::ListItem> row(Dose& screen, const std::string& key) {
        for (const auto& n : column(screen))
            if (auto r = std::dynamic_pointer_cast<ui::ListItem>(n); r && r->value() == key) return r;
        return nullptr;
    }
    bool tapRow(Dose& screen, const std::string& key) {
        auto r = row(screen, key);
        if (!r) return false;
        ui::ListEvent e(key);
        r->dispatchEvent(e);
        app.idle();
        return true;
    }
    // Taps a row and chooses the entry with `value` in the sheet it opens.
    bool pick(Dose& screen, const std::string& key, const std::string& value) {
        return tapRow(screen, key) && app.choose(value);
    }
    bool inColumn(Dose& screen, const platform::NodePtr& node) {
        const auto c = column(screen);
        return std::find(c.begin(), c.end(), node) != c.end();
    }
    std::string file() { return app.tempPath() + "/data/app.sqlite"; }

    AppFixture app;
};

// ---- the state first ----------------------------------------------------------------

TEST_F(DoseScreenTest, TheStateLineComesFirstAndTheConfirmedWeightMarksTheTablesRow) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
    auto dose = open("product:3");
    ASSERT_TRUE(dose);
    EXPECT_EQ(dose->productId(), 3);
    EXPECT_EQ(dose->profileWeight(), 12);
    // The profile's weight is asked about, not used.
    EXPECT_EQ(dose->confirmedWeight(), std::nullopt);
    EXPECT_EQ(dose->state().kind, Kind::NeedWeight);
    EXPECT_EQ(row(*dose, "weight")->text(), "Gewicht laut Profil: 12 kg – stimmt das heute noch?");
    EXPECT_EQ(dose->table()->markedRow(), -1);
    EXPECT_DOUBLE_EQ(dose->amount(), 0);

    // The sheet: the answer first, then the weights from the profile's on.
    ASSERT_TRUE(tapRow(*dose, "weight"));
    const auto offered = app.offered();
    ASSERT_GE(offered.size(), 3u);
    EXPECT_EQ(offered[0], (std::pair<std::string, std::string>{"Ja, 12 kg stimmt", "profile"}));
    EXPECT_EQ(offered[1], (std::pair<std::string, std::string>{"12 kg", "12 kg"}));
    EXPECT_EQ(offered[2], (std::pair<std::string, std::string>{"12,5 kg", "12.5 kg"}));
    EXPECT_EQ(offered.size(), baby::weightChoices().size() + 1);  // the lighter ones too
    ASSERT_TRUE(app.choose("profile"));

    EXPECT_EQ(dose->confirmedWeight(), 12);
    EXPECT_EQ(row(*dose, "weight")->text(), "Gewicht heute: 12 kg");
    EXPECT_FALSE(row(*dose, "save-weight"));  // the profile holds it already
    EXPECT_EQ(dose->state().kind, Kind::Possible);
    EXPECT_EQ(dose->statePanel()->text(), "Ibuprofen ist möglich: in den letzten 24 Stunden keine Gabe eingetragen.");
    EXPECT_FALSE(dose->statePanel()->warning());
    EXPECT_EQ(dose->notes(), (std::vector<std::string>{"Ibuprofen: 0 von höchstens 3 Gaben in 24 Stunden."}));

    // The line opens the column and stands within the first screenful, above every row.
    const auto c = column(*dose);
    EXPECT_EQ(c.front(), dose->statePanel());
    const auto panel = dose->statePanel()->boundsIn(&app.app());
    EXPECT_LT(panel.y + panel.h, 1000);
    for (const auto& n : c)
        if (std::dynamic_pointer_cast<ui::ListItem>(n)) {
            EXPECT_GT(n->boundsIn(&app.app()).y, panel.y + panel.h);
        }

    // The printed table, every row as on the leaflet, the child's row marked.
    const auto& cells = dose->table()->cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], (std::array<std::string, 4>{"Gewicht\n(Alter)", "Einzeldosis", "Wie oft am Tag?",
                                                    "Höchstens pro Tag"}));
    const auto* tavi = dose::catalogue().product(3);
    for (size_t i = 0; i < tavi->bands.size(); ++i) {
        EXPECT_EQ(cells[i + 1][0], tavi->bands[i].weightCell);
        EXPECT_EQ(cells[i + 1][1], tavi->bands[i].doseCell);
        EXPECT_EQ(cells[i + 1][2], "bis zu dreimal");
        EXPECT_EQ(cells[i + 1][3], tavi->bands[i].dayCell);
    }
    EXPECT_EQ(dose->table()->markedRow(), 1);
    EXPECT_EQ(&tavi->bands[1], dose->state().row);
    EXPECT_EQ(dose->table()->footer().substr(0, 50), "Abstand zwischen zwei Gaben: mindestens 6 Stunden.");

    // A dose is possible: the marked row's single dose is preselected and recorded with the primary row.
    EXPECT_DOUBLE_EQ(dose->amount(), 2.5);
    EXPECT_EQ(row(*dose, "amount")->text(), "Menge: 2,5 ml\n(100 mg)");
    EXPECT_EQ(row(*dose, "store")->text(), Dose::STORE);
    EXPECT_EQ(row(*dose, "store")->type(), ui::ListItem::SINGLE);
    EXPECT_EQ(row(*dose, "given")->text(), "Gegeben: jetzt");
    EXPECT_EQ(dose->description(), "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena");
    EXPECT_EQ(dose->storedWarning(), "");
}

// Every printed cell of every product keeps the lines the pages give it (its
// figure, then its bracket), also bold in the marked row: no cell wraps inside
// an amount or a weight.
TEST_F(DoseScreenTest, EveryPrintedCellKeepsItsLinesInItsColumn) {
    auto dose = open("product:1");
    ui::DoseTable table;
    for (const auto& product : dose::catalogue().products) {
        for (int marked = -1; marked < static_cast<int>(product.bands.size()); ++marked) {
            table.show(product, marked < 0 ? nullptr : &product.bands[static_cast<size_t>(marked)], "");
            EXPECT_EQ(table.markedRow(), marked);
            for (size_t r = 1; r < table.cells().size(); ++r)
                for (size_t c = 0; c < 4; ++c) {
                    const std::string shown = ui::DoseTable::brokenCell(table.cells()[r][c]);
                    const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
                    EXPECT_EQ(table.lineCount(r, c), lines) << product.name << ": " << table.cells()[r][c];
                }
        }
    }
}

// The review's cases: under every floor, for another medicine and under a
// warning no amount is shown or stored as a suggestion, no row is marked
// without a confirmed weight in the table, and recording is the secondary action.
TEST_F(DoseScreenTest, UnderEveryFloorAndWarningNoAmountIsSuggested) {
    struct Case {
        const char* name;
        const char* birthday;
        const char* weight;
        const char* product;
        bool confirm;
        double doseHoursAgo;  // < 0: none
        Kind kind;
        bool calls;
        int marked;  // the table's marked row, -1 none
    };
    const Case cases[] = {
        {"under 3 months", "1.11.2026 9:00", "Gewicht: 4500 g", "product:2", true, -1, Kind::UnderThreeMonths, true, -1},
        {"under 3 months, another medicine", "1.11.2026 9:00", "Gewicht: 4500 g", "other", true, -1,
         Kind::UnderThreeMonths, true, -1},
        {"no birthday", "", "Gewicht: 12 kg", "product:3", true, -1, Kind::NeedBirthday, false, -1},
        {"under the product's age floor", "5.3.2026 9:00", "Gewicht: 9 kg", "product:4", true, -1,
         Kind::BelowAgeFloor, true, -1},
        {"no weight", "5.3.2024 9:00", "Gewicht:", "product:3", false, -1, Kind::NeedWeight, false, -1},
        {"weight not confirmed", "5.3.2024 9:00", "Gewicht: 12 kg", "product:3", false, -1, Kind::NeedWeight, false,
         -1},
        {"above the table", "5.3.2022 9:00", "Gewicht: 25 kg", "product:3", true, -1, Kind::OutsideTable, false, -1},
        {"below the table", "5.3.2025 9:00", "Gewicht: 7000 g", "product:3", true, -1, Kind::OutsideTable, false, -1},
        {"another medicine", "5.3.2024 9:00", "Gewicht: 12 kg", "other", true, -1, Kind::OtherMedicine, false, -1},
        {"too early", "5.3.2024 9:00", "Gewicht: 12 kg", "product:3", true, 2, Kind::TooEarly, false, 1},
        {"too early, weight not confirmed", "5.3.2024 9:00", "Gewicht: 12 kg", "product:3", false, 2, Kind::TooEarly,
         false, -1},
    };
    int childId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        child("Kind", c.birthday, c.weight);
        ++childId;
        if (c.doseHoursAgo >= 0) givenBefore(childId, c.doseHoursAgo);
        auto dose = open(c.product == std::string("other") ? "product:1" : c.product);
        ASSERT_TRUE(pick(*dose, "child", std::to_string(childId)));
        if (c.product == std::string("other")) {
            ASSERT_TRUE(pick(*dose, "product", "0"));
        }
        if (c.confirm) {
            ASSERT_TRUE(pick(*dose, "weight", dose->profileWeight() ? "profile" : "12 kg"));
        }

        EXPECT_EQ(dose->state().kind, c.kind) << dose->state().line;
        EXPECT_TRUE(dose->statePanel()->warning());
        EXPECT_EQ(dose->statePanel()->text(), dose->state().line);
        EXPECT_DOUBLE_EQ(dose->amount(), 0);
        EXPECT_EQ(row(*dose, "amount")->text(), "Menge: bitte wählen");
        EXPECT_EQ(row(*dose, "store")->text(), Dose::STORE_ANYWAY);
        EXPECT_EQ(row(*dose, "store")->type(), ui::ListItem::ACTION);
        if (dose->productId()) EXPECT_EQ(dose->table()->markedRow(), c.marked);
        else EXPECT_FALSE(inColumn(*dose, dose->table()));
        // The call rows right under the line, 112 first.
        const auto col = column(*dose);
        auto callAt = [&](size_t i) {
            auto r = i < col.size() ? std::dynamic_pointer_cast<ui::ListItem>(col[i]) : nullptr;
            return r ? r->value() : std::string();
        };
        if (c.calls) {
            EXPECT_EQ(callAt(1), Dose::EMERGENCY);
            EXPECT_EQ(callAt(2), Dose::ON_CALL);
        } else {
            EXPECT_FALSE(row(*dose, Dose::EMERGENCY));
        }

        // Recording asks what was given; nothing is stored without it.
        const auto before = app.dbRows("SELECT id FROM doses").size();
        ASSERT_TRUE(tapRow(*dose, "store"));
        EXPECT_TRUE(app.selector());
        EXPECT_TRUE(app.cancelSelector());
        EXPECT_EQ(app.dbRows("SELECT id FROM doses").size(), before);
        EXPECT_EQ(app.current(), "dose");
    }
}

// Two doses two hours apart: the second is too early, says until when, and is
// recorded as a dose already given, with the line and the notes it was shown.
TEST_F(DoseScreenTest, TwoDosesTwoHoursApartTheSecondStoredWithItsLineAndNotes) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
    auto dose = open("product:3");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_NE(app.current(), "dose");

    setClock(2026, 12, 23, 10, 15);
    dose = open("product:3");
    EXPECT_EQ(row(*dose, "weight")->text(), "Gewicht heute: 12 kg");  // confirmed today already
    EXPECT_EQ(dose->state().kind, Kind::TooEarly);
    EXPECT_EQ(dose->statePanel()->text(), "Jetzt kein Ibuprofen. Frühestens wieder um 14:15 Uhr.");
    EXPECT_EQ(dose->notes(), (std::vector<std::string>{"Ibuprofen: 1 von höchstens 3 Gaben in 24 Stunden, zuletzt vor 2 Stunden."}));
    EXPECT_EQ(dose->table()->markedRow(), 1);  // the row, but no amount from it
    EXPECT_DOUBLE_EQ(dose->amount(), 0);
    EXPECT_EQ(dose->timeline()->markCount(), 1);
    ASSERT_TRUE(pick(*dose, "amount", "2.5"));
    EXPECT_EQ(row(*dose, "amount")->text(), "Menge: 2,5 ml\n(100 mg)");
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_NE(app.current(), "dose");

    const auto doses =
        app.dbRows("SELECT child, product, ingredient, amount_mg, amount, unit, time, warning, diary FROM doses ORDER BY id");
    ASSERT_EQ(doses.size(), 2u);
    EXPECT_EQ(doses[0].at("warning"), "");
    EXPECT_EQ(doses[1].at("warning"),
              "Jetzt kein Ibuprofen. Frühestens wieder um 14:15 Uhr.\n"
              "Ibuprofen: 1 von höchstens 3 Gaben in 24 Stunden, zuletzt vor 2 Stunden.");
    EXPECT_EQ(doses[1].at("product"), "3");
    EXPECT_EQ(doses[1].at("ingredient"), "Ibuprofen");
    EXPECT_EQ(doses[1].at("amount_mg"), "100.0");
    EXPECT_EQ(doses[1].at("amount"), "2.5");
    EXPECT_EQ(doses[1].at("unit"), "ml");
    const QDateTime stored = QDateTime::fromString(QString::fromStdString(doses[1].at("time")), Qt::ISODate);
    EXPECT_EQ(stored.toMSecsSinceEpoch(), now() / 60000 * 60000);
    EXPECT_NE(stored.offsetFromUtc(), -1);
    const auto diary = app.dbRows("SELECT id, category, type, date, description FROM diary ORDER BY id");
    ASSERT_EQ(diary.size(), 2u);
    EXPECT_EQ(diary[1].at("id"), doses[1].at("diary"));
    EXPECT_EQ(diary[1].at("category"), "medicine");
    EXPECT_EQ(diary[1].at("type"), "Medikament");
    EXPECT_EQ(diary[1].at("date"), "23.12.2026 10:15");
    EXPECT_EQ(diary[1].at("description"), "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena\nTrotz Warnhinweis eingetragen.");
}

// ---- the moment of a dose -----------------------------------------------------------

// A night dose entered in the morning: every choice of the time sheet is a
// moment at or before now, shown back in words and stored as that moment.
TEST_F(DoseScreenTest, ADoseWithAnyTimeOptionIsNeverStoredInTheFuture) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
    setClock(2026, 12, 23, 8, 0);
    auto dose = open("product:3");
    ASSERT_TRUE(tapRow(*dose, "given"));
    const auto options = app.offered();
    ASSERT_GT(options.size(), 20u);
    EXPECT_EQ(options.front(), (std::pair<std::string, std::string>{"jetzt", "now"}));
    for (const auto& [label, value] : options) {
        SCOPED_TRACE(label);
        EXPECT_EQ(label.find("Morgen"), std::string::npos);
        EXPECT_EQ(label.find("Nacht"), std::string::npos);
        ASSERT_TRUE(app.choose(value));
        EXPECT_LE(dose->doseMs(), now());
        EXPECT_GE(dose->doseMs(), now() - dose::DAY_MS);
        ASSERT_TRUE(tapRow(*dose, "given"));
    }
    ASSERT_TRUE(app.choose(options.front().second));

    // 3:00 entered at 8:00: stored at 3:00 with its offset, the diary entry dated 3:00.
    const auto three = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.first == "vor 5 Stunden"; });
    ASSERT_NE(three, options.end());
    ASSERT_TRUE(pick(*dose, "given", three->second));
    EXPECT_EQ(row(*dose, "given")->text(), "Gegeben: heute um 3:00 Uhr, vor 5 Stunden");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    const std::int64_t chosenAt = now();  // the confirmation's frames move the clock on after the store
    ASSERT_TRUE(tapRow(*dose, "store"));
    auto stored = app.dbRows("SELECT time FROM doses");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("time"), dose::isoText(chosenAt - 5 * dose::HOUR_MS, QTimeZone::systemTimeZone()));
    EXPECT_EQ(app.dbRows("SELECT date FROM diary")[0].at("date"), "23.12.2026 3:00");

    // Five minutes later the next dose is not before 9:00, and the time row starts at "jetzt" again.
    setClock(2026, 12, 23, 8, 5);
    dose = open("product:3");
    EXPECT_EQ(dose->statePanel()->text(), "Jetzt kein Ibuprofen. Frühestens wieder um 9:00 Uhr.");
    EXPECT_EQ(row(*dose, "given")->text(), "Gegeben: jetzt");

    // Every other choice stored: never later than the moment it was recorded at.
    for (const char* label : {"vor 5 Minuten", "vor 1,5 Stunden", "gestern 9:00 Uhr"}) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(tapRow(*dose, "given"));
        const auto offered = app.offered();
        const auto it = std::find_if(offered.begin(), offered.end(), [&](const auto& o) { return o.first == label; });
        ASSERT_NE(it, offered.end());
        ASSERT_TRUE(app.choose(it->second));
        ASSERT_TRUE(pick(*dose, "amount", "2.5"));
        ASSERT_TRUE(tapRow(*dose, "store"));
        dose = open("product:3");
    }
    for (const auto& r : app.dbRows("SELECT doses.time, diary.date FROM doses JOIN diary ON diary.id = doses.diary")) {
        const auto at = dose::fromIso(r.at("time"));
        ASSERT_TRUE(at);
        EXPECT_LE(*at, now());
        EXPECT_EQ(r.at("date"), dose::recordDateOf(*at, QTimeZone::systemTimeZone()));
    }
}

// ---- the weight ---------------------------------------------------------------------

TEST_F(DoseScreenTest, AChangedWeightGoesToTheProfileOnlyOnceItIsStored) {
    child("Emma", "14.3.2025 9:40", "Gewicht: 3350 g");
    auto dose = open("product:3");
    ASSERT_TRUE(pick(*dose, "weight", "11 kg"));
    EXPECT_EQ(dose->confirmedWeight(), 11);
    EXPECT_EQ(row(*dose, "weight")->text(), "Gewicht heute: 11 kg");
    EXPECT_EQ(dose->state().kind, Kind::Possible);
    ASSERT_TRUE(row(*dose, "save-weight"));
    EXPECT_EQ(row(*dose, "save-weight")->text(), Dose::SAVE_WEIGHT);

    app.hold();
    ASSERT_TRUE(tapRow(*dose, "save-weight"));
    // Not yet told: the statement has not completed for the screen.
    EXPECT_TRUE(row(*dose, "save-weight"));
    EXPECT_FALSE(dose->content()->childByName("controls")->childByName("doseWeightSaved"));
    app.letGo();
    EXPECT_EQ(app.dbRows("SELECT weight FROM baby")[0].at("weight"), "Gewicht: 11 kg");
    EXPECT_FALSE(row(*dose, "save-weight"));
    EXPECT_TRUE(dose->content()->childByName("controls")->childByName("doseWeightSaved"));
    EXPECT_EQ(dose->profileWeight(), 11);

    // Left before it completes: stored all the same, but the screen shown again is not told.
    ASSERT_TRUE(pick(*dose, "weight", "12 kg"));
    app.hold();
    ASSERT_TRUE(tapRow(*dose, "save-weight"));
    app.manager().gotoScreen(ScreenEvent("diary", false));
    app.idle();
    dose = open("product:3");
    app.letGo();
    EXPECT_EQ(app.dbRows("SELECT weight FROM baby")[0].at("weight"), "Gewicht: 12 kg");
    EXPECT_FALSE(dose->content()->childByName("controls")->childByName("doseWeightSaved"));
}

TEST_F(DoseScreenTest, WithoutAProfileWeightTheSheetOffersEveryWeight) {
    child("Tom", "5.3.2023 9:00", "Gewicht:");
    auto dose = open("product:2");
    EXPECT_EQ(row(*dose, "weight")->text(), "Gewicht: bitte wählen");
    ASSERT_TRUE(tapRow(*dose, "weight"));
    EXPECT_EQ(app.offered().size(), baby::weightChoices().size());
    EXPECT_EQ(app.offered().front().second, baby::weightChoices().front());
    ASSERT_TRUE(app.choose("9500 g"));
    EXPECT_EQ(row(*dose, "weight")->text(), "Gewicht heute: 9,5 kg");
    EXPECT_TRUE(row(*dose, "save-weight"));
    EXPECT_EQ(dose->state().kind, Kind::Possible);
    EXPECT_DOUBLE_EQ(dose->amount(), 2.5);  // Lumo, 7–10 kg
}

// ---- without a child, another medicine ---------------------------------------------------

TEST_F(DoseScreenTest, WithoutAProfileNothingIsSuggestedOrStored) {
    auto dose = open("product:2");
    ASSERT_TRUE(dose);
    EXPECT_EQ(dose->profileWeight(), std::nullopt);
    EXPECT_EQ(row(*dose, "child")->text(), "Kind: bitte anlegen");
    EXPECT_TRUE(dose->state().warning());
    EXPECT_DOUBLE_EQ(dose->amount(), 0);
    EXPECT_TRUE(tapRow(*dose, "store"));
    EXPECT_EQ(app.current(), "dose");
    EXPECT_TRUE(app.dbRows("SELECT id FROM doses").empty());
}

// Another medicine is logged as its pack says, never worked out from the weight.
TEST_F(DoseScreenTest, AnotherMedicineIsLoggedAsWrittenOnThePack) {
    child("Tom", "5.3.2023 9:00", "Gewicht: 10 kg");
    auto dose = open("product:2");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    ASSERT_TRUE(pick(*dose, "product", "0"));
    EXPECT_EQ(dose->productId(), 0);
    EXPECT_EQ(dose->statePanel()->text(),
              "Für dieses Medikament zeigt die App keine Dosis: Es gelten die Packungsbeilage und der Rat Ihrer Ärztin "
              "oder Ihres Arztes.");
    EXPECT_FALSE(inColumn(*dose, dose->table()));
    ASSERT_TRUE(pick(*dose, "ingredient", "Paracetamol"));
    EXPECT_DOUBLE_EQ(dose->amount(), 0);
    EXPECT_EQ(row(*dose, "amount")->text(), "Menge: bitte wählen");
    EXPECT_EQ(row(*dose, "store")->text(), Dose::STORE_ANYWAY);
    // The units of packs, and amounts as they print them.
    ASSERT_TRUE(tapRow(*dose, "unit"));
    std::vector<std::string> units;
    for (const auto& [caption, value] : app.offered()) units.push_back(caption);
    EXPECT_EQ(units, (std::vector<std::string>{"ml", "mg", "Tablette(n)", "Zäpfchen", "Kapsel(n)", "Tropfen"}));
    ASSERT_TRUE(app.choose("mg"));
    ASSERT_TRUE(tapRow(*dose, "amount"));
    EXPECT_EQ(app.offered().front().first, "5 mg");
    ASSERT_TRUE(app.choose("120"));
    EXPECT_EQ(row(*dose, "amount")->text(), "Menge: 120 mg");
    ASSERT_TRUE(tapRow(*dose, "store"));
    auto rows = app.dbRows("SELECT product, ingredient, amount_mg, amount, unit, warning FROM doses");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("product"), "0");
    EXPECT_EQ(rows[0].at("ingredient"), "Paracetamol");
    EXPECT_EQ(rows[0].at("amount_mg"), "120.0");
    EXPECT_EQ(rows[0].at("unit"), "mg");
    EXPECT_EQ(rows[0].at("warning").rfind("Für dieses Medikament zeigt die App keine Dosis", 0), 0u);
    EXPECT_EQ(app.dbRows("SELECT description FROM diary")[0].at("description"),
              "Anderes Medikament (Paracetamol): 120 mg für Tom");

    // By its name, in tablets: no mg are made up.
    dose = open("product:2");
    ASSERT_TRUE(pick(*dose, "product", "0"));
    ASSERT_TRUE(pick(*dose, "ingredient", dose::OTHER_INGREDIENT));
    EXPECT_TRUE(dose->notes().empty());
    dose->textRow("name")->setText("Hustensaft");
    ASSERT_TRUE(pick(*dose, "unit", "Tabletten"));
    ASSERT_TRUE(pick(*dose, "amount", "1"));
    EXPECT_EQ(row(*dose, "amount")->text(), "Menge: 1 Tablette");
    ASSERT_TRUE(tapRow(*dose, "store"));
    rows = app.dbRows("SELECT ingredient, amount_mg, amount, unit FROM doses ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("ingredient"), dose::OTHER_INGREDIENT);
    EXPECT_EQ(rows[1].at("amount_mg"), "0.0");
    EXPECT_EQ(rows[1].at("unit"), "Tabletten");
    EXPECT_EQ(app.dbRows("SELECT description FROM diary ORDER BY id")[1].at("description"),
              "Hustensaft: 1 Tablette für Tom");
}

TEST_F(DoseScreenTest, TheOtherFeverMedicineWithinSixHoursIsNoted) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
    givenBefore(1, 2, "Paracetamol", 0);
    auto dose = open("product:3");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    EXPECT_EQ(dose->state().kind, Kind::Possible);
    ASSERT_EQ(dose->notes().size(), 2u);
    EXPECT_EQ(dose->notes()[1],
              "Vor 2 Stunden wurde Paracetamol gegeben. Ibuprofen und Paracetamol nur auf ärztlichen Rat abwechseln.");
    auto notes = std::dynamic_pointer_cast<ui::Label>(dose->content()->childByName("controls")->childByName("doseNotes"));
    ASSERT_TRUE(notes);
    EXPECT_NE(notes->text().find("abwechseln"), std::string::npos);
}

// ---- saving -------------------------------------------------------------------------

TEST_F(DoseScreenTest, InFlightASecondTapStoresNothingAndLeavingKeepsTheNewScreen) {
    child("Max", "1.1.2020 9:00", "Gewicht: 20 kg");
    app.go("products-dosage", true);
    auto dose = open("product:5");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    auto store = row(*dose, "store");
    ASSERT_TRUE(store);
    for (int i = 0; i < 2; ++i) {
        ui::ListEvent e(std::string("store"));
        store->dispatchEvent(e);
    }
    // Back before the save completes: the app stays where the user went.
    app.manager().gotoScreen(ScreenEvent("history", false));
    app.idle();
    EXPECT_EQ(app.current(), "products-dosage");
    EXPECT_EQ(app.dbRows("SELECT id FROM doses").size(), 1u);
    EXPECT_EQ(app.dbRows("SELECT id FROM diary").size(), 1u);
}

TEST_F(DoseScreenTest, TheDoseAndItsDiaryEntryAreWrittenTogetherOrNotAtAll) {
    child("Max", "1.1.2020 9:00", "Gewicht: 20 kg");
    app.host->scriptedAlert()->setAnswer({false, 0});
    auto dose = open("product:5");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    ASSERT_TRUE(pick(*dose, "given", "now"));
    // The dose row cannot be written: the diary entry must not stay either.
    rawExec(file(), "CREATE TRIGGER refuse BEFORE INSERT ON doses BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const int alerts = app.host->scriptedAlert()->shown();
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_EQ(app.current(), "dose");
    EXPECT_TRUE(app.dbRows("SELECT id FROM diary").empty());
    EXPECT_TRUE(app.dbRows("SELECT id FROM doses").empty());
    // The parent is told, and every input stays for a second try.
    EXPECT_EQ(app.host->scriptedAlert()->shown(), alerts + 1);
    EXPECT_EQ(app.host->scriptedAlert()->lastTitle(), write_problem::saveTitle());
    EXPECT_DOUBLE_EQ(dose->amount(), 5);
    EXPECT_EQ(dose->confirmedWeight(), 20);
    rawExec(file(), "DROP TRIGGER refuse;");
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_EQ(app.dbRows("SELECT id FROM doses").size(), 1u);
}

TEST_F(DoseScreenTest, ADeletedDiaryEntryNoLongerCountsAndOtherChildrenNever) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
    child("Tom", "5.3.2022 9:00", "Gewicht: 15 kg");
    sql("INSERT INTO diary (category, type, date, description) VALUES ('medicine', 'Medikament', '23.12.2026 7:00', 'x')");
    sql("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES "
        "(2, 3, 'Ibuprofen', 150, 3.75, 'ml', '2026-12-23T07:00:00+00:00', '', 1)");
    auto dose = open("product:3");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    EXPECT_EQ(dose->state().kind, Kind::Possible);  // Tom's dose is not Lena's
    sql("INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) VALUES "
        "(1, 3, 'Ibuprofen', 100, 2.5, 'ml', '2026-12-23T07:00:00+00:00', '', 99)");
    dose = open("product:3");
    EXPECT_EQ(dose->state().kind, Kind::Possible);  // its diary entry is gone
}

TEST_F(DoseScreenTest, TheTimeLineShowsTheLast24HoursOfDosesAndFever) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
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

TEST_F(DoseScreenTest, TheCallRowsAndTheDoctorCardCallThroughTheUrlOpener) {
    child("Ben", "1.11.2026 9:00", "Gewicht: 4500 g");
    auto dose = open("product:1");
    ASSERT_TRUE(tapRow(*dose, Dose::EMERGENCY));
    ASSERT_TRUE(tapRow(*dose, Dose::ON_CALL));
    std::shared_ptr<platform::Node> card;
    for (const auto& n : column(*dose))
        if (std::dynamic_pointer_cast<ui::DoctorCard>(n)) card = n;
    ASSERT_TRUE(card);
    for (const char* name : {"btnCall116117", "btnCall112"}) {
        auto r = std::dynamic_pointer_cast<ui::ListItem>(card->childByName(name));
        ASSERT_TRUE(r);
        ui::ListEvent e(r->value());
        r->dispatchEvent(e);
    }
    EXPECT_EQ(app.host->recordedUrls()->opened(),
              (std::vector<std::string>{"tel:112", "tel:116117", "tel:116117", "tel:112"}));
    EXPECT_EQ(app.current(), "dose");
}

// A save that completes after the screen was left neither steps back nor
// touches the screen, not even once the screen is shown again meanwhile.
TEST_F(DoseScreenTest, ASaveCompletingAfterLeavingDoesNothing) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
    app.go("products", true);
    auto dose = open("product:3");
    ASSERT_TRUE(pick(*dose, "weight", "profile"));
    app.hold();
    ASSERT_TRUE(tapRow(*dose, "store"));
    app.manager().gotoScreen(ScreenEvent("diary", false));
    app.idle();
    dose = open("product:3");
    ASSERT_TRUE(pick(*dose, "amount", "3.75"));
    const auto history = app.manager().history();
    app.letGo();
    EXPECT_EQ(app.current(), "dose");
    EXPECT_EQ(app.manager().history(), history);
    EXPECT_DOUBLE_EQ(dose->amountMg(), 150);
    EXPECT_EQ(row(*dose, "amount")->text(), "Menge: 3,75 ml\n(150 mg)");
    EXPECT_EQ(app.dbRows("SELECT id FROM doses").size(), 1u);

    // Stored now, the dose is the one chosen, and the screen steps back to where it was opened from.
    ASSERT_TRUE(tapRow(*dose, "store"));
    EXPECT_EQ(app.current(), "diary");
    const auto doses = app.dbRows("SELECT amount_mg FROM doses ORDER BY id");
    ASSERT_EQ(doses.size(), 2u);
    EXPECT_EQ(doses[1].at("amount_mg"), "150.0");
}

// A tap on a row before the child and its doses are read does nothing: no
// sheet over a screen still loading, no child form for a child that exists;
// the line waits for them.
TEST_F(DoseScreenTest, RowsTappedWhileLoadingDoNothing) {
    child("Lena", "5.3.2024 9:00", "Gewicht: 12 kg");
    app.hold();
    app.manager().gotoScreen(ScreenEvent("dose", true, std::string("product:3")));
    auto dose = std::dynamic_pointer_cast<Dose>(app.manager().currentScreen());
    ASSERT_TRUE(dose);
    // No line about a child not read yet.
    EXPECT_EQ(dose->statePanel()->text(), "");
    EXPECT_EQ(row(*dose, "child")->text(), "Kind: …");
    for (const char* key : {"child", "weight", "store"}) {
        auto r = row(*dose, key);
        ASSERT_TRUE(r) << key;
        ui::ListEvent e{std::string(key)};
        r->dispatchEvent(e);
    }
    app.letGo();
    EXPECT_EQ(app.current(), "dose");
    EXPECT_FALSE(app.selector());
    EXPECT_EQ(row(*dose, "child")->text(), "Kind: Lena");
    EXPECT_EQ(dose->statePanel()->text(), dose->state().line);
    EXPECT_TRUE(app.dbRows("SELECT id FROM doses").empty());
}

// ---- the entry points -------------------------------------------------------------------

TEST_F(DoseScreenTest, TheFeverListAndTheDosageGuideOpenTheScreen) {
    app.go("diary-list", true, "fever");
    auto list = app.manager().currentScreen();
    const auto rows = list->content()->childByName("controls")->children();
    std::shared_ptr<ui::ListItem> give;
    for (size_t i = 0; i < rows.size() && i < 3; ++i)  // near the top
        if (auto r = std::dynamic_pointer_cast<ui::ListItem>(rows[i]); r && r->value() == "dose") give = r;
    ASSERT_TRUE(give);
    EXPECT_EQ(give->text(), "Gabe eintragen");
    ui::ListEvent e(std::string("dose"));
    give->dispatchEvent(e);
    app.idle();
    EXPECT_EQ(app.current(), "dose");
    EXPECT_EQ(app.manager().history().back(), "diary-list");

    app.go("products-dosage", true);
    auto guide = app.manager().currentScreen();
    auto entry = std::dynamic_pointer_cast<ui::ListItem>(guide->content()->childByName("btnDose"));
    ASSERT_TRUE(entry);
    ui::ListEvent tap(std::string("dose"));
    entry->dispatchEvent(tap);
    app.idle();
    EXPECT_EQ(app.current(), "dose");
    EXPECT_EQ(app.manager().history().back(), "products-dosage");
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
