#include "store/Database.h"

#include <sqlite3.h>

#include <QDateTime>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/Memory.h"
#include "store/WriteProblem.h"
#include "store/Backup.h"
#include "store/BackupSteps.h"

namespace {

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

// Rollback journal with a sync at every commit, and the folder synced after the
// journal is removed (EXTRA; with FULL a power cut right after a commit can bring
// the journal back and roll the delivered change back). Once a statement's
// completion has been delivered its change survives a crash or power loss, and the
// file alone is the whole database. Copies for export and backup go through
// SQLite (backupTo).
const char* const OPEN_PRAGMAS = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;";

constexpr int BUSY_WAIT_MS = 1000;

// Tables added after the first four, created after them on every start, so an
// older database gains them and keeps everything else.
const char* const ADDED_TABLES[] = {
    // One medicine dose: the child (baby.id), the product id (0 for another
    // medicine), the active ingredient, the amount in mg and in the product's
    // unit, the moment as ISO 8601 text with its UTC offset, the warning shown
    // before saving (empty for none) and the diary entry written with it.
    "CREATE TABLE IF NOT EXISTS doses (id INTEGER PRIMARY KEY AUTOINCREMENT, child INTEGER, product INTEGER, "
    "ingredient TEXT, amount_mg REAL, amount REAL, unit TEXT, time TEXT, warning TEXT, diary INTEGER);",
};

const char* const MULTIPLE_STATEMENTS = "only one statement per call is allowed";

}  // namespace

// ---- SqlStatement ---------------------------------------------------------------

SqlStatement::SqlStatement(std::string sql) : _text(std::move(sql)) {}

void SqlStatement::setParameter(int index, std::string value) { _parameters[index] = std::move(value); }
void SqlStatement::setParameter(int index, std::int64_t value) { _parameters[index] = value; }

const std::string& SqlStatement::text() const { return _text; }
const std::map<int, SqlStatement::Value>& SqlStatement::parameters() const { return _parameters; }
const std::vector<Record>& SqlStatement::rows() const { return _rows; }
std::int64_t SqlStatement::lastInsertRowId() const { return _lastInsertRowId; }

// ---- Worker side ---------------------------------------------------------------

// What opening found: an open connection, or the error that stopped it; and
// where a damaged file was moved.
struct Database::OpenOutcome {
    bool ok = false;
    DbError error;
    std::string damagedCopy;
};

namespace {

bool isDamage(int code) { return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT; }

void syncFolder(const std::filesystem::path& folder) {
#if defined(__unix__)
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

// A name beside `path` that no file has yet: "app.damaged-20261224-154500.sqlite",
// with "-2", "-3" ... added when that exists too.
std::filesystem::path damagedName(const std::filesystem::path& path) {
    const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    const std::string stem = path.stem().string() + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        auto candidate = path.parent_path() / (stem + (n > 1 ? "-" + std::to_string(n) : "") + path.extension().string());
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec) &&
            !std::filesystem::exists(candidate.string() + "-journal", ec))
            return candidate;
    }
}

}  // namespace

// The SQLite handle. Used only on the worker thread; closed when the last job
// holding it is gone.
struct Database::Connection {
    sqlite3* db = nullptr;

    ~Connection() { close(); }

    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    OpenOutcome open(const std::string& path) {
        OpenOutcome outcome;
        outcome.error = openAndCheck(path);
        if (isDamage(outcome.error.code)) {
            close();
            // Moved, never written to or removed: the parent's data may still be
            // rescued from it. Its journal goes along, under the matching name.
            const std::filesystem::path from(path);
            const std::filesystem::path to = damagedName(from);
            std::error_code ec;
            std::filesystem::rename(from, to, ec);
            if (ec) {
                outcome.error = {SQLITE_CANTOPEN, "cannot move the damaged database aside: " + ec.message()};
                return outcome;
            }
            if (std::filesystem::exists(path + "-journal", ec))
                std::filesystem::rename(path + "-journal", to.string() + "-journal", ec);
            syncFolder(from.parent_path());
            outcome.damagedCopy = to.string();
            outcome.error = openAndCheck(path);
        }
        outcome.ok = outcome.error.code == SQLITE_OK;
        if (!outcome.ok) close();
        // A restore that was killed is finished or undone before anything reads.
        else backup::settleInterrupted(db, std::filesystem::path(path).parent_path().string());
        return outcome;
    }

private:
    DbError errorOf(int rc) const {
        return {db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    }

    // Opens the file and reads it whole once, so that a damaged file is found
    // now and not in the middle of the parent's first save.
    DbError openAndCheck(const std::string& path) {
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return errorOf(rc);
        sqlite3_extended_result_codes(db, 1);
        // A lock held a moment by another connection (a copy for export) is waited for.
        sqlite3_busy_timeout(db, BUSY_WAIT_MS);
        if ((rc = sqlite3_exec(db, OPEN_PRAGMAS, nullptr, nullptr, nullptr)) != SQLITE_OK) return errorOf(rc);
        sqlite3_stmt* check = nullptr;
        if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr)) != SQLITE_OK) return errorOf(rc);
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        DbError error = rc == SQLITE_ROW || rc == SQLITE_DONE ? DbError{} : errorOf(rc);
        sqlite3_finalize(check);
        if (error.code == SQLITE_OK && verdict != "ok") error = {SQLITE_CORRUPT, "database disk image is malformed: " + verdict};
        return error;
    }
};

