#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "store/Database.h"
#include "platform/MainQueue.h"
#include "platform/services/Log.h"

namespace {

constexpr int IN_FLIGHT = 4;                // INSERTs handed over at any moment
constexpr std::size_t KILL_AFTER = 300;     // delivered completions before the kill
constexpr int CHILD_LIMIT = 5'000'000;      // never reached: the child is killed long before

std::string entryText(std::int64_t n) { return "Eintrag " + std::to_string(n) + " " + std::string(1500, 'k'); }

// Child process: runs INSERTs through Database without end and writes the id of
// every delivered completion to the pipe. Leaves only through _exit.
[[noreturn]] void runChild(const std::string& folder, int out) {
    platform::MainQueue queue;
    platform::StreamLog log(folder + "/child.log");
    Database db(queue, log, folder);
    db.connect();
    while (!db.isReady()) {
        if (!queue.busy()) _exit(2);  // opening failed
        queue.waitForWork(100);
        queue.drain();
    }
    int started = 0;
    std::function<void()> next = [&] {
        const int n = ++started;
        auto insert = std::make_shared<SqlStatement>(
            "INSERT INTO diary (category, type, date, description) VALUES (?, ?, ?, ?)");
        insert->setParameter(0, std::string("fever"));
        insert->setParameter(1, std::string("Fieber"));
        insert->setParameter(2, std::string("3.4.2024 12:00"));
        insert->setParameter(3, entryText(n));
        db.executeStatement(insert, [&, out](const SqlStatement& s) {
            const std::int64_t id = s.lastInsertRowId();
            if (write(out, &id, sizeof id) != sizeof id) _exit(3);
            if (started < CHILD_LIMIT) next();
        });
    };
    for (int i = 0; i < IN_FLIGHT; ++i) next();
    while (queue.busy()) {
        queue.waitForWork(100);
        queue.drain();
    }
    _exit(0);
}

// Reads whole ids from the pipe until EOF or, if given, until enough have come.
// Returns false on a timeout or a read error.
bool readIds(int fd, std::vector<std::int64_t>& ids, std::string& pending, std::size_t enough) {
    char buffer[4096];
    while (enough == 0 || ids.size() < enough) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 60'000) <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) return true;
        pending.append(buffer, std::size_t(n));
        while (pending.size() >= sizeof(std::int64_t)) {
            std::int64_t id;
            std::memcpy(&id, pending.data(), sizeof id);
            ids.push_back(id);
            pending.erase(0, sizeof id);
        }
    }
    return true;
}

TEST(DatabaseCrash, EveryDeliveredInsertSurvivesAKill) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        runChild(folder, fds[1]);
    }
    close(fds[1]);

    std::vector<std::int64_t> ids;
    std::string pending;
    const bool gotEnough = readIds(fds[0], ids, pending, KILL_AFTER);
    kill(child, SIGKILL);
    readIds(fds[0], ids, pending, 0);  // what was delivered before the kill landed
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(gotEnough) << "child delivered only " << ids.size() << " inserts";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status " << status;
    ASSERT_GE(ids.size(), KILL_AFTER);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder + "/app.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto column = [db](const char* sql) {
        std::vector<std::string> values;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return values;
    };
    EXPECT_EQ(column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});

    std::set<std::string> stored;
    for (auto& row : column("SELECT id || '|' || description FROM diary")) stored.insert(row);
    std::size_t missing = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Completions arrive in start order, so the i-th delivered insert is entry i + 1.
        EXPECT_EQ(ids[i], std::int64_t(i + 1));
        if (!stored.count(std::to_string(ids[i]) + "|" + entryText(std::int64_t(i + 1)))) ++missing;
    }
    EXPECT_EQ(missing, 0u) << "of " << ids.size() << " delivered inserts";
    sqlite3_close(db);
}

}  // namespace
