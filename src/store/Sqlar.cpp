#include "store/Sqlar.h"

#include <sqlite3.h>

#include <QtEndian>

namespace sqlar {

bool worthCompressing(const QByteArray& data) {
    // Photos (JPEG) do not shrink; a sample tells so without deflating them whole.
    constexpr qsizetype SAMPLE = 16 * 1024;
    if (data.size() <= 4 * SAMPLE) return true;
    const QByteArray sample = data.left(SAMPLE);
    return qCompress(sample).size() - 4 < sample.size() * 97 / 100;
}

Writer::Writer(sqlite3* db) {
    sqlite3_prepare_v2(db, "INSERT INTO sqlar(name, mode, mtime, sz, data) VALUES (?, ?, ?, ?, ?)", -1, &_insert,
                       nullptr);
}

Writer::~Writer() { sqlite3_finalize(_insert); }

bool Writer::add(const std::string& name, const QByteArray& data, std::int64_t mtime) {
    if (!_insert) return false;
    QByteArray body = data;
    if (worthCompressing(data)) {
        const QByteArray packed = qCompress(data).mid(4);  // a zlib stream, without Qt's length prefix
        if (!packed.isEmpty() && packed.size() < data.size()) body = packed;
    }
    sqlite3_reset(_insert);
    sqlite3_bind_text(_insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(_insert, 2, FILE_MODE);
    sqlite3_bind_int64(_insert, 3, mtime);
    sqlite3_bind_int64(_insert, 4, data.size());
    sqlite3_bind_blob64(_insert, 5, body.constData(), body.size(), SQLITE_TRANSIENT);
    return sqlite3_step(_insert) == SQLITE_DONE;
}

bool read(sqlite3* db, const std::string& name, QByteArray& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sz, data FROM sqlar WHERE name = ?", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    bool ok = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::int64_t size = sqlite3_column_int64(stmt, 0);
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
        const int length = sqlite3_column_bytes(stmt, 1);
        if (size >= 0 && size <= MAX_ENTRY_SIZE) {
            if (length == size) {
                out = QByteArray(data, length);
                ok = true;
            } else if (length > 0) {
                QByteArray prefixed(4, '\0');
                qToBigEndian(static_cast<quint32>(size), prefixed.data());
                prefixed.append(data, length);
                out = qUncompress(prefixed);
                ok = out.size() == size;
            }
        }
    }
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace sqlar
