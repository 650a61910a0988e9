#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Event.h"
#include "platform/MainQueue.h"
#include "platform/Worker.h"
#include "platform/services/Log.h"

struct sqlite3;

// One result row: column name -> value as text (integers as decimal text, NULL as "").
using Record = std::map<std::string, std::string>;

// A statement text with positional "?" parameters, and its result once completed.
// (Not "Statement": that is the screen "statement".) Only touched on the UI thread: the database copies text and parameters when the
// statement is started and fills in the result just before calling back.
class SqlStatement {
public:
    using Value = std::variant<std::string, std::int64_t>;

    explicit SqlStatement(std::string sql);

    // 0 for the first "?". A parameter left unset is bound as NULL.
    void setParameter(int index, std::string value);
    void setParameter(int index, std::int64_t value);

    const std::string& text() const;
    const std::map<int, Value>& parameters() const;

    // The result rows; empty when none came back.
    const std::vector<Record>& rows() const;
    // The new row's id after an INSERT; 0 for a statement that inserted nothing.
    std::int64_t lastInsertRowId() const;

private:
    friend class Database;
    std::string _text;
    std::map<int, Value> _parameters;
    std::vector<Record> _rows;
    std::int64_t _lastInsertRowId = 0;
};

using StatementPtr = std::shared_ptr<SqlStatement>;

// The app's SQLite database "app.sqlite". Opens and creates its tables on a worker
// thread, then runs one statement at a time in the order started; completions and
// errors come back on the UI thread. An error writes "DB Error: " and SQLite's
// message to the log, and the statement's callback never comes. An error while
// opening or creating the tables leaves the database not ready for the whole run.
class Database : public platform::EventDispatcher {
public:
    static constexpr const char* EVENT_READY = "event_ready";
    static constexpr const char* FILE_NAME = "app.sqlite";

    using Completion = std::function<void(const SqlStatement&)>;

    Database(platform::MainQueue& queue, platform::Log& log, std::string privateDir);
    ~Database() override;

    // Logs the full path of the file and starts opening it; EVENT_READY follows
    // once all tables exist. Only the first call does anything.
    void connect();
    bool isReady() const;
    const std::string& path() const;

    // Both return false and run nothing until the database is ready.
    // One statement per call: a text holding a second statement is an error.
    bool query(const std::string& sql, Completion done);
    bool executeStatement(StatementPtr statement, Completion done);
    // Runs the statements in order as one transaction: either all of them take
    // effect or none does. Each statement gets its result; `done` follows the
    // commit. On an error the transaction is rolled back and `done` never comes.
    using TransactionCompletion = std::function<void(const std::vector<StatementPtr>&)>;
    bool executeTransaction(std::vector<StatementPtr> statements, TransactionCompletion done);

    // Runs `job` with the open connection on the database's thread, after every
    // statement already started and before any started later. `done` receives
    // the job's error text (empty on success) on the UI thread. Returns false and
    // runs nothing until the database is ready.
    using ConnectionJob = std::function<std::string(sqlite3*)>;
    using CopyCompletion = std::function<void(const std::string& error)>;
    bool withConnection(ConnectionJob job, CopyCompletion done);
    // A consistent copy of the whole database at `path` through SQLite's online
    // backup, checked with integrity_check before it replaces the file there
    // (DatabaseCopy.cpp).
    bool backupTo(const std::string& path, CopyCompletion done);

private:
    struct Connection;

    void start(StatementPtr statement, Completion done);
    void createNextTable();
    void fail(const std::string& message);

    platform::MainQueue& _queue;
    platform::Log& _log;
    std::string _path;
    bool _connecting = false;
    bool _ready = false;
    std::deque<std::string> _createStatements;
    std::shared_ptr<Connection> _connection;
    // Completions that arrive after destruction see this expired and do nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    // Last member: destroyed first, so its thread has finished before the rest goes.
    platform::Worker _worker;
};
