#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "store/Record.h"
#include "platform/Event.h"
#include "platform/MainQueue.h"
#include "platform/Worker.h"
#include "platform/services/Log.h"

struct sqlite3;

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

// Why a statement did not complete: SQLite's result code and its description.
struct DbError {
    int code = 0;
    std::string message;
};

// The app's SQLite database "app.sqlite". Opens and creates its tables on a worker
// thread, then runs one statement at a time in the order started; completions and
// errors come back on the UI thread. Statements handed over before the database is
// ready wait and run, in order, once it is. An error writes "DB Error: " and SQLite's
// message to the log and calls the statement's failure callback (its completion
// never comes).
//
// At start a file SQLite reports as no database or as malformed is never written
// to: it is moved aside under a dated name and a fresh database begins beside it.
// Every problem at start that the parent should know of (a damaged file moved
// aside, a folder that cannot be written) is raised once as EVENT_PROBLEM, with
// the German text in problem(). A failed open or table creation leaves the
// database unusable for the run: waiting and later statements fail.
class Database : public platform::EventDispatcher {
public:
    static constexpr const char* EVENT_READY = "event_ready";
    static constexpr const char* EVENT_PROBLEM = "event_db_problem";
    static constexpr const char* FILE_NAME = "app.sqlite";

    // The CREATE statements of the app's tables: the first four, and those added
    // later, which an older database lacks until it is opened.
    static std::vector<std::string> baseTables();
    static std::vector<std::string> addedTables();

    using Completion = std::function<void(const SqlStatement&)>;
    using Failure = std::function<void(const DbError&)>;

    Database(platform::MainQueue& queue, platform::Log& log, std::string privateDir);
    ~Database() override;

    // Logs the full path of the file and starts opening it; EVENT_READY follows
    // once all tables exist. Only the first call does anything.
    void connect();
    bool isReady() const;
    const std::string& path() const;
    // The damaged file's new full path once one was moved aside, else empty.
    const std::string& damagedCopy() const;
    // The German title and text of the last EVENT_PROBLEM; empty before any.
    const std::string& problemTitle() const;
    const std::string& problem() const;

    // Each returns true when the statement was taken (to run now or once the
    // database is ready) and false, with `failed` called later on the UI
    // thread, when the database cannot be used in this run.
    // One statement per call: a text holding a second statement is an error.
    bool query(const std::string& sql, Completion done, Failure failed = {});
    bool executeStatement(StatementPtr statement, Completion done, Failure failed = {});
    // Runs the statements in order as one transaction: either all of them take
    // effect or none does. Each statement gets its result; `done` follows the
    // commit. On an error the transaction is rolled back and `failed` is called.
    using TransactionCompletion = std::function<void(const std::vector<StatementPtr>&)>;
    bool executeTransaction(std::vector<StatementPtr> statements, TransactionCompletion done, Failure failed = {});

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

    // The step that makes a write durable beyond the file system: called after
    // every committed change (a statement that changed rows, a transaction, a
    // connection job) before its completion, which waits for its answer: 0, or
    // the errno of the failure (ENOSPC when the store is full), which fails the
    // change instead. Without one (the desktop, where every commit is synced to
    // the disk) completions follow at once.
    using Persist = std::function<void(std::function<void(int error)> done)>;
    void setPersist(Persist persist) { _persist = std::move(persist); }

private:
    struct Connection;
    struct OpenOutcome;
    enum class State { Idle, Opening, Ready, Unusable };

    // Runs `start` now when ready, keeps it while opening, or fails it.
    bool submit(std::function<void()> start, Failure failed);
    void start(StatementPtr statement, Completion done, Failure failed);
    void startTransaction(std::vector<StatementPtr> statements, TransactionCompletion done, Failure failed);
    void opened(const OpenOutcome& outcome);
    void createNextTable();
    void becomeUnusable(const DbError& error);
    void fail(const DbError& error, const Failure& failed);
    void tell(std::string title, std::string text);
    // Runs `then` once what was just written is durable, or `failed` with the persist step's error.
    void afterWrite(std::function<void()> then, std::function<void(const DbError&)> failed);

    platform::MainQueue& _queue;
    platform::Log& _log;
    std::string _path;
    State _state = State::Idle;
    std::deque<std::string> _createStatements;
    struct Waiting {
        std::function<void()> start;
        Failure failed;
    };
    std::deque<Waiting> _waiting;
    DbError _unusable;
    std::string _damagedCopy;
    std::string _problemTitle, _problem;
    std::shared_ptr<Connection> _connection;
    Persist _persist;
    // Completions that arrive after destruction see this expired and do nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    // Last member: destroyed first, so its thread has finished before the rest goes.
    platform::Worker _worker;
};