namespace {

struct Result {
    bool ok = false;
    DbError error;
    std::vector<Record> rows;
    std::int64_t lastInsertRowId = 0;
    bool changed = false;  // rows were inserted, updated or deleted
};

// Whether a statement text is an INSERT (or REPLACE) by its first word.
bool insertsRows(const char* sql) {
    if (!sql) return false;
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r') ++sql;
    auto startsWith = [&](const char* word) {
        for (size_t i = 0; word[i]; ++i)
            if (std::toupper(static_cast<unsigned char>(sql[i])) != word[i]) return false;
        return true;
    };
    return startsWith("INSERT") || startsWith("REPLACE");
}

DbError lastError(sqlite3* db) { return {sqlite3_extended_errcode(db), sqlite3_errmsg(db)}; }

bool bindAll(sqlite3_stmt* stmt, const std::map<int, SqlStatement::Value>& parameters) {
    for (const auto& [index, value] : parameters) {
        int rc;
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
    record.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        std::string value;
        if (sqlite3_column_type(stmt, i) != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        }
        record[sqlite3_column_name(stmt, i)] = std::move(value);
    }
    return record;
}

// Prepares, binds and steps one statement to its end.
Result runStatement(sqlite3* db, const std::string& text, const std::map<int, SqlStatement::Value>& parameters) {
    Result result;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (!db) {
        result.error = {SQLITE_MISUSE, "database is not open"};
        return result;
    }
    if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK) {
        result.error = lastError(db);
        return result;
    }
    // Whatever follows the first statement must be blank or comments.
    if (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(text.c_str() + text.size() - tail), &next,
                                          nullptr);
        const bool another = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (another) {
            sqlite3_finalize(stmt);
            result.error = {SQLITE_MISUSE, MULTIPLE_STATEMENTS};
            return result;
        }
    }
    if (!stmt) {  // blank text: nothing to run
        result.ok = true;
        return result;
    }
    if (!bindAll(stmt, parameters)) {
        result.error = lastError(db);
        sqlite3_finalize(stmt);
        return result;
    }
    const int changesBefore = sqlite3_total_changes(db);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            result.rows.push_back(readRow(stmt));
        } else if (rc == SQLITE_DONE) {
            break;
        } else {
            result.error = lastError(db);
            result.rows.clear();
            sqlite3_finalize(stmt);
            return result;
        }
    }
    // The new row's id after an INSERT that stored a row, also when it equals
    // the id of an earlier insert into another table.
    if (insertsRows(sqlite3_sql(stmt)) && sqlite3_changes(db) > 0) result.lastInsertRowId = sqlite3_last_insert_rowid(db);
    result.changed = sqlite3_total_changes(db) != changesBefore;
    sqlite3_finalize(stmt);
    result.ok = true;
    return result;
}

