/*
 * Starts the built app binary as a child process on temporary folders and checks its exit status,
 * its output and the files it leaves behind. Before the child starts, the test process sets the
 * scene: it holds or frees the folder's lock, makes an archive or plants leftovers. The child's
 * writes are then read back straight from disk. While the child runs, this process must keep
 * handling events, because a guard held here is what a second start talks to.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include "app/App.h"
#include "store/Backup.h"
#include "store/BackupSteps.h"
#include "store/Database.h"
#include "store/BackupData.h"
#include "store/Snapshot.h"
#include "host/InstanceGuard.h"
#include "support/AppFixture.h"

using namespace backup_test;

namespace {

struct Ran {
    // A child that crashed reports -1 as well, so it can't be mistaken for one of the statuses 0,
    // 1 and 3 that the tests expect.
    int status = -1;
    QString out, err;
};

// Runs the app binary to its end, keeping this process's event loop going
// (a running instance answers through it).
Ran mimbelo(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for the child only, so that the desktop app can start on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(MIMBELO_BINARY, args);
    EXPECT_TRUE(p.waitForStarted(10000));
    // waitForFinished blocks without running this thread's events, so the wait is cut into slices
    // of 10 ms with processEvents between them. A single long wait would leave a guard in this
    // process unable to answer the child. 3000 slices bound the waiting to about 30 seconds.
    for (int i = 0; i < 3000 && !p.waitForFinished(10); ++i) QCoreApplication::processEvents();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The file closes when the function returns, so its text is on disk before the child opens it. It
// lies in the caller's temporary folder and goes away with it.
QString writeScript(const QTemporaryDir& dir) {
    const QString path = dir.filePath("start.script");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("start\nidle\nexpect screen welcome\n");
    return path;
}

}  // namespace

TEST(SingleInstance, ASecondStartOnTheSameFolderDoesNotOpenTheDatabase) {
    QTemporaryDir temp;
    const std::string data = temp.filePath("data").toStdString();
    // Counted up by the guard's callback, which can only run while mimbelo() handles events.
    int raised = 0;
    InstanceGuard running(data);
    ASSERT_TRUE(running.acquire([&] { ++raised; }));

    // A script: refused with a message, and no database file appears.
    const Ran script = mimbelo({"--script", writeScript(temp), "--data-dir", QString::fromStdString(data),
                                "--documents-dir", temp.filePath("docs")});
    // A folder in use ends a script with 3, while a desktop start, further down, ends with 0
    // because it has handed over to the running app.
    EXPECT_EQ(script.status, 3);
    EXPECT_TRUE(script.err.contains("Mimbelo läuft bereits")) << script.err.toStdString();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(data + "/app.sqlite")));
    EXPECT_EQ(raised, 0);

    // The desktop app: the running one is asked to come to the front.
    const Ran desktop = mimbelo({"--data-dir", QString::fromStdString(data), "--documents-dir", temp.filePath("docs")});
    EXPECT_EQ(desktop.status, 0) << desktop.err.toStdString();
    // The count was still 0 after the script, so exactly 1 means that the desktop start asked once
    // and the script not at all.
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(data + "/app.sqlite")));

    // A restore waits for the app to end as well.
    const Ran restore = mimbelo({"--restore", temp.filePath("x.sqlar"), "--data-dir", QString::fromStdString(data)});
    // x.sqlar was never created, so this status comes from the taken folder and not from reading
    // an archive.
    EXPECT_EQ(restore.status, 3);
}

TEST(SingleInstance, AnotherFolderOrAFreedFolderStartsNormally) {
    QTemporaryDir temp;
    const std::string data = temp.filePath("data").toStdString();
    {
        // Held during the whole run to show that a lock counts for its own folder only.
        InstanceGuard other(temp.filePath("other").toStdString());
        ASSERT_TRUE(other.acquire());
        const Ran run = mimbelo({"--script", writeScript(temp), "--data-dir", QString::fromStdString(data),
                                 "--documents-dir", temp.filePath("docs")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
    // The child has just used this folder, so taking it here also shows that its lock ended with
    // it. The second guard is then refused although both belong to one process.
    InstanceGuard first(data);
    ASSERT_TRUE(first.acquire());
    InstanceGuard second(data);
    EXPECT_FALSE(second.acquire());
}

// The lock file names its holder as Qt's lock files do: a Qt lock on the same
// file sees the folder taken while the app runs and free once it has ended.
TEST(SingleInstance, TheLockFileNamesAHolderThatQtLocksUnderstand) {
    QTemporaryDir temp;
    const std::string data = temp.filePath("data").toStdString();
    const QString lockPath = QString::fromStdString(data) + "/" + InstanceGuard::LOCK_FILE;
    {
        InstanceGuard guard(data);
        ASSERT_TRUE(guard.acquire());
        QLockFile qtLock(lockPath);
        // With 0, Qt never calls a lock stale because of its age. What remains is whether the
        // process named in the file is alive, and that is what this test is about.
        qtLock.setStaleLockTime(0);
        EXPECT_FALSE(qtLock.tryLock(0));
        // Tells a lock held by someone else from a file that could not be created or read.
        EXPECT_EQ(QLockFile::LockFailedError, qtLock.error());
    }
    const Ran run = mimbelo({"--script", writeScript(temp), "--data-dir", QString::fromStdString(data),
                             "--documents-dir", temp.filePath("docs")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The lock file stays after the run, so its mere existence doesn't mean that the folder is
    // taken.
    QFile left(lockPath);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_TRUE(left.readLine().trimmed().toLongLong() > 0);  // the process id of the run that ended
    QLockFile qtLock(lockPath);
    qtLock.setStaleLockTime(0);
    EXPECT_TRUE(qtLock.tryLock(0));  // its holder is gone
}

TEST(SingleInstance, ALockLeftByAProcessThatDiedDoesNotBlock) {
    QTemporaryDir temp;
    QProcess gone;
    gone.start("true", {});
    ASSERT_TRUE(gone.waitForStarted(5000));
    // Must be read before the wait for the end: QProcess reports 0 once the process is no longer
    // running.
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(5000));
    {
        QFile lock(temp.filePath(InstanceGuard::LOCK_FILE));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // Three lines in the order of Qt's lock files: process id, program name, host name. The
        // host has to be this one, since a process id says nothing about a process on another
        // machine.
        lock.write(QByteArray::number(pid) + "\nmimbelo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    InstanceGuard guard(temp.path().toStdString());
    EXPECT_TRUE(guard.acquire());
}

TEST(RestoreCommand, RestoresIntoAFreshFolderAndRefusesAForeignFile) {
    QTemporaryDir temp;
    std::string archive;
    Snapshot before;
    std::map<std::string, QByteArray> picturesBefore;
    {
        AppFixture f;
        f.start();
        f.idle();
        fillAllTables(f);
        auto outcome = std::make_shared<backup::Outcome>();
        const auto& folders = *App::services().folders;
        ASSERT_TRUE(App::DB->withConnection(
            [&](sqlite3* db) {
                *outcome = backup::createBackup(db, folders.privateDir(), temp.path().toStdString(), 0);
                return outcome->error;
            },
            {}));
        // Comes before the outcome is read, so that the backup job is done by then.
        f.idle();
        ASSERT_TRUE(outcome->ok()) << outcome->error;
        archive = outcome->path;
        // Taken from the source folder while the fixture still exists; both restore checks below
        // compare with this state.
        before = snapshot(folders.privatePath("app.sqlite"));
        picturesBefore = pictures(folders.privateDir());
    }
    const QString data = temp.filePath("data"), docs = temp.filePath("docs");
    const Ran ok = mimbelo({"--restore", QString::fromStdString(archive), "--data-dir", data, "--documents-dir", docs});
    ASSERT_EQ(ok.status, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains("Die Sicherung wurde eingespielt.")) << ok.out.toStdString();
    EXPECT_TRUE(ok.out.contains(QString::fromStdString("im Ordner „" + backup::folderName(docs.toStdString()) + "“")))
        << ok.out.toStdString();
    EXPECT_EQ(snapshot((data + "/app.sqlite").toStdString()), before);
    EXPECT_EQ(pictures(data.toStdString()), picturesBefore);
    // The restore also puts an archive of the previous state into the documents folder, even when
    // the data folder was new. The count is still 1 after the refused file, so a refusal adds
    // none.
    EXPECT_EQ(QDir(docs).entryList({"Mimbelo-Sicherung-vor-Wiederherstellung-*.sqlar"}).size(), 1);

    const QString foreign = temp.filePath("foreign.sqlar");
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein SQLite");
    }
    const Ran refused = mimbelo({"--restore", foreign, "--data-dir", data, "--documents-dir", docs});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8(backup::REFUSED_FOREIGN))) << refused.err.toStdString();
    // A refused file must leave the restored database as it was.
    EXPECT_EQ(snapshot((data + "/app.sqlite").toStdString()), before);
    EXPECT_EQ(QDir(docs).entryList({"Mimbelo-Sicherung-vor-Wiederherstellung-*.sqlar"}).size(), 1);
}

// What jobs killed midway left (an archive being written with its journal, an
// export's copy, a check folder, a restore's work folder with the picture it
// had placed) is gone once the app has started again, and nothing else is.
TEST(RestoreCommand, AStartClearsWhatKilledJobsLeft) {
    QTemporaryDir temp;
    const QString data = temp.filePath("data"), docs = temp.filePath("docs");
    // mkpath creates the parents too, and so the data folder itself, which the files written below
    // need.
    QDir().mkpath(data + "/.transfer-Ab12Cd/restore/pictures");
    QDir().mkpath(docs + "/.check-Xy34Zw");
    // A failed ASSERT inside the lambda leaves only the lambda; the test itself goes on.
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(text);
    };
    // This list is what marks 1799999999999.jpg as placed by the unfinished restore.
    // 1700000000000.jpg isn't in it and has to survive.
    write(data + "/.transfer-Ab12Cd/installed", "1799999999999.jpg\n");
    write(data + "/1799999999999.jpg", "placed before the switch");
    write(data + "/1700000000000.jpg", "a picture of the parent's");
    for (const char* name : {"Mimbelo-Sicherung-2026-12-24.sqlar.part", "Mimbelo-Sicherung-2026-12-24.sqlar.part-journal",
                             "app.sqlite.part", "app.sqlite.part-journal"})
        write(docs + "/" + name, "left");
    // The same name as one of the leftovers but without .part: a finished archive must not go with
    // them.
    write(docs + "/Mimbelo-Sicherung-2026-12-24.sqlar", "kept");
    const Ran run = mimbelo({"--script", writeScript(temp), "--data-dir", data, "--documents-dir", docs});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Hidden is needed because the work folder's name begins with a dot; without it a leftover
    // folder would go unnoticed. The filter leaves out the files that the run itself creates here.
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(
                  QRegularExpression("transfer|1799999999999")),
              QStringList());
    EXPECT_TRUE(QFile::exists(data + "/1700000000000.jpg"));
    EXPECT_EQ(QDir(docs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Mimbelo-Sicherung-2026-12-24.sqlar"});
}
