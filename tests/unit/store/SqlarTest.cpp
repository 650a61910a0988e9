#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "store/Sqlar.h"

namespace {

QByteArray noise(int size) {
    QByteArray b(size, '\0');
    QRandomGenerator g(5);
    for (auto& c : b) c = static_cast<char>(g.bounded(256));
    return b;
}

// The stored length of an entry's data.
std::int64_t storedLength(sqlite3* db, const std::string& name) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT length(data) FROM sqlar WHERE name = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const std::int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

}  // namespace

TEST(Sqlar, CompressesOnlyWhatGetsSmallerAndReadsBothBack) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sqlar::CREATE_TABLE, nullptr, nullptr, nullptr), SQLITE_OK);
    struct Case {
        const char* name;
        QByteArray data;
        bool compressed;
    };
    const Case cases[] = {{"repeats", QByteArray(100000, 'x'), true},
                          {"noise", noise(5000), false},
                          {"tiny", "ab", false},
                          {"empty", QByteArray(), false}};
    {
        sqlar::Writer writer(db);
        for (const auto& c : cases) ASSERT_TRUE(writer.add(c.name, c.data, 1700000000)) << c.name;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray back("unchanged");
        EXPECT_TRUE(sqlar::read(db, c.name, back));
        EXPECT_EQ(back, c.data);
        EXPECT_EQ(storedLength(db, c.name) < c.data.size(), c.compressed);
    }
    QByteArray none;
    EXPECT_FALSE(sqlar::read(db, "missing", none));
    EXPECT_FALSE(sqlar::worthCompressing(noise(200000)));
    EXPECT_TRUE(sqlar::worthCompressing(QByteArray(200000, 'z')));
    EXPECT_TRUE(sqlar::worthCompressing(noise(1000)));  // small: simply tried
    // A compressed entry whose data was cut, and one that claims a size beyond the limit.
    sqlite3_exec(db, "UPDATE sqlar SET data = substr(data, 1, 10) WHERE name = 'repeats';"
                     "UPDATE sqlar SET sz = 1 << 40 WHERE name = 'noise';",
                 nullptr, nullptr, nullptr);
    EXPECT_FALSE(sqlar::read(db, "repeats", none));
    EXPECT_FALSE(sqlar::read(db, "noise", none));
    sqlite3_close(db);
}

TEST(Sqlar, ReadsWhatTheSqliteShellWrites) {
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty()) GTEST_SKIP() << "no sqlite3 shell";
    QTemporaryDir dir;
    const QByteArray repeats(20000, 'y'), random = noise(3000);
    for (const auto& [name, data] : {std::pair<QString, QByteArray>{"a.txt", repeats}, {"b.bin", random}}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(shell, {"-A", "-c", "-f", "x.sqlar", "a.txt", "b.bin"});
    ASSERT_TRUE(p.waitForFinished(10000));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.filePath("x.sqlar").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    QByteArray a, b;
    EXPECT_TRUE(sqlar::read(db, "a.txt", a));
    EXPECT_TRUE(sqlar::read(db, "b.bin", b));
    EXPECT_EQ(a, repeats);
    EXPECT_EQ(b, random);
    sqlite3_close(db);
}
