/*
 * Drives the info screen, its detail pages and the statement screen through a running AppFixture
 * and checks what the user gets: rows, mail, the copied database, opened links and page texts.
 * InfoTest starts the app and lands on the info screen, so a test can go straight to tapRow, which
 * sends a row's event and idles before results are read. The export tests then compare the file in
 * the documents folder with the database in the private folder, by way of snapshots. StatementTest
 * reaches its screen through open, which names the wanted page.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/App.h"
#include "store/Backup.h"
#include "store/BackupSteps.h"
#include "store/Database.h"
#include "store/BackupData.h"
#include "store/Snapshot.h"
#include "app/Settings.h"
#include "platform/Keys.h"
#include "platform/PageEngine.h"
#include "platform/Stage.h"
#include "platform/services/Services.h"
#include "screens/info/Info.h"
#include "screens/info/InfoDetail.h"
#include "screens/products/Statement.h"
#include "support/AppFixture.h"
#include "ui/List.h"
#include "ui/ListEvent.h"

namespace {

// Goes depth first, a node's own text before that of its children, so the texts come out in tree
// order. Nodes without text give a null pointer and are passed over, but their children are still
// visited.
void collectTexts(const platform::Node& n, std::vector<std::string>& out) {
    if (const std::string* t = n.textContent()) out.push_back(*t);
    for (const auto& c : n.children()) collectTexts(*c, out);
}

// The text has to equal a node's whole text: a part of it, or a sentence split over two nodes,
// does not count. A null page gives false.
bool showsText(const platform::NodePtr& page, const std::string& text) {
    std::vector<std::string> texts;
    if (page) collectTexts(*page, texts);
    for (const auto& t : texts)
        if (t == text) return true;
    return false;
}

class InfoTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use info
    // without a null check.
    void SetUp() override {
        f.start();
        f.idle();
        f.manager().gotoScreen(ScreenEvent("info", true));
        f.idle();
        info = std::dynamic_pointer_cast<Info>(f.manager().currentScreen());
        ASSERT_TRUE(info);
    }
    // Finds the row by its value and sends it the list event directly, so no coordinates are
    // involved. FAIL leaves only this helper: after an unknown key the calling test runs on, with
    // the failure recorded.
    void tapRow(const std::string& key) {
        for (int i = 0; i < info->list()->count(); ++i)
            if (info->list()->itemAt(i)->value() == key) {
                info->list()->itemAt(i)->dispatchEvent(ui::ListEvent(key));
                f.idle();
                return;
            }
        FAIL() << "no row " << key;
    }
    std::string database() { return App::services().folders->privatePath("app.sqlite"); }
    std::string copy() { return App::services().folders->documentsPath("app.sqlite"); }
    platform::OutboxMailComposer& outbox() { return *f.host->outbox(); }
    // Files in the documents folder whose name begins with the database's.
    QStringList copies() {
        // The trailing star also catches files SQLite may put beside a database, such as
        // app.sqlite-journal or app.sqlite-wal, and so shows whether an export left any behind.
        return QDir(QString::fromStdString(App::services().folders->documentsDir()))
            .entryList({"app.sqlite*"}, QDir::Files);
    }

    AppFixture f;
    std::shared_ptr<Info> info;
};

}  // namespace

TEST_F(InfoTest, RowsWithArrowsOnThePageRows) {
    struct Row {
        const char* caption;
        const char* key;
        bool arrow;
    };
    const Row rows[] = {{"Kontakt", "pageContact", true},
                        {"Haftung & Impressum", "pageImpress", true},
                        {"Daten exportieren", "export", false},
                        {"Sicherung erstellen", "backup", false},
                        {"Sicherung wiederherstellen", "restore", false}};
    ASSERT_EQ(info->list()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        auto row = info->list()->itemAt(i);
        EXPECT_EQ(row->text(), rows[i].caption);
        EXPECT_EQ(row->value(), rows[i].key);
        EXPECT_EQ(row->leftIcon(), nullptr);
        EXPECT_EQ(row->rightIcon() != nullptr, rows[i].arrow) << rows[i].key;
    }
    // Below the butterfly, which peeks out from behind the first row.
    EXPECT_DOUBLE_EQ(info->list()->y(), 97);
    EXPECT_FALSE(info->isScrollable());
}

TEST_F(InfoTest, ExportMailsACopyOfTheDatabaseAsItsOnlyAttachment) {
    const int before = outbox().sent();
    tapRow("export");
    ASSERT_EQ(outbox().sent(), before + 1);
    const auto& mail = outbox().last();
    EXPECT_EQ(mail.subject, "Mimbelo Export");
    EXPECT_EQ(mail.body, "Meine Daten der \"Mimbelo\" App.");
    EXPECT_FALSE(mail.html);
    EXPECT_TRUE(mail.to.empty() && mail.cc.empty() && mail.bcc.empty());
    ASSERT_EQ(mail.attachments.size(), 1u);
    EXPECT_EQ(mail.attachments[0].path, copy());
    EXPECT_EQ(mail.attachments[0].mimeType, "application/x-sqlite3");
    EXPECT_EQ(f.current(), "info");
    EXPECT_EQ(backup::integrityCheck(copy()), "");
    EXPECT_EQ(backup_test::snapshot(copy()), backup_test::snapshot(database()));
    // Two empty snapshots would also be equal, so the size makes sure that the comparison above
    // covered real content.
    EXPECT_EQ(backup_test::snapshot(copy()).size(), 5u);
}

TEST_F(InfoTest, ExportTwiceLeavesOneCopyOfTheSecond) {
    tapRow("export");
    // Make the first copy recognisably stale.
    {
        // The inner block matters: at its end the QFile destructor flushes and closes the file, so
        // the stale bytes are written and the file is no longer held open when the next export
        // runs.
        QFile stale(QString::fromStdString(copy()));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("an older export");
    }
    tapRow("export");
    EXPECT_EQ(backup_test::snapshot(copy()), backup_test::snapshot(database()));
    EXPECT_EQ(copies(), QStringList{"app.sqlite"});
}

TEST_F(InfoTest, WithoutComposerTheParentIsToldWhereTheCopyIs) {
    outbox().setAvailable(false);
    f.host->scriptedAlert()->setAnswer({false, 0});
    const int sent = outbox().sent();
    tapRow("export");
    EXPECT_EQ(outbox().sent(), sent);
    EXPECT_EQ(backup_test::snapshot(copy()), backup_test::snapshot(database()));
    EXPECT_EQ(f.host->scriptedAlert()->lastTitle(), "Daten exportieren");
    // The folder as a file manager shows it, with a button that opens it.
    EXPECT_EQ(f.host->scriptedAlert()->lastMessage(),
              "Es wurde kein E-Mail-Programm gefunden. Die Kopie Ihrer Daten liegt im Ordner „" +
                  backup::folderName(App::services().folders->documentsDir()) + "“ unter dem Namen „app.sqlite“.");
    EXPECT_EQ(f.host->scriptedAlert()->lastButtons(), std::vector<std::string>{"Ordner öffnen"});
    EXPECT_EQ(f.current(), "info");
}

// The copy is made by the database after the statements already started: a
// large delete still running when the row is tapped is either wholly in the
// copy or not at all, and the copy is never damaged.
TEST_F(InfoTest, ExportRightAfterALargeDeleteIsConsistent) {
    // Each entry pairs a statement with the values for its question marks. The milestones name
    // baby 1 outright, which fits only if the child inserted first receives id 1.
    std::vector<std::pair<std::string, std::vector<std::string>>> fill{
        {"INSERT INTO baby (name) VALUES ('Lina')", {}}};
    // Three thousand rows of 200 characters give the delete real work. The letter changes with i:
    // row 0 is all a, row 25 all z, and row 26 all a again.
    for (int i = 0; i < 3000; ++i)
        fill.push_back({"INSERT INTO milestones (baby, category, type, date, description, picture) "
                        "VALUES (1, 'first', 'Erstes Lächeln', '1.1.2025 8:00', ?, '')",
                        {std::string(200, 'a' + i % 26)}});
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        backup_test::run(f, fill);
        auto milestones = std::make_shared<SqlStatement>("DELETE FROM milestones WHERE baby = 1");
        auto child = std::make_shared<SqlStatement>("DELETE FROM baby WHERE id = 1");
        // Both deletes share one transaction, so no copy may show the milestones gone and the
        // child still there.
        ASSERT_TRUE(App::DB->executeTransaction({milestones, child}, nullptr));
        // A frame later, with the delete still on the database's thread.
        f.tick();
        const int sent = outbox().sent();
        tapRow("export");
        ASSERT_EQ(outbox().sent(), sent + 1);
        EXPECT_EQ(backup::integrityCheck(copy()), "");
        const auto copied = backup_test::snapshot(copy());
        // The delete was handed over before the export, so the copy has to contain it completely.
        // at() throws if the table is missing from the snapshot.
        EXPECT_TRUE(copied.at("milestones").empty());
        EXPECT_TRUE(copied.at("baby").empty());
        // sqlite_sequence holds the last id used by AUTOINCREMENT tables. Clearing it while baby
        // is empty lets the next round's child be number 1 again, as the milestones in fill
        // require.
        backup_test::run(f, {{"DELETE FROM sqlite_sequence", {}}});
    }
}

TEST_F(InfoTest, PageRowsOpenTheDetailAndBackReturns) {
    for (const char* page : {"pageContact", "pageImpress"}) {
        SCOPED_TRACE(page);
        tapRow(page);
        EXPECT_EQ(f.current(), "info-detail");
        EXPECT_EQ(f.manager().history().back(), "info");
        auto detail = std::dynamic_pointer_cast<InfoDetail>(f.manager().currentScreen());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->pageName(), page);
        ASSERT_TRUE(detail->page());
        EXPECT_DOUBLE_EQ(detail->getScreenHeight(), detail->page()->height());
        f.key(platform::keys::BACK);
        f.idle();
        EXPECT_EQ(f.current(), "info");
    }
}

TEST_F(InfoTest, EmailButtonsOpenTheirMailLinks) {
    struct Case {
        const char* page;
        std::string link;
    };
    const Case cases[] = {{"pageContact", std::string("mailto:") + settings::CONTACT_ADDRESS},
                          {"pageImpress", std::string("mailto:") + settings::IMPRINT_ADDRESS}};
    auto& urls = *f.host->recordedUrls();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        tapRow(c.page);
        auto detail = std::dynamic_pointer_cast<InfoDetail>(f.manager().currentScreen());
        ASSERT_TRUE(detail && detail->page());
        auto button = detail->page()->findByName("btnEmail1");
        ASSERT_TRUE(button);
        const size_t opened = urls.opened().size();
        // Scroll the button into view if the page puts it low, then tap it.
        const auto b = button->boundsIn(&f.app());
        // A button that ends in the lowest 150 units is dragged up first. The drag length is its
        // bottom edge minus 500: for a bottom of 900 the finger goes from 700 to 500 and then to
        // 300, which puts the edge near 500 if the page follows the finger.
        if (b.bottom() > f.app().viewportHeight() - 150) {
            f.press(320, 700);
            f.move(320, 700 - (b.bottom() - 500) / 2);
            f.move(320, 700 - (b.bottom() - 500));
            f.release(320, 700 - (b.bottom() - 500));
            f.idle();
        }
        f.tapNode(*button);
        ASSERT_EQ(urls.opened().size(), opened + 1);
        EXPECT_EQ(urls.opened().back(), c.link);
        // tapRow works on the info list, so each turn has to end back on that screen.
        f.key(platform::keys::BACK);
        f.idle();
    }
}

TEST(InfoDetailLinks, OnlyTheTwoPagesGetAnAction) {
    EXPECT_EQ(InfoDetail::mailLink("pageContact"), "mailto:kontakt@mimbelo.example");
    EXPECT_EQ(InfoDetail::mailLink("pageImpress"), "mailto:impressum@mimbelo.example");
    EXPECT_EQ(InfoDetail::mailLink("pageStatement"), "");
}

TEST_F(InfoTest, DetailShowsOnlyTheNewestOfQuickRequests) {
    auto detail = std::dynamic_pointer_cast<InfoDetail>(f.manager().screenByName("info-detail"));
    ASSERT_TRUE(detail);
    // There is no idle between the two calls, so the second request arrives before the app has
    // been given time to settle the first.
    detail->setValue(std::string("pageContact"));
    detail->setValue(std::string("pageImpress"));
    f.idle();
    EXPECT_EQ(detail->pageName(), "pageImpress");
    ASSERT_TRUE(detail->page());
    EXPECT_TRUE(showsText(detail->page(), "Haftung & Impressum"));
    int pages = 0;
    // Adds 1 for each child that is the current page. One such child and one child in all means
    // that nothing of pageContact was left on the screen.
    for (const auto& c : detail->content()->children()) pages += c == detail->page();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(detail->content()->numChildren(), 1);
}

// The opening paragraph of the statement of product 6 (numbers and units joined by no-break spaces).
const char* const PRODUCT6_TEXT =
    "Calmora Nubo Schmelztabletten 200\u00a0mg, Schmelztabletten. Für Jugendliche ab\u00a012\u00a0Jahren mit einem "
    "Körpergewicht ab\u00a040\u00a0kg.";

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.start();
        f.idle();
    }
    // The page name travels as the event's value. If another kind of screen is current the cast
    // gives null, so callers assert the result before using it.
    std::shared_ptr<Statement> open(const std::string& page) {
        f.manager().gotoScreen(ScreenEvent("statement", true, page));
        f.idle();
        return std::dynamic_pointer_cast<Statement>(f.manager().currentScreen());
    }
    AppFixture f;
};

TEST_F(StatementTest, ShowsTheNamedPageAndOnlyTheNewest) {
    auto s = open("pageStatementProduct6");
    ASSERT_TRUE(s && s->page());
    EXPECT_TRUE(showsText(s->page(), PRODUCT6_TEXT));
    EXPECT_DOUBLE_EQ(s->page()->y(), 0);
    EXPECT_DOUBLE_EQ(s->getScreenHeight(), s->page()->height());

    s = open("pageStatement");
    ASSERT_TRUE(s && s->page());
    EXPECT_TRUE(showsText(s->page(), "Pflichtangaben"));
    EXPECT_FALSE(showsText(s->page(), PRODUCT6_TEXT));
    EXPECT_EQ(s->content()->numChildren(), 1);
}

TEST_F(StatementTest, AMissingPageLeavesItEmptyAndLogsNothing) {
    // A good page comes first, so that the empty screen later proves the old page was taken away,
    // and the log count starts after whatever a normal opening may write.
    open("pageStatement");
    const size_t logLines = f.host->streamLog()->lines().size();
    auto s = open("pageStatementProduct99");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->page(), nullptr);
    EXPECT_EQ(s->content()->numChildren(), 0);
    EXPECT_EQ(f.host->streamLog()->lines().size(), logLines);
    EXPECT_EQ(f.current(), "statement");
}
