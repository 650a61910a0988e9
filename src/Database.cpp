/*
 * Runs SQL text on one SQLite connection away from the UI thread. A public call packs copies of
 * its input into a worker job; the job steps the statement and returns a completion, which writes
 * the result into the caller's SqlStatement on the UI thread and then calls back. Start-up is a
 * chain: connect opens the file, then each table statement is started by the completion of the one
 * before, and callers' work is refused until the chain has ended. Completions can outlive the
 * Database, so they test a weak reference to _alive before they touch it.
 */
#include "Database.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <utility>

namespace {

// Run in this order at each start-up. IF NOT EXISTS leaves an existing table as it is, so a column
// added here does not reach a database file that already has that table.
const char* const CREATE_STATEMENTS[] = {
    "CREATE TABLE IF NOT EXISTS baby (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, birthday TEXT, "
    "weight TEXT, size TEXT, picture TEXT);",
    "CREATE TABLE IF NOT EXISTS milestones (id INTEGER PRIMARY KEY AUTOINCREMENT, baby INTEGER, "
    "category TEXT, type TEXT, date TEXT, description TEXT, picture TEXT);",
    "CREATE TABLE IF NOT EXISTS planner (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, "
    "amount TEXT, date TEXT, duration TEXT, description TEXT, picture TEXT);",
    "CREATE TABLE IF NOT EXISTS diary (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, type TEXT, "
    "temperature TEXT, date TEXT, strength TEXT, duration TEXT, pain TEXT, location TEXT, symptoms TEXT, "
    "cause TEXT, medicine TEXT, description TEXT, picture TEXT);",
};

// Rollback journal with a sync at every commit: once a statement's completion has
// been delivered its change survives a crash or power loss, and the file alone is
// the whole database. Copies for export and backup go through SQLite (backupTo).
const char* const OPEN_PRAGMAS = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";

const char* const MULTIPLE_STATEMENTS = "only one statement per call is allowed";

}  // namespace

// ---- SqlStatement ---------------------------------------------------------------

SqlStatement::SqlStatement(std::string sql) : _text(std::move(sql)) {}

// Setting an index again replaces the earlier value, also when the other overload had set it.
void SqlStatement::setParameter(int index, std::string value) { _parameters[index] = std::move(value); }
void SqlStatement::setParameter(int index, std::int64_t value) { _parameters[index] = value; }

const std::string& SqlStatement::text() const { return _text; }
const std::map<int, SqlStatement::Value>& SqlStatement::parameters() const { return _parameters; }
const std::vector<Record>& SqlStatement::rows() const { return _rows; }
std::int64_t SqlStatement::lastInsertRowId() const { return _lastInsertRowId; }

// ---- Worker side ---------------------------------------------------------------

// The SQLite handle. Used only on the worker thread; closed when the last job
// holding it is gone.
struct Database::Connection {
    // Null before open and again after a failed one; the destructor relies on that to close the
    // handle only once.
    sqlite3* db = nullptr;

    ~Connection() {
        if (db) sqlite3_close_v2(db);
    }

