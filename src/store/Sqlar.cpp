/*
 * Writes files into the `sqlar` table and reads them back through SQLite's C interface. Writer
 * keeps one prepared insert and decides for each file whether its deflated or its plain bytes go
 * into the row. Reading looks up the row first, checks its `sz` against the limits, then opens the
 * data as a blob and passes it on in pieces, copied or inflated depending on whether the stored
 * length equals `sz`. The database handle belongs to the caller and must stay open until the
 * Writer is gone.
 */
#include "store/Sqlar.h"

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace sqlar {

namespace {

struct Row {
    bool found = false;
    sqlite3_int64 rowid = 0;
    std::int64_t size = -1;
    bool null = false;  // no data at all
};

Row rowOf(sqlite3* db, const std::string& name) {
    Row row;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, sz, data IS NULL FROM sqlar WHERE name = ?", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return row;
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    // A row whose `sz` is not an integer counts as not found, so that a NULL or a text is never
    // taken for a size.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
        row.found = true;
        row.rowid = sqlite3_column_int64(stmt, 0);
        row.size = sqlite3_column_int64(stmt, 1);
        row.null = sqlite3_column_int(stmt, 2) != 0;
    }
    sqlite3_finalize(stmt);
    return row;
}

using Sink = std::function<bool(const char*, int)>;

// Expands the stored zlib stream of `blob` to exactly `size` bytes, never more.
bool inflateInto(sqlite3_blob* blob, int stored, std::int64_t size, const Sink& sink) {
    // Streaming, so that memory stays bounded whatever the data expands to
    // (Qt's qUncompress expands whole buffers).
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    std::vector<unsigned char> in(CHUNK), out(CHUNK);
    int read = 0;
    std::int64_t produced = 0;
    bool ok = false;
    for (;;) {
        // New input is read only when inflate has used up the last piece; until then next_in still
        // points into the buffer.
        if (zs.avail_in == 0 && read < stored) {
            const int n = std::min(CHUNK, stored - read);
            if (sqlite3_blob_read(blob, in.data(), n, read) != SQLITE_OK) break;
            read += n;
            zs.next_in = in.data();
            zs.avail_in = unsigned(n);
        }
        // Room for one byte beyond the stated size at most: more is refused.
        const std::int64_t room = std::min<std::int64_t>(CHUNK, size - produced + 1);
        zs.next_out = out.data();
        zs.avail_out = unsigned(room);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const int got = int(room - zs.avail_out);
        produced += got;
        // With a stated size of 100,000, a first round that fills its 65,536 bytes leaves room for
        // 34,465 in the second. A longer stream fills that too, makes 100,001 and stops here,
        // before the sink gets the piece.
        if (produced > size) break;
        if (got > 0 && !sink(reinterpret_cast<const char*>(out.data()), got)) break;
        if (rc == Z_STREAM_END) {
            // The stream ends exactly with the stored data and the stated size.
            ok = produced == size && zs.avail_in == 0 && read == stored;
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
        // Z_BUF_ERROR alone only means that this round made no progress. Once all stored bytes are
        // used up no round can, and without this exit the loop would never end.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && read == stored) break;  // cut off
    }
    // The loop is left by break and not by return, so that zlib's state is released here on
    // failure too.
    inflateEnd(&zs);
    return ok;
}

}  // namespace

bool compressedFormat(const QByteArray& data) {
    static const QByteArrayView starts[] = {
        QByteArrayView("\xFF\xD8\xFF", 3),          // JPEG
        QByteArrayView("\x89PNG\r\n\x1A\n", 8),     // PNG
        QByteArrayView("GIF8", 4),                   // GIF
        QByteArrayView("PK\x03\x04", 4),             // zip
        QByteArrayView("\x1F\x8B", 2),               // gzip
    };
    for (const QByteArrayView start : starts)
        if (data.startsWith(start)) return true;
    // WebP, and HEIF/AVIF (an ISO media file whose brand names the image format).
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP") return true;
    // An ISO media file has its box type in bytes 4 to 7 and its main brand in bytes 8 to 11; data
    // too short for them matches nothing.
    if (data.mid(4, 4) == "ftyp") {
        const QByteArray brand = data.mid(8, 4);
        for (const char* b : {"heic", "heix", "mif1", "msf1", "avif", "hevc"})
            if (brand == b) return true;
    }
    return false;
}

bool worthCompressing(const QByteArray& data) {
    if (compressedFormat(data)) return false;
    // Other data that does not shrink: a first piece tells so without deflating it whole.
    constexpr qsizetype SAMPLE = 16 * 1024;
    if (data.size() <= 4 * SAMPLE) return true;
    const QByteArray sample = data.left(SAMPLE);
    // The 4 bytes are Qt's length prefix. The sample of 16,384 bytes must deflate to fewer than
    // 15,892 (97 percent, rounded down) for the whole to be tried.
    return qCompress(sample, 1).size() - 4 < sample.size() * 97 / 100;
}

// Preparing fails when the table does not exist yet; _insert then stays null and add() returns
// false.
Writer::Writer(sqlite3* db) {
    sqlite3_prepare_v2(db, "INSERT INTO sqlar(name, mode, mtime, sz, data) VALUES (?, ?, ?, ?, ?)", -1, &_insert,
                       nullptr);
}

Writer::~Writer() { sqlite3_finalize(_insert); }

bool Writer::add(const std::string& name, const QByteArray& data, std::int64_t mtime) {
    if (!_insert) return false;
    QByteArray packed;
    // The fastest level: a database copy shrinks nearly as much, several times faster.
    if (worthCompressing(data)) packed = qCompress(data, 1).mid(4);  // a zlib stream, without Qt's length prefix
    // Equal length must keep the plain bytes: stream() takes a stored length equal to `sz` as
    // plain data and would hand out the zlib stream unexpanded.
    const QByteArray& body = !packed.isEmpty() && packed.size() < data.size() ? packed : data;
    // A statement that has been stepped takes new bindings only after a reset.
    sqlite3_reset(_insert);
    sqlite3_bind_text(_insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(_insert, 2, FILE_MODE);
    sqlite3_bind_int64(_insert, 3, mtime);
    sqlite3_bind_int64(_insert, 4, data.size());
    // The bytes stay where they are until the row is written.
    sqlite3_bind_blob64(_insert, 5, body.constData(), body.size(), SQLITE_STATIC);
    // The name is the table's primary key, so adding one a second time fails here and leaves the
    // first row as it is.
    const bool done = sqlite3_step(_insert) == SQLITE_DONE;
    // The blob was bound without a copy, and `packed` ends with this call: no pointer to it may
    // stay bound.
    sqlite3_clear_bindings(_insert);
    return done;
}

std::int64_t size(sqlite3* db, const std::string& name) {
    const Row row = rowOf(db, name);
    return row.found ? row.size : -1;
}

bool complete(sqlite3* db, const std::string& name) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sz, length(data), data IS NULL FROM sqlar WHERE name = ?", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    bool ok = false;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
        const std::int64_t size = sqlite3_column_int64(stmt, 0), stored = sqlite3_column_int64(stmt, 1);
        // With `sz` 1000, 1000 stored bytes or 1 to 999 pass, 0 or 1001 do not. NULL data passes
        // only with `sz` 0.
        ok = sqlite3_column_int(stmt, 2) ? size == 0 : size >= 0 && (stored == size || (stored > 0 && stored < size));
    }
    sqlite3_finalize(stmt);
    return ok;
}

