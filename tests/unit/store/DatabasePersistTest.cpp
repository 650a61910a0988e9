/*
 * Replaces the persist step of a real Database with a recorder, so that the test decides when the
 * step answers and with which errno value. `hand` submits one kind of work and pumps the queue;
 * the step's answer function then waits in `asked`, while the result of the work lands in
 * `outcome`. The tests look at both before and after calling the stored function. Cases in a loop
 * share one database, so `asked` and `outcome` are cleared before each of them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/services/Log.h"
#include "store/Database.h"
#include "store/Pump.h"
#include "store/WriteProblem.h"

using storage_test::pump;

// The persist step behind every change: a change completes only once the step
// has answered, a failed step fails the change as a disk would, and what
// changes nothing never waits for it.
namespace {

class DatabasePersistTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<Database>(queue, log, dir.path().toStdString());
        db->connect();
        pump(queue);
        ASSERT_TRUE(db->isReady());
        // Installed only once the database is ready, so nothing the start itself writes shows up
        // in `asked`.
        db->setPersist([this](std::function<void(int)> done) { asked.push_back(std::move(done)); });
    }

    // Hands over one kind of change; `outcome` is set by its completion ("done") or failure (the code).
    void hand(const std::string& kind) {
        // Generic parameters let the same lambda serve a single statement, which passes itself,
        // and a transaction, which passes its list of statements.
        const auto completed = [this](auto&&...) { outcome = "done"; };
        const auto failedWith = [this](const DbError& e) { outcome = std::to_string(e.code), error = e; };
        if (kind == "insert") {
            auto s = std::make_shared<SqlStatement>("INSERT INTO baby (name) VALUES (?)");
            s->setParameter(0, std::string("Mia"));
            ASSERT_TRUE(db->executeStatement(s, completed, failedWith));
        } else if (kind == "update none") {
            // No row has the id -1, so the update succeeds without changing anything.
            ASSERT_TRUE(db->query("UPDATE baby SET name = 'Tom' WHERE id = -1", completed, failedWith));
        } else if (kind == "select") {
            ASSERT_TRUE(db->query("SELECT COUNT(*) FROM baby", completed, failedWith));
        } else if (kind == "transaction") {
            ASSERT_TRUE(db->executeTransaction({std::make_shared<SqlStatement>("INSERT INTO baby (name) VALUES ('A')"),
                                                std::make_shared<SqlStatement>("SELECT 1")},
                                               completed, failedWith));
        } else if (kind == "job") {
            // The job writes through the raw connection, past SqlStatement. Its empty return value
            // is what the completion reads as success.
            ASSERT_TRUE(db->withConnection(
                [](sqlite3* c) {
                    sqlite3_exec(c, "INSERT INTO baby (name) VALUES ('B')", nullptr, nullptr, nullptr);
                    return std::string();
                },
                [this](const std::string& e) { outcome = e.empty() ? "done" : "error: " + e; }));
        }
        pump(queue);
    }

    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log;
    // Declared after the folder, queue and log, and therefore destroyed before them.
    std::unique_ptr<Database> db;
    std::vector<std::function<void(int)>> asked;
    std::optional<std::string> outcome;
    // Written by `failedWith` alone; a job reports its failure as text in `outcome` instead.
    DbError error;
};

TEST_F(DatabasePersistTest, AChangeCompletesOnlyOnceItIsPersisted) {
    struct Case {
        const char* kind;
        bool persists;
    };
    for (const Case c : {Case{"insert", true}, Case{"transaction", true}, Case{"job", true},
                         Case{"update none", false}, Case{"select", false}}) {
        SCOPED_TRACE(c.kind);
        asked.clear();
        outcome.reset();
        hand(c.kind);
        if (!c.persists) {
            EXPECT_TRUE(asked.empty());
            EXPECT_EQ(outcome, "done");
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_FALSE(outcome) << "completed before the data was persisted";
        // There is no pump after the answer: the completion has to run within this very call.
        asked[0](0);
        EXPECT_EQ(outcome, "done");
    }
}

TEST_F(DatabasePersistTest, AFailedPersistFailsTheChangeAsTheDiskWould) {
    struct Case {
        const char* kind;
        int error;
        write_problem::Kind told;
    };
    const Case cases[] = {
        {"insert", ENOSPC, write_problem::Kind::DiskFull},
        {"transaction", ENOSPC, write_problem::Kind::DiskFull},
        {"insert", EACCES, write_problem::Kind::NotWritable},
        {"transaction", EIO, write_problem::Kind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.error));
        asked.clear();
        outcome.reset();
        hand(c.kind);
        ASSERT_EQ(asked.size(), 1u);
        asked[0](c.error);
        ASSERT_TRUE(outcome);
        EXPECT_NE(*outcome, "done");
        // The step answers with an errno value, but `code` must be one fromSqlite understands:
        // ENOSPC has to arrive as a code that is classed as DiskFull.
        EXPECT_EQ(write_problem::fromSqlite(error.code), c.told);
    }
    // `error` still holds the last case here, the transaction that failed with EIO.
    EXPECT_TRUE(log.contains("DB Error: " + error.message));
    // A connection job hears of it as an error text.
    asked.clear();
    hand("job");
    ASSERT_EQ(asked.size(), 1u);
    asked[0](ENOSPC);
    ASSERT_TRUE(outcome);
    // rfind from position 0 can match only at the very start, so this tests for the prefix.
    EXPECT_EQ(outcome->rfind("error: ", 0), 0u);
}

TEST_F(DatabasePersistTest, AnAnswerAfterTheDatabaseIsGoneIsDropped) {
    hand("insert");
    ASSERT_EQ(asked.size(), 1u);
    // The recorded function outlives the database it came from, and calling it must neither touch
    // the destroyed object nor complete the insert.
    db.reset();
    asked[0](0);
    EXPECT_FALSE(outcome);
}

}  // namespace