// Runs every statement inside BEGIN IMMEDIATE ... COMMIT; the first failure
// rolls the whole transaction back.
std::vector<Result> runTransaction(sqlite3* db,
                                   const std::vector<std::pair<std::string, std::map<int, SqlStatement::Value>>>& work,
                                   DbError& error) {
    std::vector<Result> results;
    if (!db) {
        error = {SQLITE_MISUSE, "database is not open"};
        return {};
    }
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = lastError(db);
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
        error = lastError(db);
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
      _worker(queue) {
    _createStatements.insert(_createStatements.end(), std::begin(ADDED_TABLES), std::end(ADDED_TABLES));
}

Database::~Database() = default;

std::vector<std::string> Database::baseTables() { return {std::begin(CREATE_STATEMENTS), std::end(CREATE_STATEMENTS)}; }
std::vector<std::string> Database::addedTables() { return {std::begin(ADDED_TABLES), std::end(ADDED_TABLES)}; }

void Database::connect() {
    if (_state != State::Idle) return;
    _state = State::Opening;
    _log.write(_path);
    _worker.submit([connection = _connection, path = _path, alive = std::weak_ptr<int>(_alive),
                    this]() -> platform::Worker::Completion {
        auto outcome = std::make_shared<OpenOutcome>(connection->open(path));
        return [alive, this, outcome] {
            if (!alive.expired()) opened(*outcome);
        };
    });
}

bool Database::isReady() const { return _state == State::Ready; }
const std::string& Database::path() const { return _path; }
const std::string& Database::damagedCopy() const { return _damagedCopy; }
const std::string& Database::problemTitle() const { return _problemTitle; }
const std::string& Database::problem() const { return _problem; }

void Database::opened(const OpenOutcome& outcome) {
    if (!outcome.damagedCopy.empty()) {
        _damagedCopy = outcome.damagedCopy;
        _log.write("damaged database moved to " + _damagedCopy);
        tell("Daten beschädigt",
             "Die gespeicherten Daten der App waren beschädigt und konnten nicht gelesen werden. Die App hat mit "
             "leeren Listen neu begonnen. Die beschädigte Datei wurde nicht gelöscht, sie liegt hier:\n" +
                 _damagedCopy);
    }
    if (!outcome.ok) {
        _log.write("DB Error: " + outcome.error.message);
        return becomeUnusable(outcome.error);
    }
    createNextTable();
}

void Database::tell(std::string title, std::string text) {
    _problemTitle = std::move(title);
    _problem = std::move(text);
    dispatchEvent(platform::Event(EVENT_PROBLEM));
}

bool Database::submit(std::function<void()> start, Failure failed) {
    switch (_state) {
        case State::Ready:
            start();
            return true;
        case State::Idle:
        case State::Opening:
            _waiting.push_back({std::move(start), std::move(failed)});
            return true;
        case State::Unusable:
            break;
    }
    if (failed)
        _queue.post([alive = std::weak_ptr<int>(_alive), failed, error = _unusable] {
            if (!alive.expired()) failed(error);
        });
    return false;
}

bool Database::query(const std::string& sql, Completion done, Failure failed) {
    return executeStatement(std::make_shared<SqlStatement>(sql), std::move(done), std::move(failed));
}

bool Database::executeStatement(StatementPtr statement, Completion done, Failure failed) {
    if (!statement) return false;
    return submit([this, statement, done, failed] { start(statement, done, failed); }, failed);
}

bool Database::executeTransaction(std::vector<StatementPtr> statements, TransactionCompletion done, Failure failed) {
    if (statements.empty()) return false;
    for (const auto& statement : statements)
        if (!statement) return false;
    return submit([this, statements, done, failed] { startTransaction(statements, done, failed); }, failed);
}

void Database::startTransaction(std::vector<StatementPtr> statements, TransactionCompletion done, Failure failed) {
    std::vector<std::pair<std::string, std::map<int, SqlStatement::Value>>> work;
    for (const auto& statement : statements) work.emplace_back(statement->text(), statement->parameters());
    _worker.submit([connection = _connection, work = std::move(work), alive = std::weak_ptr<int>(_alive), this,
                    statements = std::move(statements), done = std::move(done),
                    failed = std::move(failed)]() -> platform::Worker::Completion {
        auto error = std::make_shared<DbError>();
        auto results = std::make_shared<std::vector<Result>>(runTransaction(connection->db, work, *error));
        return [alive, this, statements, done, failed, results, error] {
            if (alive.expired()) return;
            if (results->empty()) return fail(*error, failed);
            for (std::size_t i = 0; i < statements.size(); ++i) {
                statements[i]->_rows = std::move((*results)[i].rows);
                statements[i]->_lastInsertRowId = (*results)[i].lastInsertRowId;
            }
            afterWrite([done, statements] { if (done) done(statements); },
                       [this, failed](const DbError& e) { fail(e, failed); });
        };
    });
}

void Database::createNextTable() {
    if (_createStatements.empty()) {
        _state = State::Ready;
        dispatchEvent(platform::Event(EVENT_READY));
        // In the order they were handed over; each may hand over more, which
        // then runs after them.
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto& w : waiting) w.start();
        return;
    }
    auto statement = std::make_shared<SqlStatement>(_createStatements.front());
    _createStatements.pop_front();
    start(std::move(statement), [this](const SqlStatement&) { createNextTable(); },
          [this](const DbError& error) { becomeUnusable(error); });
}