bool stream(sqlite3* db, const std::string& name, std::int64_t maxSize, const Sink& sink) {
    const Row row = rowOf(db, name);
    if (!row.found || row.size < 0 || row.size > std::min(maxSize, MAX_ENTRY_SIZE)) return false;
    // A blob handle cannot be opened on NULL, so an empty file stored that way is answered here,
    // without a call of the sink.
    if (row.null) return row.size == 0;
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", "sqlar", "data", row.rowid, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return false;
    }
    const int stored = sqlite3_blob_bytes(blob);
    bool ok;
    if (stored == row.size) {
        // Stored as it is.
        std::vector<char> buffer(std::size_t(std::min<std::int64_t>(CHUNK, std::max(stored, 1))));
        ok = true;
        // An empty blob skips the loop and succeeds without a call of the sink.
        for (int at = 0; ok && at < stored;) {
            const int n = std::min(int(buffer.size()), stored - at);
            ok = sqlite3_blob_read(blob, buffer.data(), n, at) == SQLITE_OK && sink(buffer.data(), n);
            at += n;
        }
    } else {
        ok = stored > 0 && inflateInto(blob, stored, row.size, sink);
    }
    sqlite3_blob_close(blob);
    return ok;
}

bool read(sqlite3* db, const std::string& name, QByteArray& out, std::int64_t maxSize) {
    const std::int64_t stated = size(db, name);
    if (stated < 0 || stated > std::min(maxSize, MAX_ENTRY_SIZE)) return false;
    // Collected apart, so that a failure halfway leaves `out` as it was.
    QByteArray data;
    if (!stream(db, name, maxSize, [&](const char* d, int n) {
            data.append(d, n);
            return true;
        }))
        return false;
    out = std::move(data);
    return true;
}

}  // namespace sqlar
