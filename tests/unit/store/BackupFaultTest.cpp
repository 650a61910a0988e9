/*
 * Interrupts or breaks backups and restores and checks what is left on the disk. SetUp builds a
 * template of the folders and records two states: oldState, the data before a restore, and
 * newState, the data after a restore without faults. Each round takes a fresh copy with reset(),
 * runs a job under one fault and compares the result with these states. The faults enter at two
 * places, the SQLite VFS and the file operations given to backup::setFileOps, so both have to be
 * in place before the job starts. Where a process was killed, startOn() plays the next start of
 * the app before anything is compared.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <iostream>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/MainQueue.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "store/BackupData.h"
#include "store/BackupSteps.h"
#include "store/Database.h"
#include "store/FaultyDisk.h"
#include "store/PictureName.h"
#include "store/Pump.h"
#include "store/Snapshot.h"
#include "store/Sqlar.h"
#include "store/Storage.h"

using namespace backup_test;
using storage_test::DiskLog;
using storage_test::RecordingOps;
using storage_test::RecordingVfs;

namespace {

// 2026-12-24 08:15 UTC.
constexpr std::int64_t NOW = 1798100100000;

// Takes several statements in one string. SQLite stops at the first that fails, and the failure
// prints its message together with the SQL. A failed ASSERT leaves this helper, not the test that
// called it.
void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

// Opening for writing truncates a file that is already there, and the data is flushed when f goes
// out of scope.
void writeBytes(const std::string& path, const QByteArray& data) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path;
    f.write(data);
}

// A file that cannot be opened gives the same empty result as an empty one, so compare with text
// that is not empty.
QByteArray bytesOf(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The live connection as the app opens it, with the app's tables.
sqlite3* openLive(const std::string& dataDir) {
    // No VFS is named, so the connection takes the process's default one. Tests that watch or fail
    // SQLite's writes therefore make their RecordingVfs before they call this.
    sqlite3* db = nullptr;
    sqlite3_open_v2((dataDir + "/app.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // With a rollback journal that is deleted at commit, EXTRA also syncs the folder after the
    // deletion. Without that, a power cut could bring the journal back and undo a commit already
    // reported.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;", nullptr, nullptr, nullptr);
    for (const auto& s : Database::baseTables()) sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr);
    for (const auto& s : Database::addedTables()) sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr);
    return db;
}

// QFile::copy does not overwrite, so the target has to be empty or new. Hidden entries are copied
// too, because work folders start with a dot.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir dir(from);
    for (const auto& name : dir.entryList(QDir::Files | QDir::Hidden)) QFile::copy(dir.filePath(name), to + "/" + name);
    for (const auto& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        copyTree(dir.filePath(name), to + "/" + name);
}

// QDir leaves names with a leading dot out unless Hidden is set, and patterns such as
// ".transfer-*" would then match nothing. A folder that does not exist gives an empty list.
QStringList entries(const std::string& dir, const QString& pattern) {
    return QDir(QString::fromStdString(dir)).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The doses' rows, as the snapshot gives the other tables'.
std::vector<std::string> doses(const std::string& database) {
    // quote() keeps the type visible: text gets quotation marks, a real number its decimal point
    // and a missing value the word NULL. A row with id 1, child 1, 'Paracetamol' and 125 reads
    // 11'Paracetamol'125.0. A database that cannot be opened, or one without the table, gives an
    // empty list.
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT quote(id) || quote(child) || quote(ingredient) || quote(amount_mg) FROM doses",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement goes before the connection, since sqlite3_close refuses while a statement is
    // open. Both calls accept null, which covers a failed open or prepare.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// What the parent's data is: every row and every picture file.
struct State {
    Snapshot rows;
    std::vector<std::string> doses;
    std::map<std::string, QByteArray> pictures;
    // Compares member by member, so a single changed byte in a picture, or the same picture under
    // another name, makes two states different.
    bool operator==(const State&) const = default;
};

State stateOf(const std::string& dataDir) {
    return {snapshot(dataDir + "/app.sqlite"), doses(dataDir + "/app.sqlite"), pictures(dataDir)};
}

// The next start of the app on the folders: the database opened (which settles
// a restore that was stopped) and the picture store made (which clears the
// documents folder of what a stopped backup left).
void startOn(const std::string& dataDir, const std::string& docsDir) {
    // The log goes beside the data folder, not into it, so it does not turn up among the files
    // that are compared. The locals are destroyed in reverse order, the database and the storage
    // before the queue, folders and clock they were given.
    platform::MainQueue queue;
    platform::StreamLog log(dataDir + "/../log.txt");
    platform::Folders folders(dataDir, docsDir);
    platform::SystemClock clock;
    Storage storage(queue, folders, clock);
    Database db(queue, log, dataDir);
    db.connect();
    // connect() leaves work on the queue, and isReady() is asked after that work has run.
    storage_test::pump(queue);
    ASSERT_TRUE(db.isReady());
}

// A template of the folders: the current data in "data", an older backup of
// the same day in "docs", and an archive of other data in "archive.sqlar".
// The archive holds a picture with the name of a different current picture,
// one identical to a current one, and one of its own; the current data has
// a record whose picture is missing, with a name the archive uses.
class BackupFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // First the data that becomes the archive. It lives in folders of its own, apart from the
        // template and the run.
        const std::string other = path("other"), otherDocs = path("other-docs");
        QDir().mkpath(QString::fromStdString(other));
        QDir().mkpath(QString::fromStdString(otherDocs));
        writeBytes(other + "/2000.jpg", noise(3000, 20));
        writeBytes(other + "/1001.jpg", noise(2000, 21));
        writeBytes(other + "/1002.jpg", noise(1500, 22));
        writeBytes(other + "/1003.jpg", noise(1000, 23));
        {
            sqlite3* db = openLive(other);
            exec(db,
                 "INSERT INTO baby (name, picture) VALUES ('Ben', '2000.jpg');"
                 "INSERT INTO milestones (baby, type, picture) VALUES (1, 'Erster Zahn', '1001.jpg');"
                 "INSERT INTO diary (type, picture) VALUES ('Fieber', '1002.jpg');"
                 "INSERT INTO planner (type, picture) VALUES ('Stillen', '1003.jpg');"
                 "INSERT INTO doses (child, ingredient, amount_mg) VALUES (1, 'Paracetamol', 125);");
            // 86400000 ms is one day, so the archive is made as of 24 hours before NOW, the time
            // the jobs under test are given.
            const backup::Outcome o = backup::createBackup(db, other, otherDocs, NOW - 86400000);
            sqlite3_close(db);
            ASSERT_TRUE(o.ok()) << o.error;
            // Moved to a fixed path beside the run folder, where reset() does not delete it.
            ASSERT_TRUE(QFile::rename(QString::fromStdString(o.path), QString::fromStdString(archive())));
        }
        const std::string data = templ() + "/data", docs = templ() + "/docs";
        QDir().mkpath(QString::fromStdString(data));
        QDir().mkpath(QString::fromStdString(docs));
        // 1001.jpg has the name and the length (2000 bytes) of the archive's picture but another
        // seed, so just its bytes tell the two apart.
        writeBytes(data + "/1000.jpg", noise(2500, 10));
        writeBytes(data + "/1001.jpg", noise(2000, 11));
        writeBytes(data + "/1002.jpg", noise(1500, 22));  // the archive's 1002.jpg
        sqlite3* db = openLive(data);
        // Clara is added and deleted again, which leaves the baby id counter at 2 while id 1 is
        // the only row.
        exec(db,
             "INSERT INTO baby (name, picture) VALUES ('Anna', '1000.jpg');"
             "INSERT INTO milestones (baby, type, picture) VALUES (1, 'Erstes Lächeln', '1001.jpg');"
             "INSERT INTO diary (type, picture) VALUES ('Husten', '1002.jpg');"
             "INSERT INTO planner (type, picture) VALUES ('Schlafen', '1003.jpg');"  // missing
             "INSERT INTO baby (name) VALUES ('Clara'); DELETE FROM baby WHERE name = 'Clara';");
        sqlite3_close(db);
        // This takes the name a backup made at NOW would get first, so a job has to choose
        // another. It is plain text and no archive, and a change to it shows at once.
        writeBytes(docs + "/" + backup::archiveName(NOW), "an older backup of the same day");
        oldState = stateOf(data);

        // The archive's data as a restore without faults leaves it.
        reset();
        sqlite3* live = openLive(dataDir());
        const backup::Outcome o = backup::restore(live, dataDir(), docsDir(), archive(), NOW);
        sqlite3_close(live);
        ASSERT_TRUE(o.ok()) << o.error;
        newState = stateOf(dataDir());
        // Several tests accept either state. Were the two equal, those tests would pass whatever a
        // job did.
        ASSERT_NE(newState, oldState);
    }
    // A test that stops early at a failed ASSERT may not have taken its file operations out again,
    // and they are locals of that test.
    void TearDown() override { backup::setFileOps(nullptr); }

    std::string path(const std::string& name) { return root.filePath(QString::fromStdString(name)).toStdString(); }
    std::string templ() { return path("template"); }
    std::string archive() { return path("archive.sqlar"); }
    std::string dataDir() { return path("run/data"); }
    std::string docsDir() { return path("run/docs"); }
    // The run's folders as in the template.
    void reset() {
        // Removed first because copyTree cannot replace files, and whatever a killed job added
        // would otherwise stay for the next round.
        QDir(root.filePath("run")).removeRecursively();
        copyTree(QString::fromStdString(templ()), root.filePath("run"));
    }
    // Nothing of a job is left: no work folder, no temporary file.
    void expectNoLeftovers() {
        // "*.part*" also catches the journal SQLite keeps beside a database that is still being
        // written, as in app.sqlite.part-journal.
        EXPECT_EQ(entries(dataDir(), ".transfer-*"), QStringList());
        EXPECT_EQ(entries(dataDir(), "*.part*"), QStringList());
        EXPECT_EQ(entries(docsDir(), "*.part*"), QStringList());
        EXPECT_EQ(entries(docsDir(), ".check-*"), QStringList());
    }
    // Every backup in the documents folder is whole; the older one is untouched.
    void expectBackupsIntact() {
        EXPECT_EQ(bytesOf(docsDir() + "/" + backup::archiveName(NOW)), "an older backup of the same day");
        for (const auto& name : entries(docsDir(), "*.sqlar")) {
            // The older backup is plain text and would not verify; the comparison above covers it.
            if (name.toStdString() == backup::archiveName(NOW)) continue;
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(backup::verifyArchive(docsDir() + "/" + name.toStdString(), {}).ok);
        }
    }

    // Deletes the template, the archive and the run when the fixture is destroyed.
    QTemporaryDir root;
    State oldState, newState;
};

// A child process that runs `job` on the run's folders and is killed (ends at
// once, without any clean-up) before its n-th change to the disk, through
// SQLite or the file operations. Whether the job ran to its end.
enum Ending { KILLED = 3, COMPLETED = 4 };

// The number of changes still let through. With left = 2 the first two ticks pass and the third
// ends the process. After fork() the child counts in its own copy, so the parent's value stays as
// it was.
int left = 0;
void tick() {
    // _exit runs no destructors and no exit handlers, so neither SQLite nor the job can tidy up.
    // What was already handed to the system stays, which makes this a killed process and not a
    // power cut.
    if (left-- == 0) _exit(KILLED);
}

// The comma puts tick() before the real operation, so the change at which the process ends does
// not happen at all, not even in part.
class KillingOps : public FileOps {
public:
    int create(const std::string& p) override { return tick(), FileOps::create(p); }
    long write(int fd, const char* d, std::size_t n) override { return tick(), FileOps::write(fd, d, n); }
    int sync(int fd) override { return tick(), FileOps::sync(fd); }
    int rename(const std::string& a, const std::string& b) override { return tick(), FileOps::rename(a, b); }
    int renameNoReplace(const std::string& a, const std::string& b) override {
        return tick(), FileOps::renameNoReplace(a, b);
    }
    int remove(const std::string& p) override { return tick(), FileOps::remove(p); }
    int syncFolder(const std::string& f) override { return tick(), FileOps::syncFolder(f); }
};

// The child works on the same folders as the parent, which waits for it to end before looking at
// them. It leaves through _exit on both ways out; if it returned, it would go on running the
// remaining tests as a second process.
Ending killedAt(int n, const std::function<void(sqlite3*)>& job, const std::string& dataDir) {
    const pid_t pid = fork();
    if (pid == 0) {
        RecordingVfs vfs;
        sqlite3* live = openLive(dataDir);
        KillingOps ops;
        backup::setFileOps(&ops);
        // The counter and the hook are set after the database has been opened, so n counts the
        // changes of the job and not those of openLive().
        left = n;
        vfs.beforeChange = tick;
        job(live);
        // The connection is left open: closing it could change the disk after the job is over.
        _exit(COMPLETED);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    // A child ended by a signal has no exit code; it has already failed the expectation above and
    // counts as killed. Any other exit code is passed on and stopped by the caller's assertion.
    return WIFEXITED(status) ? Ending(WEXITSTATUS(status)) : KILLED;
}

}  // namespace

// Raises n until the job runs to its end, so the process ends once before each change a restore
// makes. A kill before the switch to the new database should leave the old data and a later one
// the new, but no mixture of the two.
TEST_F(BackupFaults, ARestoreKilledAtAnyChangeLeavesTheOldDataOrTheNewComplete) {
    int n = 0;
    for (;; ++n) {
        SCOPED_TRACE("killed before change " + std::to_string(n));
        reset();
        const Ending end = killedAt(
            n, [&](sqlite3* live) { backup::restore(live, dataDir(), docsDir(), archive(), NOW); }, dataDir());
        ASSERT_TRUE(end == KILLED || end == COMPLETED) << end;
        // The stopped process may have left a journal or a half-finished restore, so the state is
        // read after a start has settled it.
        startOn(dataDir(), docsDir());
        const State s = stateOf(dataDir());
        EXPECT_TRUE(s == oldState || s == newState);
        expectNoLeftovers();
        expectBackupsIntact();
        if (end == COMPLETED) {
            // The complete run has to give the new data. Without this check, a restore that did
            // nothing would pass as the old state.
            EXPECT_EQ(s, newState);
            break;
        }
        // Ends the loop if the job never completes.
        ASSERT_LT(n, 5000);
    }
    // The first n that completes is the number of changes: a job with three is killed at n = 0, 1
    // and 2 and completes at n = 3.
    std::cout << "restore: killed before each of " << n << " changes\n";
}

// Uses the same loop as the restore, but here the data has to stay equal to oldState at every
// point.
TEST_F(BackupFaults, ABackupKilledAtAnyChangeLeavesNoPartAndReplacesNothing) {
    int n = 0;
    for (;; ++n) {
        SCOPED_TRACE("killed before change " + std::to_string(n));
        reset();
        const Ending end = killedAt(
            n, [&](sqlite3* live) { backup::createBackup(live, dataDir(), docsDir(), NOW); }, dataDir());
        ASSERT_TRUE(end == KILLED || end == COMPLETED) << end;
        startOn(dataDir(), docsDir());
        EXPECT_EQ(stateOf(dataDir()), oldState);
        expectNoLeftovers();
        expectBackupsIntact();
        const int backups = entries(docsDir(), "*.sqlar").size();
        // One is the older backup alone. Two are possible even for a killed job, when the new
        // archive already had its final name and a later change was the one that did not happen.
        EXPECT_TRUE(backups == 1 || backups == 2) << backups;
        if (end == COMPLETED) {
            EXPECT_EQ(backups, 2);
            break;
        }
        ASSERT_LT(n, 5000);
    }
    std::cout << "backup: killed before each of " << n << " changes\n";
}

// A full device at every write, through SQLite and through the file
// operations: the job fails saying so and changes nothing, or it succeeds.
TEST_F(BackupFaults, AFullDeviceAtAnyWriteIsToldAndChangesNothing) {
    // A restore first backs up the current data, so it can fail as Restore or as Safety. The
    // messages are accepted with and without the name of the documents folder.
    const std::string docs = backup::folderName(docsDir());
    const std::set<std::string> diskFull = {
        backup::failureMessage(backup::Job::Restore, write_problem::Kind::DiskFull, {}),
        backup::failureMessage(backup::Job::Safety, write_problem::Kind::DiskFull, {}),
        backup::failureMessage(backup::Job::Safety, write_problem::Kind::DiskFull, docs),
        backup::failureMessage(backup::Job::Backup, write_problem::Kind::DiskFull, {}),
        backup::failureMessage(backup::Job::Backup, write_problem::Kind::DiskFull, docs),
    };
    for (const bool isRestore : {true, false}) {
        for (const bool throughSqlite : {true, false}) {
            int n = 0;
            for (;; ++n) {
                SCOPED_TRACE(std::string(isRestore ? "restore" : "backup") + (throughSqlite ? ", SQLite" : ", files") +
                             ", full at write " + std::to_string(n));
                // The copy, the recorders and the connection are new in each round, so the count
                // of writes starts at 0 again.
                reset();
                RecordingVfs vfs;
                RecordingOps ops;
                backup::setFileOps(&ops);
                sqlite3* live = openLive(dataDir());
                // Set after openLive(), so opening the database does not use up any of the n
                // writes.
                if (throughSqlite) vfs.failWritesAfter(n);
                else ops.failAt(RecordingOps::WRITE, n, ENOSPC, true);
                const backup::Outcome o = isRestore ? backup::restore(live, dataDir(), docsDir(), archive(), NOW)
                                                    : backup::createBackup(live, dataDir(), docsDir(), NOW);
                // Read before the faults are lifted. The close and the checks then run on a disk
                // that works again.
                const bool hit = vfs.failures > 0 || ops.failures() > 0;
                vfs.heal();
                ops.heal();
                sqlite3_close(live);
                backup::setFileOps(nullptr);
                // There is no startOn() here: the process lived on, so the job itself has to clean
                // up and put back what it changed.
                expectNoLeftovers();
                expectBackupsIntact();
                if (o.ok()) {
                    EXPECT_EQ(stateOf(dataDir()), isRestore ? newState : oldState);
                    // A success although a write failed would mean that the error was swallowed.
                    // The round that succeeds is thus the first with fewer than n + 1 writes, and
                    // it ends the loop.
                    EXPECT_FALSE(hit);
                    break;
                }
                EXPECT_TRUE(diskFull.count(o.message)) << o.message << " / " << o.error;
                EXPECT_EQ(stateOf(dataDir()), oldState);
                ASSERT_LT(n, 5000);
            }
            std::cout << (isRestore ? "restore" : "backup") << (throughSqlite ? ": SQLite" : ": file")
                      << " writes failed at each of " << n << "\n";
        }
    }
}

// EACCES and EROFS are different causes for the system but the same for the parent, who is told
// that the place cannot be written to.
TEST_F(BackupFaults, EveryFailureIsToldWithItsCause) {
    struct Case {
        int error;
        write_problem::Kind kind;
    };
    for (const Case c : {Case{ENOSPC, write_problem::Kind::DiskFull}, Case{EACCES, write_problem::Kind::NotWritable},
                         Case{EROFS, write_problem::Kind::NotWritable}, Case{EIO, write_problem::Kind::Other}}) {
        SCOPED_TRACE(c.error);
        reset();
        RecordingOps ops;
        backup::setFileOps(&ops);
        // Fails the first file the restore creates, so the message is that of the restore itself
        // and not of its safety backup.
        ops.failAt(RecordingOps::CREATE, 0, c.error);
        sqlite3* live = openLive(dataDir());
        const backup::Outcome o = backup::restore(live, dataDir(), docsDir(), archive(), NOW);
        sqlite3_close(live);
        EXPECT_EQ(o.message, backup::failureMessage(backup::Job::Restore, c.kind, {}));
        EXPECT_EQ(stateOf(dataDir()), oldState);
        expectNoLeftovers();
    }
}

// A power cut right after each job: what it reported done is on the disk.
TEST_F(BackupFaults, WhatAJobReportsDoneSurvivesAPowerCut) {
    for (const bool isRestore : {false, true}) {
        SCOPED_TRACE(isRestore ? "restore" : "backup");
        reset();
        DiskLog disk;
        // Both recorders write into one log, which puts SQLite's writes and the file operations
        // into a common order. The checks below compare positions in it.
        RecordingVfs vfs(&disk);
        RecordingOps ops(&disk);
        backup::setFileOps(&ops);
        sqlite3* live = openLive(dataDir());
        const backup::Outcome o = isRestore ? backup::restore(live, dataDir(), docsDir(), archive(), NOW)
                                            : backup::createBackup(live, dataDir(), docsDir(), NOW);
        sqlite3_close(live);
        backup::setFileOps(nullptr);
        ASSERT_TRUE(o.ok()) << o.error;
        // Every rename into the data or documents folder is made durable by a
        // sync of that folder, and for a restore before the database is touched.
        const auto log = disk.ops();
        // Gives log.size() when nothing matches, so "less than log.size()" reads as "found".
        auto index = [&](auto&& matches, std::size_t from = 0) {
            for (std::size_t i = from; i < log.size(); ++i)
                if (matches(log[i])) return i;
            return log.size();
        };
        const std::string database = dataDir() + "/app.sqlite";
        // Compares the beginning of the path, so it also matches app.sqlite-journal, which SQLite
        // writes before it touches the database.
        const std::size_t switched =
            index([&](const DiskLog::Op& op) { return op.kind == DiskLog::Op::Write && op.path.rfind(database, 0) == 0; });
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].kind != DiskLog::Op::Rename) continue;
            const std::string folder = QFileInfo(QString::fromStdString(log[i].to)).absolutePath().toStdString();
            // Renames inside work folders are passed over; what counts is a file getting its final
            // name in the data or documents folder.
            if (folder != dataDir() && folder != docsDir()) continue;
            SCOPED_TRACE(log[i].to);
            // The search begins at the rename, because an earlier sync of the folder says nothing
            // about it.
            const std::size_t synced = index(
                [&](const DiskLog::Op& op) { return op.kind == DiskLog::Op::SyncFolder && op.path == folder; }, i);
            EXPECT_LT(synced, log.size());
            if (isRestore) {
                EXPECT_LT(synced, switched);
            }
        }
        if (isRestore) {
            // Without a write to the database, switched would be log.size(), and any sync at all
            // would have passed the comparison above.
            EXPECT_LT(switched, log.size());
        }
        const std::string out = path(isRestore ? "cut-restore" : "cut-backup");
        // Rebuilds the documents folder from the log in a new place, so the checks read what the
        // log makes durable and not the files of the run.
        disk.replay(disk.size(), docsDir(), out);
        const std::string name = QFileInfo(QString::fromStdString(o.path)).fileName().toStdString();
        EXPECT_TRUE(backup::verifyArchive(out + "/" + name, {}).ok) << name;
        if (isRestore) {
            // The pictures of the restored data are durable under their names.
            disk.replay(disk.size(), dataDir(), out + "/data");
            for (const auto& [picture, bytes] : newState.pictures) {
                QFile f(QString::fromStdString(out + "/data/" + picture));
                // A picture the old data already had with the same bytes was not written by the
                // restore, so the log cannot bring it back. Here that is 1002.jpg.
                if (oldState.pictures.count(picture) && oldState.pictures.at(picture) == bytes) continue;
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << picture;
                EXPECT_EQ(f.readAll(), bytes) << picture;
            }
        }
    }
}

TEST_F(BackupFaults, ARestoreKeepsEveryPictureApartAndLeavesNoneOfTheOldData) {
    reset();
    sqlite3* live = openLive(dataDir());
    const backup::Outcome o = backup::restore(live, dataDir(), docsDir(), archive(), NOW);
    sqlite3_close(live);
    ASSERT_TRUE(o.ok()) << o.error;
    const State s = stateOf(dataDir());
    // The archive's 1001.jpg differs from the current one: it came in under a new
    // name, which the restored milestone names; the identical 1002.jpg is shared.
    // 1003.jpg, which the current data names without having it, also came in
    // under a new name, so that an interrupted restore cannot show it there.
    const std::string milestone = s.rows.at("milestones").at(0).back().substr(2);
    const std::string planner = s.rows.at("planner").at(0).back().substr(2);
    EXPECT_TRUE(isPictureName(milestone) && milestone != "1001.jpg") << milestone;
    EXPECT_TRUE(isPictureName(planner) && planner != "1003.jpg") << planner;
    EXPECT_EQ(s.pictures.at(milestone), noise(2000, 21));
    EXPECT_EQ(s.pictures.at(planner), noise(1000, 23));
    EXPECT_EQ(s.pictures.at("1002.jpg"), noise(1500, 22));
    EXPECT_EQ(s.pictures.at("2000.jpg"), noise(3000, 20));
    // The replaced data's own pictures are gone (they are in the safety backup).
    EXPECT_EQ(s.pictures.size(), 4u);
    expectNoLeftovers();
    EXPECT_EQ(s.rows.at("baby").at(0).at(1), "3:Ben");
    // Id 1, child 1, the quoted ingredient and the amount 125, which comes back as a real number.
    EXPECT_EQ(s.doses, std::vector<std::string>{"11'Paracetamol'125.0"});
}

TEST_F(BackupFaults, LeftoversOfKilledJobsGoAtTheNextStart) {
    reset();
    for (const char* name : {"Mimbelo-Sicherung-2026-12-24-2.sqlar.part", "Mimbelo-Sicherung-2026-12-24-2.sqlar.part-journal",
                             "app.sqlite.part", "app.sqlite.part-journal"})
        writeBytes(docsDir() + "/" + name, "left");
    QDir().mkpath(QString::fromStdString(docsDir() + "/.check-abc123/pictures"));
    // A restore killed after placing a picture, before its switch.
    const std::string work = dataDir() + "/.transfer-abc123";
    QDir().mkpath(QString::fromStdString(work + "/restore/pictures"));
    // 5000.jpg is listed as installed but the database was not switched, so it has to go. 1000.jpg
    // is listed as replaced but still belongs to the current data, so it has to stay. The
    // comparison with oldState below covers both.
    writeBytes(work + "/installed", "5000.jpg\n");
    writeBytes(work + "/replaced", "1000.jpg\n");
    writeBytes(dataDir() + "/5000.jpg", "placed");
    // A file the parent keeps there is none of the app's business.
    writeBytes(docsDir() + "/notes.txt", "mine");
    startOn(dataDir(), docsDir());
    expectNoLeftovers();
    EXPECT_EQ(stateOf(dataDir()), oldState);
    EXPECT_EQ(bytesOf(docsDir() + "/notes.txt"), "mine");
}

TEST(PictureName, OnlyDigitsAndJpg) {
    // The longest good name has 19 digits; among the bad ones is a name with 20.
    for (const char* good : {"1700000000001.jpg", "0.jpg", "1234567890123456789.jpg"}) EXPECT_TRUE(isPictureName(good)) << good;
    // Names ending in a line break are here because a pattern ending in $ can accept them.
    // std::string("1.jpg", 6) takes in the literal's closing zero byte, which a comparison of C
    // strings would not notice.
    for (const std::string& bad :
         {std::string("evil.jpg\n"), std::string("1700000000001.jpg\n"), std::string("\n1.jpg"), std::string(".jpg"),
          std::string("1.JPG"), std::string("1.jpeg"), std::string("../1.jpg"), std::string("a/1.jpg"),
          std::string("1 .jpg"), std::string("-1.jpg"), std::string("app.sqlite"), std::string("12345678901234567890.jpg"),
          std::string("1.jpg", 6), std::string()})
        EXPECT_FALSE(isPictureName(bad)) << bad;
}

TEST(BackupNames, FolderNamesAsAFileManagerShowsThem) {
    // The part up to the home folder is dropped, as is a slash at the end. Outside the home folder
    // the last two parts remain, or one where there are no more, so Android's /storage/emulated/0
    // does not appear.
    const QString home = QDir::homePath();
    EXPECT_EQ(backup::folderName((home + "/Dokumente/Mimbelo").toStdString()), "Dokumente/Mimbelo");
    EXPECT_EQ(backup::folderName((home + "/Documents/Mimbelo/").toStdString()), "Documents/Mimbelo");
    EXPECT_EQ(backup::folderName("/storage/emulated/0/Documents/Mimbelo"), "Documents/Mimbelo");
    EXPECT_EQ(backup::folderName("/Mimbelo"), "Mimbelo");
}

// The first name is given without a number and the numbering starts at 2. With the plain name and
// "-2" taken, the answer is "-3".
TEST(BackupNames, AFreeNameNeverMeetsAnExistingFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    EXPECT_EQ(backup::freePath(folder, "Mimbelo-Sicherung-2026-12-24.sqlar"), folder + "/Mimbelo-Sicherung-2026-12-24.sqlar");
    writeBytes(folder + "/Mimbelo-Sicherung-2026-12-24.sqlar", "1");
    writeBytes(folder + "/Mimbelo-Sicherung-2026-12-24-2.sqlar", "2");
    EXPECT_EQ(backup::freePath(folder, "Mimbelo-Sicherung-2026-12-24.sqlar"),
              folder + "/Mimbelo-Sicherung-2026-12-24-3.sqlar");
}
