/*
 * Runs Database against real SQLite files in temporary folders, from the first start through
 * errors, damaged and locked files to transactions. Work is asynchronous: a test hands over
 * statements, pumps the queue until it settles and then checks what the callbacks left behind, a
 * cycle that `start` and `run` wrap. The state on disk is read by rawQuery over a connection of
 * its own, and rawExec prepares a file before the class opens it. Log lines pile up over a whole
 * test, so checks on them compare with an earlier count or look at the last line.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/Database.h"
#include "store/Pump.h"
#include "platform/MainQueue.h"
#include "platform/services/Log.h"

using storage_test::pump;

namespace {

// The four table statements as the app must issue them, in order.
const std::vector<std::pair<std::string, std::string>> TABLES = {
    {"baby",
     "CREATE TABLE IF NOT EXISTS baby (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, birthday TEXT, weight TEXT, "
     "size TEXT, picture TEXT);"},
    {"milestones",
     "CREATE TABLE IF NOT EXISTS milestones (id INTEGER PRIMARY KEY AUTOINCREMENT, baby INTEGER, category TEXT, "
     "type TEXT, date TEXT, description TEXT, picture TEXT);"},
    {"planner",
     "CREATE TABLE IF NOT EXISTS planner (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, amount "
     "TEXT, date TEXT, duration TEXT, description TEXT, picture TEXT);"},
    {"diary",
     "CREATE TABLE IF NOT EXISTS diary (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, temperature "
     "TEXT, date TEXT, strength TEXT, duration TEXT, pain TEXT, location TEXT, symptoms TEXT, cause TEXT, medicine "
     "TEXT, description TEXT, picture TEXT);"},
};

// SQLite keeps a table's statement without "IF NOT EXISTS" and without the semicolon.
std::string storedForm(std::string statement) {
    // "CREATE TABLE IF NOT EXISTS baby (...);" becomes "CREATE TABLE baby (...)". The statement
    // must contain the clause, since erase throws when find comes back empty-handed, and it must
    // end in the semicolon that pop_back removes.
    const std::string clause = "IF NOT EXISTS ";
    statement.erase(statement.find(clause), clause.size());
    statement.pop_back();
    return statement;
}

// Reads a file with SQLite directly, independent of the class under test.
std::vector<std::vector<std::string>> rawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::vector<std::string>> rows;
    // Without SQLITE_OPEN_CREATE a missing file is an error here; otherwise the check itself would
    // create an empty database and report on that.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
        // A failed open usually still yields a handle. It carries the error message and has to be
        // closed like any other.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                // SQLite returns a null pointer for NULL, so NULL and the empty string look the
                // same in the result.
                row.emplace_back(text ? text : "");
            }
            rows.push_back(row);
        }
    }
    // The statement has to go before the connection, because sqlite3_close refuses while a
    // statement is still open. After a failed prepare `stmt` is null, which finalize accepts.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Creates the file if it is not there yet and runs all statements in `sql`, which may be several
// separated by semicolons.
void rawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be released with its own function; null is
    // allowed and is the normal case.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Matches the prefix at the start of a line only. It looks at every line logged so far, so an
// expected error early in a test would make a later call return true as well.
bool hasDbError(const platform::StreamLog& log) {
    for (const auto& line : log.lines())
        if (line.rfind("DB Error: ", 0) == 0) return true;
    return false;
}

class DatabaseTest : public ::testing::Test {
protected:
    std::string dir() const { return _dir.path().toStdString(); }
    std::string file() const { return dir() + "/app.sqlite"; }

    // A fresh instance on the folder, connected and pumped until it settles.
    Database& start(const std::string& folder = {}) {
        // The previous instance has to be gone before a new one opens the same file, and the
        // counter begins at zero so that it covers this start alone.
        db.reset();
        readyEvents = 0;
        db = std::make_unique<Database>(queue, log, folder.empty() ? dir() : folder);
        // Registered before connect, so that the event cannot be missed.
        db->addEventListener(Database::EVENT_READY, [this](platform::Event&) { ++readyEvents; });
        db->connect();
        pump(queue);
        return *db;
    }

    // Runs a statement and returns it once completed, or nothing if its callback never came.
    std::optional<SqlStatement> run(StatementPtr statement) {
        // The callback writes into this local variable, so the queue must be pumped before
        // returning. Assigning copies the statement, and its rows remain usable afterwards. A
        // failed statement leaves the result empty, as no failure callback is passed.
        std::optional<SqlStatement> result;
        EXPECT_TRUE(db->executeStatement(statement, [&](const SqlStatement& s) { result = s; }));
        pump(queue);
        return result;
    }
    std::optional<SqlStatement> run(const std::string& sql) {
        std::optional<SqlStatement> result;
        EXPECT_TRUE(db->query(sql, [&](const SqlStatement& s) { result = s; }));
        pump(queue);
        return result;
    }

    std::int64_t insertBaby(const std::string& name) {
        auto statement = std::make_shared<SqlStatement>("INSERT INTO baby (name) VALUES (?)");
        statement->setParameter(0, name);
        const auto done = run(statement);
        // -1 stands for a failed insert; real ids of this table begin at 1.
        return done ? done->lastInsertRowId() : -1;
    }

    QTemporaryDir _dir;
    platform::MainQueue queue;
    platform::StreamLog log;
    // Declared after the folder, queue and log, so it is destroyed while they still exist.
    std::unique_ptr<Database> db;
    int readyEvents = 0;
};

// sqlite_sequence is SQLite's own table for AUTOINCREMENT and is left out. The rowid of
// sqlite_master gives the order in which the tables were created.
const char* const SCHEMA_SQL =
    "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid";

TEST_F(DatabaseTest, FirstStartCreatesTheFourTablesInOrderAndAnnouncesReady) {
    ASSERT_FALSE(QFile::exists(QString::fromStdString(file())));
    db = std::make_unique<Database>(queue, log, dir());
    db->addEventListener(Database::EVENT_READY, [this](platform::Event&) {
        ++readyEvents;
        // The state must already have changed when the event arrives, so a listener may hand over
        // work straight away.
        EXPECT_TRUE(db->isReady());
    });
    db->connect();
    // connect logs the path before it returns, while the ready state arrives only with the pump
    // below.
    EXPECT_TRUE(log.contains(QDir(_dir.path()).absoluteFilePath("app.sqlite").toStdString()));
    EXPECT_FALSE(db->isReady());
    pump(queue);

    EXPECT_EQ(readyEvents, 1);
    EXPECT_TRUE(db->isReady());
    EXPECT_FALSE(hasDbError(log));
    const auto schema = rawQuery(file(), SCHEMA_SQL);
    ASSERT_EQ(schema.size(), TABLES.size() + 1);
    for (std::size_t i = 0; i < TABLES.size(); ++i) {
        EXPECT_EQ(schema[i][0], TABLES[i].first);
        EXPECT_EQ(schema[i][1], storedForm(TABLES[i].second));
    }
    EXPECT_EQ(schema.back()[0], "doses");  // the added table comes after the four
    // A plain rollback-journal file: it alone is the whole database.
    EXPECT_EQ(rawQuery(file(), "PRAGMA journal_mode")[0][0], "delete");
    // The connection syncs the folder after a commit removed the journal (EXTRA = 3).
    std::optional<SqlStatement> sync = run("PRAGMA synchronous");
    // The setting belongs to a connection, not to the file, so it has to be asked through the
    // class; rawQuery would report the value of its own connection.
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->rows()[0].at("synchronous"), "3");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file() + "-wal")));
}

TEST_F(DatabaseTest, SecondStartKeepsSchemaAndRows) {
    start();
    const std::int64_t id = insertBaby("Mia");
    ASSERT_GT(id, 0);
    // Closed first, so the comparison is between what the first start left in the file and what
    // the second one makes of it.
    db.reset();
    const auto schemaBefore = rawQuery(file(), "SELECT type, name, sql FROM sqlite_master ORDER BY rowid");

    start();
    EXPECT_TRUE(db->isReady());
    EXPECT_EQ(readyEvents, 1);
    EXPECT_FALSE(hasDbError(log));
    // The list includes SQLite's own tables, so any table, index or changed statement added by the
    // second start would show.
    EXPECT_EQ(rawQuery(file(), "SELECT type, name, sql FROM sqlite_master ORDER BY rowid"), schemaBefore);
    const auto rows = run("SELECT id, name FROM baby");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows().size(), 1u);
    EXPECT_EQ(rows->rows()[0].at("id"), std::to_string(id));
    EXPECT_EQ(rows->rows()[0].at("name"), "Mia");
}

TEST_F(DatabaseTest, StatementsBeforeReadyWaitAndRunInTheOrderHandedOver) {
    db = std::make_unique<Database>(queue, log, dir());
    std::vector<std::string> order;
    // Builds a new statement for each use, since a statement object carries its own parameters and
    // results.
    const auto insert = [&] {
        auto statement = std::make_shared<SqlStatement>("INSERT INTO baby (name) VALUES (?)");
        statement->setParameter(0, std::string("früh"));
        return statement;
    };
    // Before connect, and while opening: both wait.
    EXPECT_TRUE(db->executeStatement(insert(), [&](const SqlStatement& s) {
        order.push_back("insert " + std::to_string(s.lastInsertRowId()));
    }));
    db->connect();
    EXPECT_TRUE(db->query("SELECT count(*) AS n FROM baby",
                          [&](const SqlStatement& s) { order.push_back("count " + s.rows()[0].at("n")); }));
    EXPECT_TRUE(db->executeTransaction({insert()}, [&](const std::vector<StatementPtr>&) { order.push_back("tx"); }));
    // Accepting a statement only queues it: all three calls returned true, yet no callback may
    // have run so far.
    EXPECT_TRUE(order.empty());
    pump(queue);
    ASSERT_TRUE(db->isReady());
    // The count proves the order as well as the list does: 1 means it ran after the first insert
    // and before the one in the transaction. Run earlier it would give 0, later 2.
    EXPECT_EQ(order, (std::vector<std::string>{"insert 1", "count 1", "tx"}));
    EXPECT_FALSE(hasDbError(log));
}

TEST_F(DatabaseTest, SelectWithoutMatchesStillCallsBack) {
    start();
    const auto result = run("SELECT * FROM diary WHERE category = 'fever'");
    // Tells two outcomes apart: an empty optional would mean the callback never came, an empty row
    // list means it came without rows.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->rows().empty());
}

TEST_F(DatabaseTest, RowsCarryColumnNamesAndTextValues) {
    start();
    auto insert = std::make_shared<SqlStatement>("INSERT INTO milestones (baby, category, type) VALUES (?, ?, ?)");
    insert->setParameter(0, std::int64_t{7});
    insert->setParameter(1, std::string("motor"));  // "type" stays unset: NULL
    ASSERT_TRUE(run(insert));

    const auto result = run("SELECT id, baby, typeof(baby) AS kind, category, type FROM milestones");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->rows().size(), 1u);
    // The stored value is an integer, as typeof shows, but a record holds text, so 7 reads back as
    // "7". The unset parameter reads back as an empty string.
    const Record expected = {{"id", "1"}, {"baby", "7"}, {"kind", "integer"}, {"category", "motor"}, {"type", ""}};
    EXPECT_EQ(result->rows()[0], expected);
    // A SELECT reports 0, although the connection's last insert just before it created row 1.
    EXPECT_EQ(result->lastInsertRowId(), 0);
}

TEST_F(DatabaseTest, ARowIsLookedUpByColumnNameWhateverTheOrderTheColumnsCameIn) {
    start();
    // The columns come in no alphabetical order and one name occurs twice, so neither position nor
    // a plain count of columns leads to the right entry.
    const auto result = run("SELECT 'z' AS zeta, 'first' AS twice, 'a' AS alpha, 'last' AS twice, NULL AS m");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->rows().size(), 1u);
    const Record& row = result->rows()[0];
    EXPECT_EQ(row.size(), 4u);  // a name given twice is one column, as it was in a map
    // The later column wins: 'last' replaces 'first'.
    EXPECT_EQ(row.at("twice"), "last");
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"alpha", "a"}, {"m", ""}, {"zeta", "z"}}) {
        ASSERT_NE(row.find(name), row.end()) << name;
        EXPECT_EQ(row.find(name)->second, value) << name;
    }
    // An unknown name must not create an entry: find gives end, count gives 0 and at throws.
    EXPECT_EQ(row.find("beta"), row.end());
    EXPECT_EQ(row.count("beta"), 0u);
    EXPECT_THROW(row.at("beta"), std::out_of_range);
    // Iteration yields alpha, m, twice, zeta, whatever the order in the SELECT.
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
}

TEST_F(DatabaseTest, StatementsCompleteOneAfterAnotherInStartOrder) {
    start();
    std::vector<std::string> order;
    std::vector<std::int64_t> ids;
    std::size_t rowsSeen = 0;
    for (const char* name : {"Anna", "Ben", "Carla"}) {
        auto statement = std::make_shared<SqlStatement>("INSERT INTO baby (name) VALUES (?)");
        statement->setParameter(0, std::string(name));
        // `name` is captured by value because the loop has moved on by the time the callback runs.
        // The containers are captured by reference and outlive the pump.
        ASSERT_TRUE(db->executeStatement(statement, [&, name](const SqlStatement& s) {
            order.push_back(name);
            ids.push_back(s.lastInsertRowId());
        }));
    }
    ASSERT_TRUE(db->query("SELECT name FROM baby ORDER BY id", [&](const SqlStatement& s) {
        order.push_back("select");
        rowsSeen = s.rows().size();
    }));
    EXPECT_TRUE(order.empty());  // nothing is delivered before the queue is pumped
    pump(queue);

    EXPECT_EQ(order, (std::vector<std::string>{"Anna", "Ben", "Carla", "select"}));
    // The table is new, so the three inserts receive 1, 2 and 3 if they ran in the order they were
    // handed over.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(rowsSeen, 3u);
}

TEST_F(DatabaseTest, IdOfDeletedHighestRowIsNotGivenOutAgain) {
    start();
    insertBaby("a");
    insertBaby("b");
    const std::int64_t highest = insertBaby("c");
    ASSERT_TRUE(run("DELETE FROM baby WHERE id = " + std::to_string(highest)));
    // The inserts get 1, 2 and 3, and row 3 is deleted. AUTOINCREMENT remembers the highest id
    // ever used, so the next row gets 4; without it SQLite would take the highest remaining id
    // plus one and give out 3 again.
    EXPECT_GT(insertBaby("d"), highest);
}

struct ErrorCase {
    const char* label;
    const char* sql;
    // Bound by position from 0, one for each entry.
    std::vector<std::string> parameters;
    const char* logLine;
};

TEST_F(DatabaseTest, ErrorsAreLoggedAndTheirCallbackNeverComes) {
    start();
    // The constraint case inserts the id 1 again, so this row must hold exactly that id.
    ASSERT_EQ(insertBaby("Mia"), 1);
    // The cases fail at different stages: syntax and table name when the statement is prepared,
    // the surplus value "y" when it is bound, the duplicate id only when it runs. A text with two
    // statements is refused as a whole, so its first half must not take effect either.
    const std::vector<ErrorCase> cases = {
        {"syntax", "SELEC * FROM baby", {}, "DB Error: near \"SELEC\": syntax error"},
        {"unknown table", "SELECT * FROM children", {}, "DB Error: no such table: children"},
        {"constraint while stepping", "INSERT INTO baby (id, name) VALUES (1, ?)", {"Tom"},
         "DB Error: UNIQUE constraint failed: baby.id"},
        {"parameter beyond the last ?", "UPDATE baby SET name = ?", {"x", "y"}, "DB Error: column index out of range"},
        {"second statement", "SELECT 1; SELECT 2", {}, "DB Error: only one statement per call is allowed"},
        {"smuggled statement", "UPDATE baby SET name = 'weg'; DROP TABLE baby", {},
         "DB Error: only one statement per call is allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto statement = std::make_shared<SqlStatement>(c.sql);
        for (std::size_t i = 0; i < c.parameters.size(); ++i) statement->setParameter(int(i), c.parameters[i]);
        const std::size_t linesBefore = log.lines().size();
        int callbacks = 0;
        std::optional<DbError> failure;
        ASSERT_TRUE(db->executeStatement(statement, [&](const SqlStatement&) { ++callbacks; },
                                         [&](const DbError& e) { failure = e; }));
        pump(queue);
        EXPECT_EQ(callbacks, 0);
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->code, SQLITE_OK);
        // The callback gets the bare message; the log line is the same text behind the prefix.
        EXPECT_EQ("DB Error: " + failure->message, c.logLine);
        // Exactly one new line: a failure is logged once, even when a callback receives it too.
        ASSERT_EQ(log.lines().size(), linesBefore + 1);
        EXPECT_EQ(log.lines().back(), c.logLine);
    }
    // Nothing of the failed statements ran, and the database carries on.
    EXPECT_TRUE(db->isReady());
    const auto rows = run("SELECT id, name FROM baby");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows().size(), 1u);
    // Had the first half of the two-statement UPDATE run, the name would be 'weg' now; had the
    // second half run, the table would be missing.
    EXPECT_EQ(rows->rows()[0].at("name"), "Mia");
}

struct FailedOpenCase {
    const char* label;
    // Prepares the private folder (given as path) and returns the folder to open.
    std::function<std::string(const std::string&)> prepare;
    const char* logLine;
    const char* told;                   // the start of what the parent is told
    // Left empty where no database file can exist, which skips the final look into the file.
    std::vector<std::string> tablesLeft;  // what the file holds afterwards, if it is a database
};

TEST_F(DatabaseTest, FailedOpenOrCreationFailsEveryWaitingAndLaterStatement) {
    const std::vector<FailedOpenCase> cases = {
        {"private folder is a file",
         [](const std::string& dir) {
             // A plain file sits where the folder should be, so no app.sqlite can be opened
             // beneath it.
             const std::string path = dir + "/not-a-folder";
             QFile f(QString::fromStdString(path));
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("x");
             return path;
         },
         "DB Error: unable to open database file", "Die App kann in ihrem Datenordner nicht schreiben:\n", {}},
        {"third table cannot be created",
         [](const std::string& dir) {
             // Tables and indexes share one set of names in SQLite, and IF NOT EXISTS does not
             // excuse a clash with an index. Creation therefore stops at planner, the third table,
             // after baby and milestones have been made.
             rawExec(dir + "/app.sqlite", "CREATE TABLE other (x TEXT); CREATE INDEX planner ON other (x);");
             return dir;
         },
         "DB Error: there is already an index named planner", "Die gespeicherten Daten der App konnten nicht",
         {"other", "baby", "milestones"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder;
        const std::string opened = c.prepare(folder.path().toStdString());
        const std::size_t linesBefore = log.lines().size();
        db = std::make_unique<Database>(queue, log, opened);
        int problems = 0;
        db->addEventListener(Database::EVENT_PROBLEM, [&](platform::Event&) { ++problems; });
        std::vector<int> failures;
        int callbacks = 0;
        db->connect();
        // Still accepted, because the outcome of opening is not known yet; the failure reaches the
        // statement during the pump.
        EXPECT_TRUE(db->query("SELECT 1", [&](const SqlStatement&) { ++callbacks; },
                              [&](const DbError& e) { failures.push_back(e.code); }));
        pump(queue);

        EXPECT_FALSE(db->isReady());
        ASSERT_EQ(log.lines().size(), linesBefore + 2);  // the path, then the error
        EXPECT_EQ(log.lines().back(), c.logLine);
        EXPECT_EQ(problems, 1);
        // rfind from position 0 tests for the beginning, since the text continues after what the
        // case lists.
        EXPECT_EQ(db->problem().rfind(c.told, 0), 0u) << db->problem();
        EXPECT_EQ(failures.size(), 1u);  // the waiting statement was told

        // From here on the handover itself returns false, and the failure callback is called as
        // well.
        EXPECT_FALSE(db->query("SELECT 1", [&](const SqlStatement&) { ++callbacks; },
                               [&](const DbError& e) { failures.push_back(e.code); }));
        // Without a failure callback the return value is the only sign of the refusal, so the list
        // of failures grows from 1 to 2 and not to 3.
        EXPECT_FALSE(db->executeStatement(std::make_shared<SqlStatement>("SELECT 1"),
                                          [&](const SqlStatement&) { ++callbacks; }));
        pump(queue);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(failures.size(), 2u);
        // Refused statements add no log lines; the failed opening was logged once and that is
        // enough.
        EXPECT_EQ(log.lines().size(), linesBefore + 2);

        if (!c.tablesLeft.empty()) {
            db.reset();
            std::vector<std::vector<std::string>> expected;
            // rawQuery returns rows of columns, so each name becomes a row with a single column.
            for (const auto& name : c.tablesLeft) expected.push_back({name});
            EXPECT_EQ(rawQuery(opened + "/app.sqlite",
                               "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
                               "ORDER BY rowid"),
                      expected);
        }
    }
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, which cannot equal the damaged bytes it is compared
    // with below.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database file whose bytes the test spoils.
struct DamageCase {
    const char* label;
    // Works on a copy and returns the damaged bytes, so that every case begins with the same good
    // file.
    std::function<QByteArray(const QByteArray& good)> spoil;
};

TEST_F(DatabaseTest, DamagedFileIsMovedAsideUntouchedAndAFreshDatabaseBegins) {
    // A database of some size, so that a cut or a spoiled page lands inside data.
    start();
    // 300 names of more than 200 bytes make over 60000 bytes of text. The check below demands more
    // than 16 * 4096 = 65536 bytes in the file, so the range overwritten later, 8192 to 24575,
    // lies well inside it.
    for (int i = 0; i < 300; ++i) insertBaby("Kind " + std::to_string(i) + std::string(200, 'x'));
    db.reset();
    const QByteArray good = readAll(QString::fromStdString(file()));
    ASSERT_GT(good.size(), 16 * 4096);

    // The spoiled header keeps the file size: the text is 15 characters long and the rest is taken
    // from byte 15 on.
    const std::vector<DamageCase> cases = {
        {"garbage", [](const QByteArray& g) { return QByteArray(int(g.size()), 'm'); }},
        {"header spoiled", [](const QByteArray& g) { return QByteArray("kein SQLite ...").append(g.mid(15)); }},
        {"truncated", [](const QByteArray& g) { return g.left(g.size() / 3); }},
        {"pages overwritten",
         [](const QByteArray& g) {
             QByteArray b = g;
             // The first 8192 bytes stay as they were, including the file header, so the file
             // still looks like SQLite and the damage shows only further in.
             for (int i = 4096 * 2; i < 4096 * 6; ++i) b[i] = char(i * 7);
             return b;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder;
        const QString path = folder.path() + "/app.sqlite";
        const QByteArray damaged = c.spoil(good);
        {
            // The block closes the file, and so writes it out completely, before the database
            // opens it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        const std::size_t linesBefore = log.lines().size();
        db = std::make_unique<Database>(queue, log, folder.path().toStdString());
        int problems = 0;
        db->addEventListener(Database::EVENT_PROBLEM, [&](platform::Event&) { ++problems; });
        db->connect();
        pump(queue);

        ASSERT_TRUE(db->isReady());
        // Unlike a failed opening, this problem is announced although the database becomes ready:
        // the app can go on, but the user has to learn that the old data lies elsewhere.
        EXPECT_EQ(problems, 1);
        // The damaged bytes lie unchanged beside the new file, under a dated name.
        const QString copy = QString::fromStdString(db->damagedCopy());
        EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("app.damaged-")) << copy.toStdString();
        EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(path).absolutePath());
        // Compared byte for byte, so any attempt to repair the file before moving it would be
        // noticed.
        EXPECT_EQ(readAll(copy), damaged);
        // The message has to name the path, as it is how the user finds the old data.
        EXPECT_NE(db->problem().find(copy.toStdString()), std::string::npos);
        EXPECT_TRUE(log.contains("damaged database moved to " + copy.toStdString()));
        EXPECT_GT(log.lines().size(), linesBefore);
        // The fresh database works.
        const auto rows = run("SELECT count(*) AS n FROM baby");
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->rows()[0].at("n"), "0");

        // The next start finds the fresh file sound: nothing more is moved or told.
        db.reset();
        start(folder.path().toStdString());
        EXPECT_TRUE(db->isReady());
        EXPECT_TRUE(db->damagedCopy().empty());
        // The one file is the copy from the first start; a second one would mean that the fresh
        // database had been taken for damaged.
        EXPECT_EQ(QDir(folder.path()).entryList({"app.damaged-*"}, QDir::Files).size(), 1);
    }
}

TEST_F(DatabaseTest, ALockedDatabaseIsNeverTakenForDamaged) {
    start();
    insertBaby("Mia");
    db.reset();
    // Another connection holds an exclusive lock while the app starts.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // With an exclusive transaction open, no other connection can read the file. The start
    // therefore fails without having seen the content, which says nothing about damage; moving the
    // file now would set good data aside.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    start();
    EXPECT_FALSE(db->isReady());
    EXPECT_TRUE(db->damagedCopy().empty());
    EXPECT_EQ(QDir(_dir.path()).entryList({"app.damaged-*"}, QDir::Files).size(), 0);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // The commit alone would not free the file: in exclusive locking mode a connection keeps its
    // lock until it is closed, and rawQuery below needs to read.
    sqlite3_close(other);
    db.reset();
    EXPECT_EQ(rawQuery(file(), "SELECT name FROM baby")[0][0], "Mia");
}

TEST_F(DatabaseTest, ParametersAreStoredAndReadBackUnchanged) {
    start();
    // Each value would change or break a statement if it were pasted into the SQL text, or might
    // be cut or recoded on the way. The embedded zero needs its length given, 3 + 1 + 4 = 8, or
    // the string would end at "vor".
    const std::vector<std::pair<const char*, std::string>> values = {
        {"empty", ""},
        {"quotes", "O'Brien sagt \"Hallo\" ''"},
        {"semicolons and comment", "a; DROP TABLE baby; --"},
        {"statement text", "SELECT * FROM diary WHERE 1=1 OR name = ?"},
        {"question marks", "? ?1 :name @x $y"},
        {"umlauts", "Ärger über Fieber, Größe 52 cm, Maß"},
        {"emoji", "\xF0\x9F\x91\xB6\xF0\x9F\x8D\xBC ok"},
        {"line breaks and tabs", "Zeile 1\nZeile 2\r\n\tEnde"},
        {"embedded zero", std::string("vor\0nach", 8)},
        {"100 kB", std::string(100 * 1024, 'x') + "Ende"},
    };
    for (const auto& [label, value] : values) {
        SCOPED_TRACE(label);
        auto insert = std::make_shared<SqlStatement>("INSERT INTO baby (name, birthday) VALUES (?, ?)");
        insert->setParameter(1, std::string("1.2.2024 Morgen"));  // set out of order: bound by position
        insert->setParameter(0, value);
        const auto inserted = run(insert);
        ASSERT_TRUE(inserted);

        auto select = std::make_shared<SqlStatement>("SELECT name, birthday FROM baby WHERE id = ?");
        // Rows of earlier cases stay in the table, so the one just inserted is fetched by its id.
        select->setParameter(0, inserted->lastInsertRowId());
        const auto read = run(select);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->rows().size(), 1u);
        EXPECT_EQ(read->rows()[0].at("name"), value);
        EXPECT_EQ(read->rows()[0].at("birthday"), "1.2.2024 Morgen");
    }
    EXPECT_FALSE(hasDbError(log));
    const auto count = run("SELECT count(*) AS n FROM baby");
    ASSERT_TRUE(count);
    // One row for each value: none was lost, and the texts that look like SQL were stored and not
    // run.
    EXPECT_EQ(count->rows()[0].at("n"), std::to_string(values.size()));
}

TEST_F(DatabaseTest, CompletionsOfADestroyedDatabaseAreDropped) {
    start();
    int callbacks = 0;
    ASSERT_TRUE(db->query("SELECT 1", [&](const SqlStatement&) { ++callbacks; }));
    db.reset();  // finishes the running statement; its completion waits in the queue
    // Shows that the completion really is waiting, so that the zero below means it was dropped and
    // not that there was nothing to deliver.
    EXPECT_TRUE(queue.busy());
    pump(queue);
    EXPECT_EQ(callbacks, 0);
}

}  // namespace

// The same id in two tables: the second insert still reports its new row.
TEST(DatabaseInsertId, ReportedAlsoWhenItEqualsTheLastInsertIntoAnotherTable) {
    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log;
    Database db(queue, log, dir.path().toStdString());
    db.connect();
    // No fixture here, so the queue is served by hand until the opening has finished.
    while (!db.isReady()) {
        queue.waitForWork(50);
        queue.drain();
    }
    std::vector<std::int64_t> ids;
    auto insert = [&](const char* sql) {
        db.executeStatement(std::make_shared<SqlStatement>(sql), [&](const SqlStatement& s) { ids.push_back(s.lastInsertRowId()); });
    };
    // Both tables are new, so both inserts create row 1. SQLite's last insert id for the
    // connection is therefore 1 before and after the second insert, and comparing the two values
    // would not reveal a new row.
    insert("INSERT INTO diary (category) VALUES ('fever')");
    insert("INSERT INTO baby (name) VALUES ('Mia')");
    insert("UPDATE baby SET name = 'Lea' WHERE id = 1");
    // Waits for all three completions, which write into `ids`, before it is read.
    while (ids.size() < 3) {
        queue.waitForWork(50);
        queue.drain();
    }
    // The update reports 0 because it created no row, although the connection's last insert id is
    // still 1.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 1, 0}));
}

TEST_F(DatabaseTest, TransactionTakesEffectWholeOrNotAtAll) {
    start();
    const std::int64_t mia = insertBaby("Mia");
    ASSERT_TRUE(run("INSERT INTO milestones (baby, type) VALUES (" + std::to_string(mia) + ", 'Lächeln')"));

    // The second statement fails: the first one is rolled back with it.
    auto removeMilestones = std::make_shared<SqlStatement>("DELETE FROM milestones WHERE baby = ?");
    removeMilestones->setParameter(0, mia);
    // There is no table named babies, so this statement fails while the one before it is valid.
    auto broken = std::make_shared<SqlStatement>("DELETE FROM babies WHERE id = ?");
    int callbacks = 0;
    ASSERT_TRUE(db->executeTransaction({removeMilestones, broken},
                                       [&](const std::vector<StatementPtr>&) { ++callbacks; }));
    pump(queue);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(hasDbError(log));
    // Read over a separate connection, which sees only what was committed: the milestone is still
    // there.
    EXPECT_EQ(rawQuery(file(), "SELECT COUNT(*) FROM milestones")[0][0], "1");

    // Both statements succeed: both take effect and each gets its result.
    auto insert = std::make_shared<SqlStatement>("INSERT INTO baby (name) VALUES ('Tom')");
    auto count = std::make_shared<SqlStatement>("SELECT COUNT(*) AS n FROM baby");
    // removeMilestones is used a second time with the parameter it already has. The results are
    // written into the statement objects, so they can be read below through the pointers kept
    // here.
    ASSERT_TRUE(db->executeTransaction({removeMilestones, insert, count},
                                       [&](const std::vector<StatementPtr>&) { ++callbacks; }));
    pump(queue);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(rawQuery(file(), "SELECT COUNT(*) FROM milestones")[0][0], "0");
    EXPECT_GT(insert->lastInsertRowId(), mia);
    ASSERT_EQ(count->rows().size(), 1u);
    // Mia and Tom: the count runs in the same transaction after the insert and already sees the
    // new row.
    EXPECT_EQ(count->rows()[0].at("n"), "2");

    // The database carries on after a rolled-back transaction.
    EXPECT_TRUE(run("SELECT 1"));
}