    bool open(const std::string& path, std::string& error) {
        const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK && sqlite3_exec(db, OPEN_PRAGMAS, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        db = nullptr;
        return false;
    }
};

namespace {

// What one statement hands from the worker to the UI thread. With ok false only the error counts:
// rows read before a failure are dropped.
struct Result {
    bool ok = false;
    std::string error;
    std::vector<Record> rows;
    std::int64_t lastInsertRowId = 0;
};

// Whether a statement text is an INSERT (or REPLACE) by its first word.
bool insertsRows(const char* sql) {
    if (!sql) return false;
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r') ++sql;
    // Upper-cases the text but not the word, so the word must be given in capitals. A text that is
    // too short fails at its terminating zero: "ins" matches three letters of INSERT and stops at
    // the fourth.
    auto startsWith = [&](const char* word) {
        for (size_t i = 0; word[i]; ++i)
            if (std::toupper(static_cast<unsigned char>(sql[i])) != word[i]) return false;
        return true;
    };
    // Needed because SQLite keeps the last row id across statements: an UPDATE that changes rows
    // would otherwise report the id of some earlier insert.
    return startsWith("INSERT") || startsWith("REPLACE");
}

// Indices count from 0 here and from 1 in SQLite, so index 0 binds the first "?". An index beyond
// the last "?" is refused by SQLite and fails the whole statement instead of being ignored.
bool bindAll(sqlite3_stmt* stmt, const std::map<int, SqlStatement::Value>& parameters) {
    for (const auto& [index, value] : parameters) {
        int rc;
        // Text is bound with its explicit length, and SQLITE_TRANSIENT makes SQLite take its own
        // copy.
        if (const auto* text = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text64(stmt, index + 1, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else
            rc = sqlite3_bind_int64(stmt, index + 1, std::get<std::int64_t>(value));
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

Record readRow(sqlite3_stmt* stmt) {
    Record record;
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) {
        std::string value;
        if (sqlite3_column_type(stmt, i) != SQLITE_NULL) {
            // The text must be fetched before the byte count: fetching converts an integer to
            // decimal text, and the count then refers to that text.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        }
        // Two result columns with the same name share one entry and the later one wins; a join
        // needs AS to keep both.
        record[sqlite3_column_name(stmt, i)] = std::move(value);
    }
    return record;
}

// Prepares, binds and steps one statement to its end.
Result runStatement(sqlite3* db, const std::string& text, const std::map<int, SqlStatement::Value>& parameters) {
    Result result;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Compiles the first statement only and leaves tail pointing just behind it.
    if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK) {
        result.error = sqlite3_errmsg(db);
        return result;
    }
    // Whatever follows the first statement must be blank or comments.
    if (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(text.c_str() + text.size() - tail), &next,
                                          nullptr);
        // Blank text or a comment compiles without error to no statement, so "SELECT 1; -- x"
        // passes while "SELECT 1; SELECT 2" is refused. A tail that does not compile is refused
        // too. Nothing has been stepped yet, so a refused text has no effect.
        const bool another = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (another) {
            sqlite3_finalize(stmt);
            result.error = MULTIPLE_STATEMENTS;
            return result;
        }
    }
    if (!stmt) {  // blank text: nothing to run
        result.ok = true;
        return result;
    }
    if (!bindAll(stmt, parameters)) {
        // The message belongs to the connection's latest call, so it is copied before finalize can
        // change it.
        result.error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return result;
    }
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            result.rows.push_back(readRow(stmt));
        } else if (rc == SQLITE_DONE) {
            break;
        } else {
            result.error = sqlite3_errmsg(db);
            result.rows.clear();
            sqlite3_finalize(stmt);
            return result;
        }
    }
    // The new row's id after an INSERT that stored a row, also when it equals
    // the id of an earlier insert into another table.
    if (insertsRows(sqlite3_sql(stmt)) && sqlite3_changes(db) > 0) result.lastInsertRowId = sqlite3_last_insert_rowid(db);
    sqlite3_finalize(stmt);
    result.ok = true;
    return result;
}

// Runs every statement inside BEGIN IMMEDIATE ... COMMIT; the first failure
// rolls the whole transaction back.
std::vector<Result> runTransaction(sqlite3* db,
                                   const std::vector<std::pair<std::string, std::map<int, SqlStatement::Value>>>& work,
                                   std::string& error) {
    // Results stand in the order of the work. An empty return means failure, which is unambiguous
    // because executeTransaction refuses an empty list.
    std::vector<Result> results;
    // IMMEDIATE takes the write lock at once, so a competing writer is met here, before any
    // statement has run. A failure leaves no transaction open and needs no rollback.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return {};
    }
    for (const auto& [text, parameters] : work) {
        results.push_back(runStatement(db, text, parameters));
        if (!results.back().ok) {
            error = results.back().error;
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            return {};
        }
    }
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        // A failed COMMIT can leave the transaction open, and the next BEGIN on this connection
        // would then fail.
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return {};
    }
    return results;
}

}  // namespace

// ---- UI side -------------------------------------------------------------------

Database::Database(platform::MainQueue& queue, platform::Log& log, std::string privateDir)
    : _queue(queue),
      _log(log),
      _path(std::filesystem::absolute(std::filesystem::path(privateDir) / FILE_NAME).lexically_normal().string()),
      _createStatements(std::begin(CREATE_STATEMENTS), std::end(CREATE_STATEMENTS)),
      _connection(std::make_shared<Connection>()),
      _worker(queue) {}

Database::~Database() = default;

