#pragma once
#include <QByteArray>
#include <cstdint>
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
// Larger entries are refused before anything is allocated for them.
constexpr std::int64_t MAX_ENTRY_SIZE = std::int64_t(1) << 30;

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

// Whether deflating the data is likely to make it smaller (judged on a sample
// of large data); data that is deflated is stored so only when it got smaller.
bool worthCompressing(const QByteArray& data);

// One file read back and expanded; false when missing, damaged or too large.
bool read(sqlite3* db, const std::string& name, QByteArray& out);

}  // namespace sqlar
