#pragma once
#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <map>
#include <string>
#include <vector>

namespace backup_test {

// Every row of the app's tables, each value with its storage class and its
// exact bytes, and sqlite_sequence, so that two snapshots are equal only when
// the data is byte-identical.
using Snapshot = std::map<std::string, std::vector<std::vector<std::string>>>;

inline Snapshot snapshot(const std::string& path) {
    Snapshot out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    for (const char* table : {"baby", "milestones", "planner", "diary", "sqlite_sequence"}) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        auto& rows = out[table];
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
                row.push_back(std::to_string(sqlite3_column_type(st, i)) + ":" +
                              std::string(b ? b : "", static_cast<size_t>(sqlite3_column_bytes(st, i))));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The .jpg files of a folder with their bytes.
inline std::map<std::string, QByteArray> pictures(const std::string& dir) {
    std::map<std::string, QByteArray> out;
    for (const auto& name : QDir(QString::fromStdString(dir)).entryList({"*.jpg"}, QDir::Files)) {
        QFile f(QDir(QString::fromStdString(dir)).filePath(name));
        if (f.open(QIODevice::ReadOnly)) out[name.toStdString()] = f.readAll();
    }
    return out;
}

}  // namespace backup_test
