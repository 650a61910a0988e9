#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "store/Backup.h"
#include "store/Database.h"
#include "store/Snapshot.h"
#include "platform/MainQueue.h"
#include "platform/services/Log.h"
#include "store/Pump.h"

namespace {

class DatabaseBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.connect();
        storage_test::pump(queue);
        ASSERT_TRUE(db.isReady());
    }
    void insert(const std::string& name) {
        auto s = std::make_shared<SqlStatement>("INSERT INTO baby (name) VALUES (?)");
        s->setParameter(0, name);
        ASSERT_TRUE(db.executeStatement(s, nullptr));
    }
    std::vector<std::string> names(const std::string& path) {
        std::vector<std::string> out;
        const auto rows = backup_test::snapshot(path)["baby"];
        for (const auto& row : rows) out.push_back(row[1]);
        return out;
    }

    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log{dir.filePath("log.txt").toStdString()};
    Database db{queue, log, dir.path().toStdString()};
};

}  // namespace

TEST_F(DatabaseBackupTest, TheCopyHoldsExactlyWhatWasStartedBeforeIt) {
    insert("Anna");
    const std::string copy = dir.filePath("copy.sqlite").toStdString();
    std::string error = "not called";
    ASSERT_TRUE(db.backupTo(copy, [&](const std::string& e) { error = e; }));
    insert("Ben");
    storage_test::pump(queue);
    EXPECT_EQ(error, "");
    EXPECT_EQ(names(copy), std::vector<std::string>{"3:Anna"});
    EXPECT_EQ(backup::integrityCheck(copy), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copy + ".part")));
}

TEST_F(DatabaseBackupTest, AFailedCopyIsReportedAndLeavesTheEarlierOne) {
    insert("Anna");
    const std::string copy = dir.filePath("copy.sqlite").toStdString();
    ASSERT_TRUE(db.backupTo(copy, nullptr));
    storage_test::pump(queue);
    const auto earlier = backup_test::snapshot(copy);
    // A folder where the temporary file should go makes the copy fail.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(copy + ".part/x")));
    insert("Ben");
    std::string error;
    ASSERT_TRUE(db.backupTo(copy, [&](const std::string& e) { error = e; }));
    storage_test::pump(queue);
    EXPECT_NE(error, "");
    EXPECT_EQ(backup_test::snapshot(copy), earlier);
}

TEST(DatabaseBackup, NothingRunsBeforeTheDatabaseIsReady) {
    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log(dir.filePath("log.txt").toStdString());
    Database db(queue, log, dir.path().toStdString());
    bool called = false;
    EXPECT_FALSE(db.backupTo(dir.filePath("copy.sqlite").toStdString(), [&](const std::string&) { called = true; }));
    db.connect();
    storage_test::pump(queue);
    EXPECT_FALSE(called);
    EXPECT_FALSE(QFile::exists(dir.filePath("copy.sqlite")));
}