void Database::becomeUnusable(const DbError& error) {
    _state = State::Unusable;
    _unusable = error;
    if (write_problem::fromSqlite(error.code) == write_problem::Kind::NotWritable)
        tell("Speichern nicht möglich",
             "Die App kann in ihrem Datenordner nicht schreiben:\n" +
                 std::filesystem::path(_path).parent_path().string() +
                 "\nEinträge können darum nicht gespeichert werden. Bitte prüfen Sie den Speicher und die Rechte "
                 "der App und starten Sie sie dann neu.");
    else
        tell("Daten nicht lesbar",
             "Die gespeicherten Daten der App konnten nicht geöffnet werden (" + error.message +
                 "). Es wurde nichts gelöscht. Bitte starten Sie die App neu.");
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& w : waiting)
        if (w.failed) w.failed(error);
}

void Database::afterWrite(std::function<void()> then, std::function<void(const DbError&)> failed) {
    if (!_persist) return then();
    _persist([alive = std::weak_ptr<int>(_alive), then = std::move(then), failed = std::move(failed)](int error) {
        if (alive.expired()) return;
        if (error == 0) return then();
        // Told like the disk's own errors: a full store as SQLITE_FULL, a refused one as
        // SQLITE_PERM, anything else as an I/O error.
        const int code = error == ENOSPC ? SQLITE_FULL : (error == EACCES || error == EPERM) ? SQLITE_PERM : SQLITE_IOERR;
        failed({code, std::string("not kept in the persistent store: ") + std::strerror(error)});
    });
}

void Database::fail(const DbError& error, const Failure& failed) {
    _log.write("DB Error: " + error.message);
    if (failed) failed(error);
}

void Database::start(StatementPtr statement, Completion done, Failure failed) {
    // Text and parameters are copied here, so the worker never touches the
    // caller's statement; the result is written into it on the UI thread.
    _worker.submit([connection = _connection, text = statement->text(), parameters = statement->parameters(),
                    alive = std::weak_ptr<int>(_alive), this, statement = std::move(statement), done = std::move(done),
                    failed = std::move(failed)]() -> platform::Worker::Completion {
        auto result = std::make_shared<Result>(runStatement(connection->db, text, parameters));
        return [alive, this, statement, done, failed, result] {
            if (alive.expired()) return;
            if (!result->ok) return fail(result->error, failed);
            const bool large = result->rows.size() >= 1000;
            statement->_rows = std::move(result->rows);
            statement->_lastInsertRowId = result->lastInsertRowId;
            if (result->changed)
                afterWrite([done, statement] { if (done) done(*statement); },
                           [this, failed](const DbError& e) { fail(e, failed); });
            else if (done)
                done(*statement);
            // The rows were allocated on the database's thread, in its own heap,
            // which keeps their pages once they are freed; a long result's are
            // handed back after its completion has let go of them.
            if (large) _queue.post([] { platform::releaseFreeMemory(); });
        };
    });
}

bool Database::withConnection(ConnectionJob job, CopyCompletion done) {
    if (!isReady() || !job) return false;
    _worker.submit([connection = _connection, job = std::move(job), alive = std::weak_ptr<int>(_alive), this,
                    done = std::move(done)]() -> platform::Worker::Completion {
        auto error = std::make_shared<std::string>(job(connection->db));
        // A job may have replaced the whole database (a restore of an older
        // backup): the tables added after the first four exist again afterwards.
        for (const char* table : ADDED_TABLES) sqlite3_exec(connection->db, table, nullptr, nullptr, nullptr);
        return [alive, this, done, error] {
            if (alive.expired()) return;
            if (!error->empty()) {
                if (done) done(*error);
                return;
            }
            afterWrite([done] { if (done) done({}); }, [done](const DbError& e) { if (done) done(e.message); });
        };
    });
    return true;
}

// The database's whole-file copy, run in order with its statements.


bool Database::backupTo(const std::string& path, CopyCompletion done) {
    return withConnection([path](sqlite3* db) { return backup::copyDatabase(db, path); }, std::move(done));
}
