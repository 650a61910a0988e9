/*
 * Tests the sqlar archive code on entries it wrote itself, on an archive made by the sqlite3 shell
 * and on entries whose data or stated size is wrong. Content has to come back byte for byte, and
 * damaged entries have to be refused. Each test that needs an archive builds its own, in memory or
 * in a temporary folder. The memory test builds its archive first, then reads it in forked
 * children that report their growth through a pipe and their verdict as exit status.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <iostream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/Sqlar.h"

namespace {

// The fixed seed gives the same bytes on each run, so whether they compress is not left to chance.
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
    // -1 stands for a missing entry, as 0 is the length of an empty one.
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
    // "tiny" cannot gain: a zlib stream spends 6 bytes on its header and checksum alone. "empty"
    // has nothing to shrink.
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
        // The buffer starts filled so that the empty entry proves something: a read that left it
        // alone would fail the comparison.
        QByteArray back("unchanged");
        EXPECT_TRUE(sqlar::read(db, c.name, back));
        EXPECT_EQ(back, c.data);
        // The comparison is strict, so data stored as it is, 5000 bytes for 5000, counts as not
        // compressed.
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
    // Only 10 bytes of the stream are left while the entry still states 100000.
    EXPECT_FALSE(sqlar::read(db, "repeats", none));
    // SQLite reckons in 64 bits, so 1 << 40 is a stated size of 1 TiB, against 5000 bytes of data.
    EXPECT_FALSE(sqlar::read(db, "noise", none));
    sqlite3_close(db);
}

TEST(Sqlar, ReadsWhatTheSqliteShellWrites) {
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty()) GTEST_SKIP() << "no sqlite3 shell";
    QTemporaryDir dir;
    // One content that deflates well and one that does not, to cover both ways of storing an
    // entry.
    const QByteArray repeats(20000, 'y'), random = noise(3000);
    for (const auto& [name, data] : {std::pair<QString, QByteArray>{"a.txt", repeats}, {"b.bin", random}}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QProcess p;
    // Running inside the folder lets the files be given by bare names, under which they are looked
    // up below.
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

namespace {

// The resident memory of this process now, in bytes.
std::int64_t residentBytes() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    // The second field counts resident pages: 1200 pages of 4096 bytes are 4,915,200 bytes. If the
    // file cannot be opened, the result 0 makes the growth look larger, not smaller.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace

// Data that expands to 64 MiB, once stated as 1 MiB (a bomb) and once as what
// it is: the bomb is refused and the other read through, each in a child
// process whose peak memory grows by less than a quarter of that.
TEST(Sqlar, ExpandingCostsAFixedAmountOfMemoryWhateverTheDataClaims) {
    constexpr std::int64_t EXPANDED = std::int64_t(64) << 20, BUDGET = std::int64_t(16) << 20;
    QTemporaryDir dir;
    const std::string path = dir.filePath("bomb.sqlar").toStdString();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sqlar::CREATE_TABLE, nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // qCompress puts a 4-byte length before the zlib stream, and an entry holds the bare
        // stream. The block also frees the 64 MiB array before the children are forked.
        const QByteArray stream = qCompress(QByteArray(qsizetype(EXPANDED), '\0'), 9).mid(4);
        // The stream must be shorter than both stated sizes, as an entry whose data is as long as
        // its stated size counts as uncompressed.
        ASSERT_LT(stream.size(), 1 << 20);
        for (const auto& [name, size] : {std::pair<const char*, std::int64_t>{"bomb", 1 << 20}, {"honest", EXPANDED}}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO sqlar VALUES (?, 33188, 0, ?, ?)", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, size);
            sqlite3_bind_blob(st, 3, stream.constData(), int(stream.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    struct Case {
        const char* name;
        std::function<bool(sqlite3*)> read;
    };
    const Case cases[] = {
        {"the bomb read whole is refused",
         [](sqlite3* archive) {
             QByteArray out;
             return !sqlar::read(archive, "bomb", out);
         }},
        {"the bomb streamed is refused after its stated size",
         [](sqlite3* archive) {
             std::int64_t got = 0;
             const bool ok = sqlar::stream(archive, "bomb", sqlar::MAX_ENTRY_SIZE, [&](const char*, int n) {
                 got += n;
                 return true;
             });
             // Some output may arrive before the refusal, but no more than the 1,048,576 bytes
             // stated.
             return !ok && got <= (1 << 20);
         }},
        {"the honest entry streamed is read to its end",
         [&](sqlite3* archive) {
             std::int64_t got = 0;
             const bool ok = sqlar::stream(archive, "honest", sqlar::MAX_ENTRY_SIZE, [&](const char*, int n) {
                 got += n;
                 // Checks the size of each piece too: for one above CHUNK the callback answers
                 // false.
                 return n <= sqlar::CHUNK;
             });
             return ok && got == EXPANDED;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // A process's peak memory never falls, so each case needs a process of its own; otherwise
        // a large peak would hide those after it.
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            const std::int64_t before = residentBytes();
            sqlite3* archive = nullptr;
            // Opened in the child because an SQLite connection must not be carried across a fork;
            // the parent closed its own before.
            sqlite3_open_v2(path.c_str(), &archive, SQLITE_OPEN_READONLY, nullptr);
            const bool right = c.read(archive);
            sqlite3_close(archive);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // Linux gives ru_maxrss in KiB, hence the factor 1024.
            const std::int64_t growth = std::int64_t(usage.ru_maxrss) * 1024 - before;
            [[maybe_unused]] const auto written = write(pipeEnds[1], &growth, sizeof growth);
            // _exit skips the exit handlers and the flushing of output buffers copied from the
            // parent.
            _exit(right ? 0 : 1);
        }
        // With the parent's write end closed, the read below ends even if the child dies without
        // writing. The growth then stays -1, which is under the budget, so the exit status has to
        // reveal it.
        close(pipeEnds[1]);
        std::int64_t growth = -1;
        [[maybe_unused]] const auto got = read(pipeEnds[0], &growth, sizeof growth);
        close(pipeEnds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_LT(growth, BUDGET) << "peak memory grew by " << growth / 1024 << " KiB";
        std::cout << c.name << ": peak memory grew by " << growth / 1024 << " KiB\n";
    }
}

// Whether data is deflated is decided by what it is: formats that are
// compressed already are told by their first bytes, whatever their size.
TEST(Sqlar, CompressedFormatsAreToldByTheirFirstBytes) {
    struct Case {
        const char* what;
        QByteArray start;
        bool compressed;
    };
    // Starts that contain zero bytes need an explicit length, or they would end at the first zero.
    // The HEIC literal is split because "\x18f" would be read as one longer hex escape.
    const Case cases[] = {
        {"JPEG", QByteArray("\xFF\xD8\xFF\xE0", 4), true},
        {"PNG", QByteArray("\x89PNG\r\n\x1A\n", 8), true},
        {"GIF", "GIF89a", true},
        {"WebP", QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), true},
        {"HEIC", QByteArray("\0\0\0\x18" "ftypheic", 12), true},
        {"zip", "PK\x03\x04", true},
        {"gzip", QByteArray("\x1F\x8B\x08", 3), true},
        {"an SQLite database", "SQLite format 3", false},
        {"text", "Fieber am Abend", false},
        {"a RIFF that is not WebP", QByteArray("RIFF\0\0\0\0WAVEfmt ", 16), false},
        {"almost JPEG", QByteArray("\xFF\xD8", 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The filling of one repeated letter would deflate very well, so a refusal can only come
        // from the first bytes. Size 0 leaves the signature alone.
        for (const int size : {0, 1000, 200000}) {
            const QByteArray data = c.start + QByteArray(size, 'a');
            EXPECT_EQ(sqlar::compressedFormat(data), c.compressed);
            EXPECT_EQ(sqlar::worthCompressing(data), !c.compressed);
        }
    }
}
