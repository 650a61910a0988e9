#pragma once
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite Archive format, as the sqlite3 shell reads and writes it with -A:
// one table `sqlar` with a row per file, its data zlib-compressed when that is
// smaller and stored as it is otherwise (the row's `sz` tells which).
namespace sqlar {

constexpr const char* CREATE_TABLE =
    "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB)";
// A regular file, rw-r--r--.
constexpr int FILE_MODE = 0100644;
// Larger entries are refused before anything is read of them.
constexpr std::int64_t MAX_ENTRY_SIZE = std::int64_t(1) << 30;
// The most a read holds in memory at once, whatever the entry: its stored data
// and its expanded data are read in pieces of this size.
constexpr int CHUNK = 64 * 1024;

// Adds files to an open archive whose table exists.
class Writer {
public:
    explicit Writer(sqlite3* db);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool add(const std::string& name, const QByteArray& data, std::int64_t mtime);

private:
    sqlite3_stmt* _insert = nullptr;
};

// Whether the data begins as a format that is compressed already (JPEG, PNG,
// GIF, WebP, HEIF, zip, gzip): deflating it again gains nothing.
bool compressedFormat(const QByteArray& data);
// Whether deflating the data is likely to make it smaller, judged by its
// content: never for a compressed format, else by deflating a first piece of
// large data (small data is simply tried); data that is deflated is stored so
// only when it got smaller.
bool worthCompressing(const QByteArray& data);

// An entry's size as its row states it (`sz`); -1 when there is no such entry.
std::int64_t size(sqlite3* db, const std::string& name);

// Whether the entry is there with data that fits its `sz`, judged by its row
// alone: stored as it is at exactly that length, or deflated into fewer bytes
// (which only reading it tells apart from damage).
bool complete(sqlite3* db, const std::string& name);

// Reads one file and hands its expanded data to `sink` piece by piece (at most
// CHUNK bytes each); the sink returns false to stop. True only when the entry
// exists, its `sz` is at most `maxSize`, the data expands to exactly `sz` bytes
// (never more is expanded) and the sink took every piece.
bool stream(sqlite3* db, const std::string& name, std::int64_t maxSize,
            const std::function<bool(const char* data, int size)>& sink);

// One file read back and expanded; false when missing, damaged or larger than `maxSize`.
bool read(sqlite3* db, const std::string& name, QByteArray& out, std::int64_t maxSize = MAX_ENTRY_SIZE);

}  // namespace sqlar