void Database::connect() {
    if (_connecting) return;
    _connecting = true;
    _log.write(_path);
    // The job works on its own reference to the connection and a copy of the path; it passes on
    // the object pointer just for the completion.
    _worker.submit([connection = _connection, path = _path, alive = std::weak_ptr<int>(_alive),
                    this]() -> platform::Worker::Completion {
        std::string error;
        if (!connection->open(path, error)) {
            return [alive, this, error] {
                if (!alive.expired()) fail(error);
            };
        }
        return [alive, this] {
            if (!alive.expired()) createNextTable();
        };
    });
}

bool Database::isReady() const { return _ready; }

const std::string& Database::path() const { return _path; }

bool Database::query(const std::string& sql, Completion done) {
    // A refused call drops its callback uncalled. Table creation gets past this check by calling
    // start directly.
    if (!_ready) return false;
    start(std::make_shared<SqlStatement>(sql), std::move(done));
    return true;
}

bool Database::executeStatement(StatementPtr statement, Completion done) {
    if (!_ready || !statement) return false;
    start(std::move(statement), std::move(done));
    return true;
}

bool Database::executeTransaction(std::vector<StatementPtr> statements, TransactionCompletion done) {
    if (!_ready || statements.empty()) return false;
    for (const auto& statement : statements)
        if (!statement) return false;
    // Copied on the UI thread, so later setParameter calls do not reach the running transaction.
    std::vector<std::pair<std::string, std::map<int, SqlStatement::Value>>> work;
    for (const auto& statement : statements) work.emplace_back(statement->text(), statement->parameters());
    _worker.submit([connection = _connection, work = std::move(work), alive = std::weak_ptr<int>(_alive), this,
                    statements = std::move(statements),
                    done = std::move(done)]() -> platform::Worker::Completion {
        auto error = std::make_shared<std::string>();
        auto results = std::make_shared<std::vector<Result>>(runTransaction(connection->db, work, *error));
        return [alive, this, statements, done, results, error] {
            if (alive.expired()) return;
            if (results->empty()) {
                fail(*error);
                return;
            }
            // Every statement has its result before the callback runs. One listed twice ran twice
            // and keeps the later result.
            for (std::size_t i = 0; i < statements.size(); ++i) {
                statements[i]->_rows = std::move((*results)[i].rows);
                statements[i]->_lastInsertRowId = (*results)[i].lastInsertRowId;
            }
            if (done) done(statements);
        };
    });
    return true;
}

// Takes one statement per call and is called again by its completion: with four tables, the fifth
// call finds the queue empty and reports ready.
void Database::createNextTable() {
    if (_createStatements.empty()) {
        // Set before the event goes out, so that a listener can start queries right away.
        _ready = true;
        dispatchEvent(platform::Event(EVENT_READY));
        return;
    }
    auto statement = std::make_shared<SqlStatement>(_createStatements.front());
    _createStatements.pop_front();
    // On an error the callback never comes, which ends the chain.
    start(std::move(statement), [this](const SqlStatement&) { createNextTable(); });
}

void Database::fail(const std::string& message) { _log.write("DB Error: " + message); }

// The captures below are initialised in the order written: text and parameters must stay ahead of
// the move, which leaves the statement pointer null.
void Database::start(StatementPtr statement, Completion done) {
    // Text and parameters are copied here, so the worker never touches the
    // caller's statement; the result is written into it on the UI thread.
    _worker.submit([connection = _connection, text = statement->text(), parameters = statement->parameters(),
                    alive = std::weak_ptr<int>(_alive), this, statement = std::move(statement),
                    done = std::move(done)]() -> platform::Worker::Completion {
        // Held by shared pointer so that the completion, whose own captures are const, can still
        // move the rows out instead of copying them.
        auto result = std::make_shared<Result>(runStatement(connection->db, text, parameters));
        return [alive, this, statement, done, result] {
            if (alive.expired()) return;
            if (!result->ok) {
                fail(result->error);
                return;
            }
            statement->_rows = std::move(result->rows);
            statement->_lastInsertRowId = result->lastInsertRowId;
            if (done) done(*statement);
        };
    });
}

bool Database::withConnection(ConnectionJob job, CopyCompletion done) {
    if (!_ready || !job) return false;
    _worker.submit([connection = _connection, job = std::move(job), alive = std::weak_ptr<int>(_alive),
                    done = std::move(done)]() -> platform::Worker::Completion {
        // The job's error text goes to the callback alone; unlike a statement's error, it is not
        // logged here, and the callback comes on failure too.
        auto error = std::make_shared<std::string>(job(connection->db));
        return [alive, done, error] {
            if (!alive.expired() && done) done(*error);
        };
    });
    return true;
}
