/*
 * Drives backup and restore from the outside, by tapping rows of the info screen in a running app.
 * The file chooser, the dialogs and the mail program are scripted, so a test sets their answers
 * before the tap and reads the last message or mail after it. A typical test fills the store,
 * backs it up, changes or wipes the data, restores, and compares rows and picture files with what
 * they were. Most refusals are made from altered copies of a good archive or from archives built
 * by hand, and each has to leave data and folders as they were.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>
#include <functional>
#include <set>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>

#include "app/App.h"
#include "store/Backup.h"
#include "store/BackupSteps.h"
#include "store/Sqlar.h"
#include "store/BackupData.h"
#include "store/Snapshot.h"
#include "host/Host.h"
#include "platform/Keys.h"
#include "platform/services/Services.h"
#include "screens/info/Info.h"
#include "support/AppFixture.h"
#include "ui/List.h"
#include "ui/ListEvent.h"

using namespace backup_test;

namespace {

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.start();
        f.idle();
        // The database before anything was stored: the source of an empty backup.
        emptyCopy = f.tempPath() + "/empty.sqlite";
        ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(emptyCopy)));
        f.go("info", true);
        // Gives null if another screen is showing, and the assertion then stops here instead of in
        // a later call.
        info = std::dynamic_pointer_cast<Info>(f.manager().currentScreen());
        ASSERT_TRUE(info);
        // The standing answer for all dialogs: 1 presses the offered button and 0 is "Abbrechen".
        // It agrees to the question before a restore as well as to an offer to open the folder,
        // until a test changes it.
        alert().setAnswer({false, 1});
    }

    // idle() lets the job the tap started run to its end, so its result can be checked as soon as
    // this returns. Tests that need a job still running dispatch the event themselves.
    void tapRow(const std::string& key) {
        info->list()->dispatchEvent(ui::ListEvent(key));
        f.idle();
    }
    std::string database() { return App::services().folders->privatePath("app.sqlite"); }
    std::string privateDir() { return App::services().folders->privateDir(); }
    std::string documents() { return App::services().folders->documentsDir(); }
    platform::ScriptedAlertDialog& alert() { return *f.host->scriptedAlert(); }
    platform::OutboxMailComposer& outbox() { return *f.host->outbox(); }
    // Sorted by name; a documents folder that is not there gives an empty list.
    QStringList documentFiles(const QString& pattern) {
        return QDir(QString::fromStdString(documents())).entryList({pattern}, QDir::Files, QDir::Name);
    }

    // "Sicherung erstellen": the archive's path, from the mail it was offered with.
    std::string backUp() {
        // The number of mails is compared with the one before the tap, so a mail of an earlier
        // backup is not mistaken for this one. On a failure the path is empty and the last message
        // is printed, since it usually says why.
        const int sent = outbox().sent();
        tapRow(Info::BACKUP_KEY);
        EXPECT_EQ(outbox().sent(), sent + 1) << alert().lastMessage();
        if (outbox().sent() != sent + 1 || outbox().last().attachments.size() != 1) return {};
        return outbox().last().attachments[0].path;
    }
    void restoreFrom(const std::string& path) {
        // The answer has to be there before the tap, because the tap is what opens the chooser.
        f.host->scriptedFiles()->setAnswer(path);
        tapRow(Info::RESTORE_KEY);
    }
    // Clears sqlite_sequence as well, so the ids start again at 1 and a restore has to bring the
    // counters back itself. The table doses is left as it is.
    void wipe() {
        run(f, {{"DELETE FROM baby", {}},
                {"DELETE FROM milestones", {}},
                {"DELETE FROM planner", {}},
                {"DELETE FROM diary", {}},
                {"DELETE FROM sqlite_sequence", {}}});
        for (const auto& [name, data] : pictures(privateDir())) QFile::remove(QString::fromStdString(privateDir() + "/" + name));
    }

    // Declared before info, so the screen pointer is let go before the app it belongs to is taken
    // down.
    AppFixture f;
    std::shared_ptr<Info> info;
    std::string emptyCopy;
};

}  // namespace

TEST_F(BackupTest, RoundTripRestoresEveryRowAndPictureExactly) {
    fillAllTables(f);
    const Snapshot before = snapshot(database());
    const auto picturesBefore = pictures(privateDir());
    // Makes sure there is something to lose; two empty stores would also compare as equal.
    ASSERT_EQ(before.at("baby").size(), 2u);
    ASSERT_EQ(picturesBefore.size(), 4u);

    const std::string archive = backUp();
    EXPECT_EQ(archive, documents() + "/" + backup::archiveName(App::services().clock->nowMs()));
    EXPECT_EQ(outbox().last().subject, Info::BACKUP_SUBJECT);
    EXPECT_EQ(outbox().last().attachments[0].mimeType, Info::BACKUP_TYPE);
    EXPECT_EQ(documentFiles("*.part"), QStringList());
    // A record whose picture is gone does not stop the backup. It is noted in the log, and the
    // record itself is kept.
    EXPECT_EQ(f.host->streamLog()->contains("Sicherung erstellen: picture not found: 1700000000999.jpg"), true);

    wipe();
    ASSERT_TRUE(snapshot(database()).at("baby").empty());
    restoreFrom(archive);
    EXPECT_EQ(alert().lastTitle(), "Sicherung wiederherstellen");
    // Searched for and not compared as a whole, because the message goes on with the place of the
    // safety backup.
    EXPECT_NE(alert().lastMessage().find("Die Sicherung wurde eingespielt."), std::string::npos) << alert().lastMessage();
    // Covers the record with the missing picture too: it comes back still naming
    // 1700000000999.jpg.
    EXPECT_EQ(snapshot(database()), before);
    EXPECT_EQ(pictures(privateDir()), picturesBefore);
    // The wiped data was kept as a backup of its own first.
    EXPECT_EQ(documentFiles("Mimbelo-Sicherung-vor-Wiederherstellung-*.sqlar").size(), 1);
    EXPECT_FALSE(info->busy());

    // New entries continue after the restored ids.
    run(f, {{"INSERT INTO baby (name) VALUES ('Neu')", {}}});
    // The restored babies have the ids 1 and 2, so the next one gets 3.
    EXPECT_EQ(f.dbRows("SELECT max(id) AS id FROM baby")[0]["id"], "3");
}

// Reads the archive with a program that knows nothing of the app, which shows that it keeps to
// SQLite's own archive format. Where the shell is not installed the test is skipped, not failed.
TEST_F(BackupTest, TheSqliteShellListsAndExtractsTheArchive) {
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty()) GTEST_SKIP() << "no sqlite3 shell";
    fillAllTables(f);
    const std::string archive = backUp();
    QProcess list;
    // -A turns on the shell's archive mode, -t lists the entries and -f names the file.
    list.start(shell, {"-A", "-t", "-f", QString::fromStdString(archive)});
    ASSERT_TRUE(list.waitForFinished(10000));
    const QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(names.size(), 6) << names.join(",").toStdString();  // database, manifest, four pictures
    for (const char* n : {"app.sqlite", "manifest.json", "pictures/1700000000001.jpg", "pictures/1700000000002.jpg"})
        EXPECT_TRUE(names.contains(n)) << n;

    const QString out = QString::fromStdString(f.tempPath() + "/extracted");
    QDir().mkpath(out);
    QProcess extract;
    // The shell extracts relative to its working folder, so this decides where app.sqlite and
    // pictures/ end up.
    extract.setWorkingDirectory(out);
    extract.start(shell, {"-A", "-x", "-f", QString::fromStdString(archive)});
    ASSERT_TRUE(extract.waitForFinished(10000));
    const auto original = pictures(privateDir());
    // The shell unpacks compressed entries itself. Equal bytes therefore show that both ways of
    // storing a picture can be read.
    EXPECT_EQ(pictures((out + "/pictures").toStdString()), original);
    EXPECT_EQ(snapshot((out + "/app.sqlite").toStdString()), snapshot(database()));
}

TEST_F(BackupTest, DamagedOrForeignFilesAreRefusedAndChangeNothing) {
    fillAllTables(f);
    const std::string good = backUp();
    ASSERT_FALSE(good.empty());
    const std::string dir = f.tempPath() + "/files/";
    QDir().mkpath(QString::fromStdString(dir));
    // Returns nothing so that ASSERT_EQ can be used in it; a failure leaves the lambda and prints
    // SQLite's message.
    auto sql = [](const std::string& path, const std::string& statements) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    // Each altered archive starts as a copy, so the good one stays whole for the next.
    auto copyOfGood = [&](const std::string& name) {
        const std::string path = dir + name;
        QFile::copy(QString::fromStdString(good), QString::fromStdString(path));
        return path;
    };

    // The first half of a good archive.
    const std::string truncated = dir + "truncated.sqlar";
    {
        QFile in(QString::fromStdString(good)), out(QString::fromStdString(truncated));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.readAll().left(in.size() / 2));
    }
    const std::string foreign = dir + "foreign.sqlite";
    // A valid SQLite database, but without an archive table.
    sql(foreign, "CREATE TABLE notes(x TEXT); INSERT INTO notes VALUES ('hallo');");
    const std::string foreignArchive = dir + "foreign.sqlar";
    // A valid archive, but with neither the app's database nor a manifest in it.
    sql(foreignArchive,
        "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);"
        "INSERT INTO sqlar VALUES ('readme.txt', 33188, 0, 5, 'hallo');");
    const std::string text = dir + "text.sqlar";
    {
        QFile t(QString::fromStdString(text));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("Dies ist keine Sicherung.\n");
    }
    // A picture stored as it is (it does not compress), with other bytes of the same length.
    const std::string badPicture = copyOfGood("picture.sqlar");
    // randomblob(sz) keeps the length equal to the stated size, so a check of sizes would not
    // notice the change and the checksum has to.
    sql(badPicture, "UPDATE sqlar SET data = randomblob(sz) WHERE name = 'pictures/1700000000001.jpg';");
    const std::string missingPicture = copyOfGood("missing.sqlar");
    // The manifest still lists this picture, so the loss shows as a difference between the two.
    sql(missingPicture, "DELETE FROM sqlar WHERE name = 'pictures/1700000000004.jpg';");
    const std::string empty = dir + "empty.sqlar";
    // Written with writeArchive() directly, because the screen refuses to back up an empty store.
    ASSERT_TRUE(backup::writeArchive(emptyCopy, privateDir(), empty, App::services().clock->nowMs()).error.empty());

    struct Case {
        std::string path;
        const char* message;
    };
    // A file that is no backup gets another message than a backup that is broken. The last path
    // does not exist and counts as damaged.
    const Case cases[] = {
        {truncated, backup::REFUSED_DAMAGED},     {foreign, backup::REFUSED_FOREIGN},
        {foreignArchive, backup::REFUSED_FOREIGN}, {text, backup::REFUSED_FOREIGN},
        {badPicture, backup::REFUSED_PICTURE},    {missingPicture, backup::REFUSED_PICTURE},
        {empty, backup::REFUSED_EMPTY},           {dir + "gone.sqlar", backup::REFUSED_DAMAGED},
    };
    // Some current data that differs from the backup.
    run(f, {{"UPDATE baby SET name = 'Jetzt' WHERE id = 1", {}}});
    const Snapshot before = snapshot(database());
    const auto picturesBefore = pictures(privateDir());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QFile archiveFile(QString::fromStdString(c.path));
        // For the path that does not exist this stays empty, and so does the second reading below.
        const QByteArray archiveBytes = archiveFile.open(QIODevice::ReadOnly) ? archiveFile.readAll() : QByteArray();
        archiveFile.close();
        restoreFrom(c.path);
        EXPECT_EQ(alert().lastMessage(), c.message);
        EXPECT_EQ(snapshot(database()), before);
        EXPECT_EQ(pictures(privateDir()), picturesBefore);
        // The refusal has to come before the safety backup, or each wrong file would leave another
        // archive in the parent's folder.
        EXPECT_TRUE(documentFiles("Mimbelo-Sicherung-vor-Wiederherstellung-*").isEmpty());
        // The chosen file is only read.
        QFile again(QString::fromStdString(c.path));
        EXPECT_EQ(again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray(), archiveBytes);
        EXPECT_FALSE(info->busy());
    }
    // No work folder is left over from any of the eight attempts.
    EXPECT_TRUE(QDir(QString::fromStdString(privateDir())).entryList({".transfer-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(BackupTest, ADatabaseThatIsNotTheAppsIsRefusedUnderAMatchingManifest) {
    fillAllTables(f);
    const std::string dir = f.tempPath() + "/";
    // Archives made by hand: a database and a manifest that lists it correctly.
    auto archiveOf = [&](const std::string& name, const std::string& extra, const QByteArray& picture = {}) {
        // Builds an archive in which the SQL in extra, or the name in picture, is the one thing
        // out of order. EXPECT is used throughout because ASSERT cannot be used in a lambda that
        // returns a value.
        const std::string db = dir + name + ".sqlite";
        // The loops below use one name again and again, and QFile::copy does not replace a file.
        QFile::remove(QString::fromStdString(db));
        EXPECT_TRUE(QFile::copy(QString::fromStdString(emptyCopy), QString::fromStdString(db)));
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        // One row keeps the archive from being refused as empty, and it matches the manifest's
        // count of one baby.
        EXPECT_EQ(sqlite3_exec(h, ("INSERT INTO baby (name) VALUES ('A');" + extra).c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
        // Read after the connection is closed, when the file is complete; the checksum is taken
        // from these bytes.
        QFile in(QString::fromStdString(db));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // The checksum and the counts are right, so neither can be the reason for a refusal. A
        // line break in a picture name is written as \n in the JSON, which keeps the manifest
        // readable and gives the name its line break back when it is parsed.
        const QByteArray manifest =
            "{\"format\":\"mimbelo-sicherung\",\"version\":1,\"database\":{\"name\":\"app.sqlite\",\"sha256\":\"" +
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() +
            "\"},\"counts\":{\"baby\":1,\"milestones\":0,\"planner\":0,\"diary\":0},\"pictures\":[" +
            (picture.isEmpty() ? QByteArray()
                               : "{\"name\":\"" + QByteArray(picture).replace("\n", "\\n") + "\",\"size\":3,\"sha256\":\"" +
                                     QCryptographicHash::hash("abc", QCryptographicHash::Sha256).toHex() + "\"}") +
            "]}";
        const std::string archive = dir + name + ".sqlar";
        QFile::remove(QString::fromStdString(archive));
        sqlite3_open(archive.c_str(), &h);
        sqlite3_exec(h, "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB)", nullptr,
                     nullptr, nullptr);
        // Without a picture name this entry is called "pictures/" and is not listed in the
        // manifest. The plain archive below verifies in spite of it.
        const QByteArray pictureEntry = "pictures/" + picture;
        for (const auto& [entry, data] : {std::pair<QByteArray, QByteArray>{"app.sqlite", bytes},
                                          {"manifest.json", manifest}, {pictureEntry, "abc"}}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "INSERT INTO sqlar VALUES (?, 33188, 0, ?, ?)", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, entry.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, data.size());
            sqlite3_bind_blob(st, 3, data.constData(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        return archive;
    };
    // The hand-made archive itself is sound: without anything extra it restores.
    const std::string plain = archiveOf("plain", "");
    QTemporaryDir staging;
    ASSERT_TRUE(backup::verifyForRestore(plain, staging.path().toStdString()).ok);

    const Snapshot before = snapshot(database());
    // Each of these leaves one row in baby, so the counts in the manifest still hold and the
    // schema or the id counters are what is wrong. 9223372036854775807 is the largest id SQLite
    // can give; after it AUTOINCREMENT has none left.
    for (const char* extra : {"CREATE TRIGGER t AFTER INSERT ON diary BEGIN DELETE FROM baby; END;",
                              "CREATE VIEW v AS SELECT * FROM baby;", "CREATE TABLE more (x);",
                              "ALTER TABLE baby ADD COLUMN nickname TEXT;",
                              // The same columns with a constraint every later save would break on.
                              "DROP TABLE baby; CREATE TABLE baby (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT "
                              "CHECK (length(name) < 2), birthday TEXT, weight TEXT, size TEXT, picture TEXT); "
                              "INSERT INTO baby (name) VALUES ('A');",
                              "CREATE INDEX i ON baby (name);", "CREATE UNIQUE INDEX i ON planner (type);",
                              // Ids at their end: every later save would fail.
                              "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'baby';",
                              "UPDATE baby SET id = 9223372036854775807;",
                              "INSERT INTO sqlite_sequence VALUES ('more', 1);",
                              "UPDATE sqlite_sequence SET seq = 'x' WHERE name = 'baby';"}) {
        SCOPED_TRACE(extra);
        restoreFrom(archiveOf("extra", extra));
        EXPECT_EQ(alert().lastMessage(), backup::REFUSED_FOREIGN);
        EXPECT_EQ(snapshot(database()), before);
    }
    // Listed "pictures" that would land on other files of the data folder, or outside it.
    ASSERT_TRUE(backup::verifyForRestore(archiveOf("picture", "", "1700000000005.jpg"), staging.path().toStdString()).ok);
    // The list has files of the app itself, ways into other folders, a name without digits, and
    // good or bad names followed by a line break.
    for (const char* name : {"app.sqlite", "survey.store.json", "mimbelo.lock", "../x.jpg", ".jpg", "a/b.jpg",
                             "1700000000005.jpg\n", "evil.jpg\n", "evil.jpg"}) {
        SCOPED_TRACE(name);
        restoreFrom(archiveOf("picture", "", name));
        EXPECT_EQ(alert().lastMessage(), backup::REFUSED_FOREIGN);
        EXPECT_EQ(snapshot(database()), before);
    }
}

TEST_F(BackupTest, AnEmptyDatabaseIsNotBackedUp) {
    const int sent = outbox().sent();
    tapRow(Info::BACKUP_KEY);
    EXPECT_EQ(outbox().sent(), sent);
    EXPECT_EQ(alert().lastMessage(), backup::NOTHING_TO_BACK_UP);
    // The star at the end also finds a .sqlar.part that was begun and not finished.
    EXPECT_TRUE(documentFiles("*.sqlar*").isEmpty());
}

TEST_F(BackupTest, WithoutAMailProgramTheParentIsToldWhereTheBackupIs) {
    fillAllTables(f);
    // The archive is written before the mail is offered, so without a mail program the file is
    // there and the message has to say where.
    outbox().setAvailable(false);
    tapRow(Info::BACKUP_KEY);
    const std::string name = backup::archiveName(App::services().clock->nowMs());
    EXPECT_EQ(alert().lastMessage(), "Es wurde kein E-Mail-Programm gefunden. Die Sicherung liegt im Ordner „" +
                                         backup::folderName(documents()) + "“ unter dem Namen „" + name + "“.");
    QTemporaryDir staging;
    // The message alone would not show that the file is complete.
    EXPECT_TRUE(backup::verifyArchive(documents() + "/" + name, staging.path().toStdString()).ok);
}

TEST_F(BackupTest, CancellingTheChoiceOrTheQuestionChangesNothing) {
    fillAllTables(f);
    const std::string archive = backUp();
    // The data now differs from the archive, so a restore in spite of the cancelling would bring
    // the diary back.
    run(f, {{"DELETE FROM diary", {}}});
    const Snapshot before = snapshot(database());
    // No value stands for a chooser closed without a choice. The screen has to be free again
    // afterwards, or no further tap would be taken.
    f.host->scriptedFiles()->setAnswer(std::nullopt);
    tapRow(Info::RESTORE_KEY);
    EXPECT_FALSE(info->busy());
    alert().setAnswer({false, 0});  // "Abbrechen"
    restoreFrom(archive);
    // The question lists a single button; cancelling is the answer 0 and is not in the list.
    EXPECT_EQ(alert().lastButtons(), std::vector<std::string>{"Wiederherstellen"});
    EXPECT_EQ(snapshot(database()), before);
    EXPECT_TRUE(documentFiles("Mimbelo-Sicherung-vor-Wiederherstellung-*").isEmpty());
    EXPECT_FALSE(info->busy());
}

TEST_F(BackupTest, QuickSecondTapsWhileABackupRunsStartNothingMore) {
    fillAllTables(f);
    const int sent = outbox().sent();
    // Dispatched without idle() in between, so the first backup is still running when the other
    // three taps arrive. tapRow() would let each job finish first.
    for (const char* key : {Info::BACKUP_KEY, Info::BACKUP_KEY, Info::EXPORT_KEY, Info::RESTORE_KEY})
        info->list()->dispatchEvent(ui::ListEvent(key));
    EXPECT_TRUE(info->busy());
    // The tap on the restore row did not even open the file chooser.
    EXPECT_EQ(f.host->scriptedFiles()->asked(), 0);
    f.idle();
    // One mail for four taps, and the subject shows that it belongs to the backup and not to the
    // export.
    EXPECT_EQ(outbox().sent(), sent + 1);
    EXPECT_EQ(outbox().last().subject, Info::BACKUP_SUBJECT);
    EXPECT_FALSE(info->busy());
}

// A documents folder that cannot take files (here: a plain file in its place).
TEST_F(BackupTest, ACopyThatCannotBeWrittenIsReportedNeverOffered) {
    fillAllTables(f);
    const std::string archive = f.tempPath() + "/kept.sqlar";
    // Copied out of the documents folder, which is deleted next; the archive is needed again at
    // the end.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(backUp()), QString::fromStdString(archive)));
    run(f, {{"DELETE FROM planner", {}}});
    const Snapshot before = snapshot(database());
    const QString docs = QString::fromStdString(documents());
    ASSERT_TRUE(QDir(docs).removeRecursively());
    {
        // Opening the file for writing creates it. A file in place of the folder stops any user,
        // while folder permissions would not stop root.
        QFile blocker(docs);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* key;
        const char* title;
        std::string message;
    };
    const std::string folder = backup::folderName(documents());
    const Case cases[] = {
        {Info::EXPORT_KEY, "Daten exportieren", backup::COPY_FAILED},
        {Info::BACKUP_KEY, "Sicherung erstellen",
         backup::failureMessage(backup::Job::Backup, write_problem::Kind::NotWritable, folder)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Counted anew for each case: a copy that could not be written must not go out as a mail.
        const int sent = outbox().sent();
        tapRow(c.key);
        EXPECT_EQ(outbox().sent(), sent);
        EXPECT_EQ(alert().lastTitle(), c.title);
        EXPECT_EQ(alert().lastMessage(), c.message);
        EXPECT_FALSE(info->busy());
    }
    // Without a place for the safety backup of the current data, nothing is restored.
    restoreFrom(archive);
    // The safety backup comes before any change to the data, so its failure ends the restore and
    // the current rows stay.
    EXPECT_EQ(alert().lastMessage(), backup::failureMessage(backup::Job::Safety, write_problem::Kind::NotWritable, folder));
    EXPECT_EQ(snapshot(database()), before);
    EXPECT_TRUE(QDir(QString::fromStdString(privateDir())).entryList({".transfer-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(BackupTest, LeavingTheScreenWhileTheBackupRunsStillOffersIt) {
    fillAllTables(f);
    const int sent = outbox().sent();
    // Dispatched without idle(), so the backup is under way when the back key closes the screen.
    info->list()->dispatchEvent(ui::ListEvent(Info::BACKUP_KEY));
    f.key(platform::keys::BACK);
    f.idle();
    EXPECT_EQ(f.current(), "welcome");
    // Asserted, because the next check reads the attachment of the last mail.
    ASSERT_EQ(outbox().sent(), sent + 1);
    QTemporaryDir staging;
    EXPECT_TRUE(backup::verifyArchive(outbox().last().attachments[0].path, staging.path().toStdString()).ok);
}

// A backup is written only when there is something in it, and never over or
// instead of one already there.
TEST_F(BackupTest, ABackupNeverRemovesOrReplacesAnEarlierOne) {
    fillAllTables(f);
    const std::string first = backUp();
    ASSERT_FALSE(first.empty());
    // Kept as bytes, so that the comparison at the end also notices a file of the same name with
    // other content.
    QFile firstFile(QString::fromStdString(first));
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstFile.readAll();
    firstFile.close();

    // The same day again: a second file beside the first.
    run(f, {{"UPDATE baby SET name = 'Später' WHERE id = 1", {}}});
    const std::string second = backUp();
    EXPECT_NE(second, first);
    // completeBaseName() takes off ".sqlar", the number goes behind the date, and the ending is
    // added again.
    EXPECT_EQ(QFileInfo(QString::fromStdString(second)).fileName().toStdString(),
              QFileInfo(QString::fromStdString(first)).completeBaseName().toStdString() + "-2.sqlar");
    EXPECT_EQ(documentFiles("Mimbelo-Sicherung-*.sqlar").size(), 2);

    // Nothing to back up (as after a damaged database was moved aside): both stay.
    wipe();
    // An empty store is refused before a file is begun, so the number of archives stays at two.
    const int sent = outbox().sent();
    tapRow(Info::BACKUP_KEY);
    EXPECT_EQ(outbox().sent(), sent);
    EXPECT_EQ(alert().lastMessage(), backup::NOTHING_TO_BACK_UP);
    EXPECT_EQ(documentFiles("Mimbelo-Sicherung-*.sqlar").size(), 2);
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
    // The same QFile is opened again by its path, so this reads what is there now under the first
    // name.
    EXPECT_EQ(firstFile.readAll(), firstBytes);
    EXPECT_TRUE(documentFiles("*.part*").isEmpty());
    QTemporaryDir staging;
    // The second one has to be complete as well, not merely present.
    EXPECT_TRUE(backup::verifyForRestore(second, staging.path().toStdString()).ok);
}

TEST_F(BackupTest, DosesAloneAreEntriesToBackUpAndRestore) {
    // The table doses is filled and the four others stay empty. The backup would be refused as
    // having nothing in it if doses were left out of that question.
    run(f, {{"INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) "
             "VALUES (1, 0, 'Paracetamol', 125, 5, 'ml', '2026-12-24T08:00:00+01:00', '', 0)",
             {}}});
    const std::string archive = backUp();
    ASSERT_FALSE(archive.empty());
    run(f, {{"DELETE FROM doses", {}}});
    restoreFrom(archive);
    EXPECT_NE(alert().lastMessage().find("Die Sicherung wurde eingespielt."), std::string::npos) << alert().lastMessage();
    // Asked with a query of its own, since snapshot() does not give the doses.
    EXPECT_EQ(f.dbRows("SELECT ingredient FROM doses").size(), 1u);
}

// Every restore keeps the data it replaced in a safety backup of its own, even
// two within one second.
TEST_F(BackupTest, TwoRestoresInOneSecondKeepBothSafetyBackups) {
    fillAllTables(f);
    const std::string archive = backUp();
    // The name marks the data each restore replaces: "Vorher" goes into the first safety backup
    // and "Dazwischen" into the second.
    run(f, {{"UPDATE baby SET name = 'Vorher' WHERE id = 1", {}}});
    restoreFrom(archive);
    run(f, {{"UPDATE baby SET name = 'Dazwischen' WHERE id = 1", {}}});
    restoreFrom(archive);
    const QStringList safety = documentFiles("Mimbelo-Sicherung-vor-Wiederherstellung-*.sqlar");
    ASSERT_EQ(safety.size(), 2) << safety.join(",").toStdString();
    // A set, because the order of the file names does not have to be the order of the two
    // restores.
    std::set<std::string> names;
    for (const auto& name : safety) {
        QTemporaryDir staging;
        const auto v = backup::verifyArchive(documents() + "/" + name.toStdString(), staging.path().toStdString());
        ASSERT_TRUE(v.ok) << v.detail;
        // v.databasePath lies in the staging folder, which is deleted at the end of each round, so
        // the name is read here. Column 1 is the baby's name, after the id.
        names.insert(snapshot(v.databasePath).at("baby").at(0).at(1));
    }
    EXPECT_EQ(names, (std::set<std::string>{"3:Vorher", "3:Dazwischen"}));
}

// The restored data alone is left: no picture of the data it replaced stays.
TEST_F(BackupTest, ARestoreLeavesNoPictureOfTheReplacedData) {
    fillAllTables(f);
    const auto picturesInArchive = pictures(privateDir());
    const std::string archive = backUp();
    // The rows and pictures of the archive go first, so that the picture added next is the only
    // one the restore has to replace.
    wipe();
    // The archive has no picture of this name, so nothing in it would overwrite the file; the
    // restore has to delete it on purpose.
    writePicture("1800000000000.jpg", noise(4000, 9));
    run(f, {{"INSERT INTO baby (name, picture) VALUES ('Neu', '1800000000000.jpg')", {}}});
    restoreFrom(archive);
    EXPECT_NE(alert().lastMessage().find("Die Sicherung wurde eingespielt."), std::string::npos) << alert().lastMessage();
    // Comparing the whole folder shows both things at once: the archive's four pictures are back
    // and the added one is gone.
    EXPECT_EQ(pictures(privateDir()), picturesInArchive);
    EXPECT_TRUE(QDir(QString::fromStdString(privateDir())).entryList({".transfer-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// What the parent is told names the file and its folder as a file manager
// shows it, and offers to open the folder.
TEST_F(BackupTest, TheParentIsToldWhichFileWasWrittenInWhichFolder) {
    fillAllTables(f);
    const std::string archive = backUp();
    const std::string folder = backup::folderName(documents());
    // The folder is opened as a file URL, and comparing with the address Qt makes of the path
    // covers spaces and umlauts in it.
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(documents())).toString().toStdString();
    // The standing answer 1 is used twice here: it confirms the restore and then presses "Ordner
    // öffnen" in the message that follows.
    restoreFrom(archive);
    const QStringList safety = documentFiles("Mimbelo-Sicherung-vor-Wiederherstellung-*.sqlar");
    ASSERT_EQ(safety.size(), 1);
    EXPECT_EQ(alert().lastMessage(), "Die Sicherung wurde eingespielt. Ihre bisherigen Daten liegen im Ordner „" +
                                         folder + "“ unter dem Namen „" + safety[0].toStdString() + "“.");
    EXPECT_EQ(alert().lastButtons(), std::vector<std::string>{"Ordner öffnen"});
    EXPECT_EQ(f.host->recordedUrls()->opened().back(), url);

    outbox().setAvailable(false);
    tapRow(Info::BACKUP_KEY);
    EXPECT_EQ(alert().lastButtons(), std::vector<std::string>{"Ordner öffnen"});
    // The full path must not appear, just the short name of the folder.
    EXPECT_EQ(alert().lastMessage().find(documents()), std::string::npos) << alert().lastMessage();

    // The question before a restore says where the current data goes.
    alert().setAnswer({false, 0});
    restoreFrom(archive);
    EXPECT_NE(alert().lastMessage().find("im Ordner „" + folder + "“ abgelegt."), std::string::npos)
        << alert().lastMessage();
}

// Entries whose data, stated size and manifest disagree, and manifests with
// numbers no count or size can have, are refused and change nothing.
TEST_F(BackupTest, EntriesAndCountsThatDisagreeAreRefused) {
    fillAllTables(f);
    const std::string good = backUp();
    ASSERT_FALSE(good.empty());
    const std::string dir = f.tempPath() + "/sizes/";
    QDir().mkpath(QString::fromStdString(dir));
    // 1700000000002.jpg holds 50000 times 'x' and is stored compressed.
    const QByteArray bomb = qCompress(QByteArray(8 << 20, 'x')).mid(4);
    auto changed = [&](const std::string& name, const std::function<void(sqlite3*)>& change) {
        // Each case gets its own file, made in full before the first restore is tried.
        const std::string path = dir + name + ".sqlar";
        QFile::copy(QString::fromStdString(good), QString::fromStdString(path));
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        change(db);
        sqlite3_close(db);
        return path;
    };
    // The stated size is passed separately from the data so that the two can disagree.
    auto setData = [&](sqlite3* db, const char* entry, const QByteArray& data, qint64 size) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE sqlar SET sz = ?, data = ? WHERE name = ?", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, size);
        sqlite3_bind_blob(st, 2, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, entry, -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    };
    // The manifest with one value replaced by a JSON text.
    auto manifestWith = [&](const std::string& name, const QByteArray& from, const QByteArray& to) {
        return changed(name, [&](sqlite3* db) {
            QByteArray text;
            ASSERT_TRUE(sqlar::read(db, backup::MANIFEST, text));
            // Written again without spaces, so that a search text such as "baby":2 matches
            // whatever layout the manifest was stored in.
            text = QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact);
            // Without this a text that is not found would leave the manifest unchanged, and the
            // case would test a good archive.
            ASSERT_TRUE(text.contains(from)) << text.constData();
            text.replace(from, to);
            // The size is set to the new length; otherwise the entry would be refused for its size
            // and not for the value under test.
            setData(db, "manifest.json", text, text.size());
        });
    };
    struct Case {
        std::string path;
        const char* message;
    };
    // In "bomb" the entry states 50000 bytes but unpacks to 8388608. In "as-stated" entry and data
    // agree, but the manifest still says 50000. The counts are in turn too large for an integer,
    // negative, a fraction and a text. The size 1e20 lies above the largest 64-bit integer, which
    // is about 9.2e18.
    const Case cases[] = {
        {changed("bomb", [&](sqlite3* db) { setData(db, "pictures/1700000000002.jpg", bomb, 50000); }),
         backup::REFUSED_PICTURE},
        {changed("as-stated", [&](sqlite3* db) { setData(db, "pictures/1700000000002.jpg", bomb, 8 << 20); }),
         backup::REFUSED_PICTURE},
        {changed("database-size", [&](sqlite3* db) {
             // The database itself is untouched; its stated size is one byte too large.
             sqlite3_exec(db, "UPDATE sqlar SET sz = sz + 1 WHERE name = 'app.sqlite'", nullptr, nullptr, nullptr);
         }),
         backup::REFUSED_DAMAGED},
        {manifestWith("huge-count", "\"baby\":2", "\"baby\":1e300"), backup::REFUSED_DAMAGED},
        {manifestWith("negative-count", "\"baby\":2", "\"baby\":-1"), backup::REFUSED_DAMAGED},
        {manifestWith("fraction-count", "\"baby\":2", "\"baby\":2.5"), backup::REFUSED_DAMAGED},
        {manifestWith("text-count", "\"baby\":2", "\"baby\":\"2\""), backup::REFUSED_DAMAGED},
        {manifestWith("huge-size", "\"size\":50000", "\"size\":1e20"), backup::REFUSED_PICTURE},
    };
    const Snapshot before = snapshot(database());
    const auto picturesBefore = pictures(privateDir());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        restoreFrom(c.path);
        EXPECT_EQ(alert().lastMessage(), c.message);
        EXPECT_EQ(snapshot(database()), before);
        EXPECT_EQ(pictures(privateDir()), picturesBefore);
        // All of this is found while the archive is checked, before the current data is backed up.
        EXPECT_TRUE(documentFiles("Mimbelo-Sicherung-vor-Wiederherstellung-*").isEmpty());
    }
}

namespace {

// A real photo, with a long comment in it so that deflating it would make it smaller.
QByteArray photoBytes(const char* format) {
    QImage img(120, 90, QImage::Format_RGB32);
    // A pattern that changes from pixel to pixel, so the image does not shrink to almost nothing.
    // y * 3 goes up to 267, of which qRgb keeps the low byte.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Has to be set before save(), which writes the text into the file. The 3000 equal letters are
    // what makes deflating worthwhile.
    img.setText("Comment", QString(3000, 'a'));
    img.save(&buffer, format, 90);
    return bytes;
}

// How each picture entry of an archive is stored: name -> (stored length, stated size).
std::map<std::string, std::pair<std::int64_t, std::int64_t>> storedPictures(const std::string& archive) {
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // An entry is deflated when its stored length is below the stated size, and stored as it is
    // when the two are equal. The pattern leaves out the database and the manifest.
    sqlite3_prepare_v2(db, "SELECT name, length(data), sz FROM sqlar WHERE name LIKE 'pictures/%'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = {sqlite3_column_int64(st, 1),
                                                                        sqlite3_column_int64(st, 2)};
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace

// Photos go into the archive as they are, decided by their bytes (not their
// names or sizes), and come back byte for byte; an archive of an older version,
// which deflated photos where that made them smaller, still restores exactly.
TEST_F(BackupTest, PhotosAreStoredAsTheyAreAndOlderArchivesWithDeflatedPhotosStillRestore) {
    const QByteArray jpeg = photoBytes("JPG"), png = photoBytes("PNG");
    // These are the first bytes by which JPEG and PNG files are known. They also show that both
    // image formats could be written here, since a failed save would leave the bytes empty.
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF") && png.startsWith("\x89PNG"));
    // The four bytes of length that qCompress adds are not part of the deflated data and are taken
    // off for the comparison.
    ASSERT_LT(qCompress(jpeg).size() - 4, jpeg.size());  // a photo that would have shrunk
    struct Case {
        const char* name;
        QByteArray data;
        bool deflated;
    };
    const Case cases[] = {{"1700000000011.jpg", jpeg, false},
                          {"1700000000012.jpg", png, false},                    // a PNG under a .jpg name
                          {"1700000000013.jpg", QByteArray(40000, 'x'), true}};  // not a photo: it shrinks
    for (const auto& c : cases) writePicture(c.name, c.data);
    // Each picture is named by a row in a different table, so that the backup takes all three.
    run(f, {{"INSERT INTO baby (name, picture) VALUES ('Lina', ?)", {cases[0].name}},
            {"INSERT INTO milestones (baby, category, picture) VALUES (1, 'first', ?)", {cases[1].name}},
            {"INSERT INTO diary (category, picture) VALUES ('fever', ?)", {cases[2].name}}});
    const Snapshot before = snapshot(database());
    const auto picturesBefore = pictures(privateDir());

    const std::string archive = backUp();
    ASSERT_FALSE(archive.empty());
    const auto stored = storedPictures(archive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [length, size] = stored.at(std::string("pictures/") + c.name);
        EXPECT_EQ(size, c.data.size());
        // True for both sides or for neither: the photos keep their full length and the 40000
        // equal bytes become shorter.
        EXPECT_EQ(length < size, c.deflated);
    }

    // The same archive as an older version wrote it: its photos deflated.
    const std::string older = f.tempPath() + "/older.sqlar";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(archive), QString::fromStdString(older)));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(older.c_str(), &db), SQLITE_OK);
        for (const auto& c : cases) {
            if (c.deflated) continue;
            const QByteArray packed = qCompress(c.data).mid(4);
            // Data that does not get smaller stays as it is. Deflated data is told from plain data
            // by being shorter than the stated size, so storing it here would make the entry
            // unreadable.
            if (packed.size() >= c.data.size()) continue;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "UPDATE sqlar SET data = ? WHERE name = ?", -1, &st, nullptr);
            sqlite3_bind_blob(st, 1, packed.constData(), int(packed.size()), SQLITE_TRANSIENT);
            // The name is a temporary string that is gone after this line, so SQLite is told to
            // make its own copy.
            sqlite3_bind_text(st, 2, (std::string("pictures/") + c.name).c_str(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }
    // Makes sure the JPEG really was changed; otherwise both archives would be the same and the
    // older kind would go untested.
    ASSERT_LT(storedPictures(older).at(std::string("pictures/") + cases[0].name).first, jpeg.size());

    for (const std::string& path : {archive, older}) {
        SCOPED_TRACE(path);
        // Wiped before each restore, so the pictures can come from nowhere but the archive.
        wipe();
        ASSERT_TRUE(pictures(privateDir()).empty());
        restoreFrom(path);
        EXPECT_NE(alert().lastMessage().find("Die Sicherung wurde eingespielt."), std::string::npos) << alert().lastMessage();
        EXPECT_EQ(snapshot(database()), before);
        EXPECT_EQ(pictures(privateDir()), picturesBefore);
    }
    // Restored over the same data, the pictures already there are kept as they are.
    restoreFrom(older);
    EXPECT_NE(alert().lastMessage().find("Die Sicherung wurde eingespielt."), std::string::npos) << alert().lastMessage();
    EXPECT_EQ(snapshot(database()), before);
    EXPECT_EQ(pictures(privateDir()), picturesBefore);
}
