/*
 * Writes the app's database and its pictures into a single SQLite archive file, checks such a
 * file, and copies a database over the live one. On writing, a checked database copy is the source
 * of the rows, counts and picture names; everything goes into a ".part" file, which is verified
 * and then renamed. On reading, the manifest is judged first, then the database, then each
 * picture, and the first thing that does not fit ends the check. Failures of the device travel as
 * a write problem, apart from refusals of the archive itself. File writes, renames, removals and
 * syncs go through one replaceable set of file operations shared by all functions here.
 */
#include "store/Backup.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "platform/Threads.h"
#include "store/Database.h"
#include "store/FileOps.h"
#include "store/PictureName.h"
#include "store/Sqlar.h"

namespace backup {

const char* const REFUSED_DAMAGED =
    "Die Sicherung ist beschädigt oder unvollständig und kann nicht eingespielt werden. Ihre Daten bleiben "
    "unverändert.";
const char* const REFUSED_FOREIGN = "Diese Datei ist keine Mimbelo-Sicherung. Ihre Daten bleiben unverändert.";
const char* const REFUSED_PICTURE =
    "Ein Bild in der Sicherung ist beschädigt, deshalb wird sie nicht eingespielt. Ihre Daten bleiben "
    "unverändert.";
const char* const REFUSED_EMPTY = "Die Sicherung enthält keine Einträge. Ihre Daten bleiben unverändert.";
const char* const REFUSED_UNREADABLE =
    "Die App darf diese Datei nicht lesen. Bitte prüfen Sie die Speicherrechte der App. Ihre Daten bleiben "
    "unverändert.";

namespace {

FileOps systemOps;
// Not owned: whatever setFileOps() puts here must live as long as anything in this file may run.
FileOps* ops = &systemOps;

using DbPtr = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

// SQLite usually hands out a handle even when opening fails, because the error text is kept in it.
// A non-null result therefore does not mean an open database; callers look at sqlite3_errcode() or
// let their first query fail. Extended codes are on, so a comparison with a primary code needs a
// mask of 0xff.
DbPtr open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (db) sqlite3_extended_result_codes(db, 1);
    return DbPtr(db, &sqlite3_close_v2);
}

// Runs a statement to its end and gives every row's columns as text; false on an error.
bool rows(sqlite3* db, const std::string& sql, std::vector<std::vector<std::string>>& out) {
    // New rows are appended to what `out` already holds, so a caller that reuses its vector clears
    // it first. After a failure halfway, the rows read until then stay in it.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // SQL NULL and an empty text both come out as "", so a query that must tell them apart
            // has to do so in SQL.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            row.emplace_back(t ? t : "");
        }
        out.push_back(std::move(row));
    }
    // The step's result is kept in rc and judged after this, so the statement is released on the
    // error path too.
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Lower-case hex, 64 characters. Checksums are compared as plain strings, so the manifest must
// hold the same form; a missing checksum reads as an empty string and never matches.
QString sha256(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

bool readFile(const std::string& path, QByteArray& out) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    // readAll() gives back what it got without reporting a failure, so only the file's error state
    // tells a broken read from a short file.
    return f.error() == QFileDevice::NoError;
}

std::string folderOf(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

// A new file written through the file operations, piece by piece, synced and
// closed by finish(). The errno of the first failure, or 0.
class OutFile {
public:
    // `durable`: synced by finish(); a file only read back in a check needs no sync.
    explicit OutFile(const std::string& path, bool durable = true) : _fd(ops->create(path)), _durable(durable) {
        // The first error sticks: later writes do nothing and finish() returns it. An errno of 0
        // becomes EIO, since 0 would mean success.
        if (_fd < 0) _error = errno ? errno : EIO;
    }
    ~OutFile() {
        // Reached with an open file only when finish() was not called; an error in closing is then
        // lost.
        if (_fd >= 0) ops->close(_fd);
    }
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    bool write(const char* data, std::size_t size) {
        // Short writes continue where they stopped; no progress is a full device.
        for (std::size_t done = 0; !_error && done < size;) {
            const long n = ops->write(_fd, data + done, size - done);
            // A signal interrupted the call before anything was written, so the same piece is
            // tried again. In a write of 100 bytes that gives 60, then EINTR, then 40, done goes
            // 60, 60, 100.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) _error = errno ? errno : EIO;
            else if (n == 0) _error = ENOSPC;
            else done += std::size_t(n);
        }
        return !_error;
    }
    int finish() {
        // The sync comes before the close because it needs the descriptor, and the close is done
        // even if the sync failed. A close can itself report a late write error, so it counts
        // unless an earlier error is already held.
        if (!_error && _durable && ops->sync(_fd) != 0) _error = errno ? errno : EIO;
        if (_fd >= 0 && ops->close(_fd) != 0 && !_error) _error = errno ? errno : EIO;
        // Keeps the destructor from closing the same descriptor a second time.
        _fd = -1;
        return _error;
    }
    int error() const { return _error; }

private:
    int _fd;
    bool _durable;
    int _error = 0;
};

// Each table's name with its count.
std::array<std::pair<const char*, std::int64_t*>, 5> countsOf(Counts& c) {
    // The names serve both as table names in SQL and as keys in the manifest, so renaming one
    // changes the archive format. The pointers lead into `c`, which must outlive the array.
    return {{{"baby", &c.baby},
             {"milestones", &c.milestones},
             {"planner", &c.planner},
             {"diary", &c.diary},
             {"doses", &c.doses}}};
}

// The name is put into the SQL text as it is, so this is for the fixed names of countsOf().
bool hasTable(sqlite3* db, const std::string& table) {
    std::vector<std::vector<std::string>> r;
    return rows(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '" + table + "'", r) && !r.empty();
}

QJsonObject countsJson(Counts c) {
    QJsonObject o;
    for (const auto& [table, count] : countsOf(c)) o.insert(table, double(*count));
    return o;
}

// A whole number between 0 and MAX_ID, as JSON holds it.
bool wholeNumber(const QJsonValue& v, std::int64_t& out) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    // Written as a negated "inside the range" so that NaN fails too, and placed before the cast,
    // which is undefined for a double out of range. 12 passes; 12.5 fails as its floor is 12, and
    // -1 fails the lower bound.
    if (!(d >= 0 && d <= double(MAX_ID)) || std::floor(d) != d) return false;
    out = static_cast<std::int64_t>(d);
    return true;
}

// The manifest's counts; a backup made before doses existed lists none for them.
bool countsFromJson(const QJsonValue& v, Counts& c, bool& hasDoses) {
    if (!v.isObject()) return false;
    // Tells a missing key from a bad one: without "doses" the count is skipped and the caller
    // fills it in, while a "doses" that is no whole number fails like the others.
    hasDoses = v.toObject().contains("doses");
    for (const auto& [table, count] : countsOf(c)) {
        if (std::string(table) == "doses" && !hasDoses) continue;
        if (!wholeNumber(v.toObject().value(table), *count)) return false;
    }
    return true;
}

// An entry's stated size against the manifest's, where the manifest states one.
bool sizeMatches(const QJsonObject& listed, std::int64_t stated) {
    // No stated size is accepted here. A check that relies on the size, as the one after writing
    // does, has to ask for the key itself.
    if (!listed.contains("size")) return true;
    std::int64_t size = 0;
    return wholeNumber(listed.value("size"), size) && size == stated;
}

// The objects of a database's schema: type, name, table and CREATE text.
using Schema = std::set<std::vector<std::string>>;

bool schemaOf(sqlite3* db, Schema& out) {
    std::vector<std::vector<std::string>> r;
    // Indexes that SQLite makes by itself have no CREATE text; coalesce gives them an empty one,
    // so they are compared by type, name and table.
    if (!rows(db, "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master", r)) return false;
    out.insert(r.begin(), r.end());
    return true;
}

// The schema the app creates: the first four tables, and what the tables added
// later bring (an archive of an older version lacks them).
struct AppSchema {
    Schema base, added;
};

const AppSchema& appSchema() {
    // Built once, on the first call, by running the app's own CREATE statements in a database in
    // memory. The comparison so follows the statements in Database without a second list to
    // maintain.
    static const AppSchema schema = [] {
        AppSchema s;
        auto db = open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        for (const auto& statement : Database::baseTables())
            sqlite3_exec(db.get(), statement.c_str(), nullptr, nullptr, nullptr);
        // Taken before the later tables are created; the order is what separates base from added.
        schemaOf(db.get(), s.base);
        for (const auto& statement : Database::addedTables())
            sqlite3_exec(db.get(), statement.c_str(), nullptr, nullptr, nullptr);
        Schema all;
        schemaOf(db.get(), all);
        // Whatever was not there in the first snapshot came with the later statements, including
        // indexes that belong to those tables.
        for (const auto& object : all)
            if (!s.base.count(object)) s.added.insert(object);
        return s;
    }();
    return schema;
}

// Whether the database is exactly what the app creates: the same CREATE
// statements (so no constraint, trigger, view, index or table of its own), text
// in UTF-8, and ids and sqlite_sequence far from SQLite's end of ids.
bool hasAppSchema(sqlite3* db, std::string& why) {
    const AppSchema& app = appSchema();
    Schema schema;
    if (!schemaOf(db, schema)) return why = "cannot read the schema", false;
    // Two passes: everything in base must be present, and anything present must be in base or
    // added. A lacking later table passes, but a table with one changed column fails, because its
    // CREATE text differs.
    for (const auto& object : app.base)
        if (!schema.count(object)) return why = "missing or different: " + object[3], false;
    for (const auto& object : schema)
        if (!app.base.count(object) && !app.added.count(object)) return why = "not the app's: " + object[3], false;
    std::vector<std::vector<std::string>> r;
    if (!rows(db, "PRAGMA encoding", r) || r.size() != 1 || r[0][0] != "UTF-8") return why = "text encoding", false;
    std::set<std::string> tables;
    // These names have just been matched against the app's schema, so they can be put into the SQL
    // below. sqlite_sequence is left out because it has no id column and is checked on its own.
    for (const auto& object : schema)
        if (object[0] == "table" && object[1] != "sqlite_sequence") tables.insert(object[1]);
    const std::string max = std::to_string(MAX_ID);
    r.clear();
    // SQLite does not hold this table's columns to a type, so typeof is asked as well as the
    // range; a text such as 'abc' is not accepted as a number.
    if (!rows(db, "SELECT name, typeof(seq), seq BETWEEN 0 AND " + max + " FROM sqlite_sequence", r))
        return why = "cannot read sqlite_sequence", false;
    std::set<std::string> sequences;
    // Each row must name one of the tables found above, at most once, and hold an integer within
    // the range. A table without a row is fine.
    for (const auto& row : r)
        if (!tables.count(row[0]) || !sequences.insert(row[0]).second || row[1] != "integer" || row[2] != "1")
            return why = "sqlite_sequence: " + row[0], false;
    for (const auto& table : tables) {
        r.clear();
        // An empty table has no max(id); coalesce makes it 0, which passes. Only the highest id is
        // looked at, since that is the one new ids continue from.
        if (!rows(db, "SELECT coalesce(max(id), 0) BETWEEN 0 AND " + max + " FROM " + table, r) || r.size() != 1 ||
            r[0][0] != "1")
            return why = "ids of " + table, false;
    }
    return true;
}

// Leaves writeProblem empty, which marks the archive as the cause; verifyInto() then looks for
// damage in the file's structure. The message is for the parent, the detail for the technical
// record.
Verified refuse(const char* message, std::string detail) {
    Verified v;
    v.message = message;
    v.detail = std::move(detail);
    return v;
}

// Carries no message from the REFUSED texts: the archive was not judged, the device failed.
Verified cannotWrite(int error, std::string detail) {
    Verified v;
    v.writeProblem = write_problem::fromErrno(error);
    v.detail = std::move(detail) + ": " + std::strerror(error);
    return v;
}

void removeQuietly(const std::string& path) {
    // Cleaning up often happens while an earlier failure is being handled, and removing a file
    // that is not there sets errno as well.
    const int saved = errno;
    ops->remove(path);
    errno = saved;
}

// Streams an entry against the file at `path`, taking its checksum: true when
// the entry reads to its end with exactly the file's bytes. `differs` tells a
// file that is missing or other from an entry that cannot be read.
bool sameAsFile(sqlite3* archive, const std::string& entry, const std::string& path, QString& hash, bool& differs) {
    QFile file(QString::fromStdString(path));
    // The sizes are compared first, so a picture of another length costs no reading.
    differs = !file.open(QIODevice::ReadOnly) || file.size() != sqlar::size(archive, entry);
    if (differs) return false;
    QCryptographicHash sum(QCryptographicHash::Sha256);
    QByteArray mine;
    const bool read = sqlar::stream(archive, entry, MAX_PICTURE_SIZE, [&](const char* data, int size) {
        sum.addData(QByteArrayView(data, size));
        mine.resize(size);
        // Compares piece by piece, so the file is never held in memory whole. A false result tells
        // the stream that no more is wanted.
        differs = file.read(mine.data(), size) != size || std::memcmp(mine.constData(), data, std::size_t(size)) != 0;
        return !differs;
    });
    // Covers the whole entry only when the function returns true; after a difference it is the sum
    // of the part read so far.
    hash = QString::fromLatin1(sum.result().toHex());
    return read && !differs && file.atEnd();
}

// A picture read for the archive, with its checksum.
struct LoadedPicture {
    std::string name;
    bool found = false;  // a picture's name, and the file could be read
    QByteArray data;
    QString sum;
};

// The next pictures from `first` on, read and their checksums taken on a few
// threads at once: as many as fit in a batch of bounded memory, at least one.
std::vector<LoadedPicture> loadPictures(const std::vector<std::string>& names, std::size_t first,
                                        const std::string& folder) {
    constexpr std::int64_t BATCH_BYTES = std::int64_t(16) << 20;
    constexpr std::size_t BATCH_COUNT = 64;
    std::vector<LoadedPicture> batch;
    std::int64_t bytes = 0;
    for (std::size_t i = first; i < names.size() && batch.size() < BATCH_COUNT; ++i) {
        // A file that does not exist has size 0 here, so it takes none of the byte budget and is
        // found missing when it is read.
        const std::int64_t size = QFileInfo(QString::fromStdString(folder + "/" + names[i])).size();
        // The first picture is taken whatever its size, or one above the limit would never be
        // passed. With three pictures of 6 MiB the batch stops at two: 12 fits into 16, 18 does
        // not.
        if (!batch.empty() && bytes + size > BATCH_BYTES) break;
        bytes += size;
        batch.push_back({names[i]});
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each thread draws the next index from the shared counter, so no two touch the same
        // element. The vector must not grow while they run, as that would move its elements.
        for (std::size_t i; (i = next++) < batch.size();) {
            LoadedPicture& p = batch[i];
            // The name is tested before it becomes part of a path, so a database row with another
            // kind of name counts as a picture not found.
            p.found = isPictureName(p.name) && readFile(folder + "/" + p.name, p.data);
            if (p.found) p.sum = sha256(p.data);
        }
    };
    // Where the platform has no threads besides the UI thread, this one reads them all.
    const unsigned helpers = !platform::BACKGROUND_THREADS ? 0u
                             : std::min<unsigned>({3u, std::max(1u, std::thread::hardware_concurrency()) - 1,
                                                   unsigned(batch.size()) - 1});
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    // This thread works along, hence one helper fewer than there are cores or pictures: with 8
    // cores and 2 pictures there is 1 helper, with 64 pictures there are 3. An unknown core count
    // is reported as 0 and gives none.
    work();
    // The threads refer to local variables of this function, so all must have ended before it
    // returns.
    for (auto& t : threads) t.join();
    return batch;
}

// How far an archive is checked.
enum class Check {
    Extract,  // every entry read and checked, the database and pictures extracted into the staging folder
    Read,     // every entry read and checked, only the database extracted (to check it)
    // An archive just written from data whose checksums were taken while it was
    // copied in: every byte was read once then; the pictures are checked by
    // their rows (present, with the sizes listed), the database as by Read.
    Written,
};

Verified verifyEntries(sqlite3* archive, const std::string& staging, Check check, const std::string& currentDir);

// Reads and checks the archive; extracts into `staging` as `check` says.
Verified verifyInto(const std::string& archivePath, const std::string& staging, Check check,
                    const std::string& currentDir = {}) {
    const QFileInfo file(QString::fromStdString(archivePath));
    if (!file.isFile()) return refuse(REFUSED_DAMAGED, "no such file");
    if (!file.isReadable()) return refuse(REFUSED_UNREADABLE, "the file may not be read");
    // Opening reads nothing of the file's content yet. A file that is no database is noticed by
    // the first query below.
    auto archive = open(archivePath, SQLITE_OPEN_READONLY);
    if (!archive || sqlite3_errcode(archive.get()) != SQLITE_OK)
        return refuse(REFUSED_DAMAGED, "cannot open the archive");
    std::vector<std::vector<std::string>> r;
    if (!rows(archive.get(), "SELECT name FROM sqlite_master WHERE type = 'table'", r)) {
        // The mask reduces an extended code to its primary one: 267 & 0xff is 11, SQLITE_CORRUPT.
        const bool cut = (sqlite3_errcode(archive.get()) & 0xff) == SQLITE_CORRUPT;
        return refuse(cut ? REFUSED_DAMAGED : REFUSED_FOREIGN, std::string("archive: ") + sqlite3_errmsg(archive.get()));
    }
    bool archiveTable = false;
    for (const auto& t : r) archiveTable = archiveTable || t[0] == "sqlar";
    Verified v = archiveTable ? verifyEntries(archive.get(), staging, check, currentDir) : refuse(REFUSED_FOREIGN, "no sqlar table");
    // An SQLite file: a cut-off or damaged one is told apart from a foreign one.
    // Every entry's bytes were checked as they were read; the file's structure
    // is checked only to tell why one was refused, so that each byte is read once.
    if (!v.ok && !v.writeProblem) {
        // The detail in `v` is a copy, so the handle can be closed before the file is opened anew.
        // If the structure turns out damaged, that replaces the earlier reason, even one that
        // called the file foreign.
        archive.reset();
        if (const std::string integrity = integrityCheck(archivePath); !integrity.empty())
            return refuse(REFUSED_DAMAGED, "archive: " + integrity + " (" + v.detail + ")");
    }
    return v;
}

Verified verifyEntries(sqlite3* archive, const std::string& staging, Check check, const std::string& currentDir) {
    const bool extractPictures = check == Check::Extract;

    QByteArray manifestText;
    if (!sqlar::read(archive, MANIFEST, manifestText, MAX_MANIFEST_SIZE))
        return refuse(REFUSED_FOREIGN, "no readable manifest");
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(manifestText, &parseError);
    const QJsonObject manifest = doc.object();
    if (parseError.error != QJsonParseError::NoError || manifest.value("format").toString() != FORMAT)
        return refuse(REFUSED_FOREIGN, "manifest is not ours");
    // toInt() gives 0 for a missing version or one that is no number, so these are refused here as
    // well, unless VERSION were ever 0.
    if (manifest.value("version").toInt() != VERSION) return refuse(REFUSED_FOREIGN, "unknown manifest version");

    // Refusals below return a Verified of their own, so the paths gathered in this one reach the
    // caller only together with ok.
    Verified v;
    if (!QDir().mkpath(QString::fromStdString(staging + "/pictures")))
        return cannotWrite(errno ? errno : EIO, "cannot create " + staging);
    // Each entry is expanded piece by piece into its file and its checksum.
    auto extract = [&](const std::string& entry, std::int64_t maxSize, const std::string& to, QString& hash,
                       int& writeError) {
        QCryptographicHash sum(QCryptographicHash::Sha256);
        std::unique_ptr<OutFile> out;
        if (!to.empty()) {
            removeQuietly(to);  // from an earlier check into the same folder
            out = std::make_unique<OutFile>(to, check == Check::Extract);
        }
        // Set on every call, so a failure can be told apart afterwards: a nonzero value is the
        // device's fault, zero with a false result is the entry's.
        writeError = out ? out->error() : 0;
        if (writeError) return false;
        const bool read = sqlar::stream(archive, entry, maxSize, [&](const char* data, int size) {
            sum.addData(QByteArrayView(data, size));
            return !out || out->write(data, std::size_t(size));
        });
        // Run even after a failed read, to close the file. A failed write also ends the stream, so
        // the write error is the one to report.
        if (out) writeError = out->finish();
        hash = QString::fromLatin1(sum.result().toHex());
        return read && !writeError;
    };

    const QJsonObject dbInfo = manifest.value("database").toObject();
    // The stated size is compared before anything is expanded, so a mismatch is found without
    // writing a file.
    if (!sizeMatches(dbInfo, sqlar::size(archive, DATABASE_ENTRY)))
        return refuse(REFUSED_DAMAGED, "database size differs from the manifest");
    v.databasePath = staging + "/" + DATABASE_ENTRY;
    QString hash;
    int writeError = 0;
    if (!extract(DATABASE_ENTRY, sqlar::MAX_ENTRY_SIZE, v.databasePath, hash, writeError)) {
        if (writeError) return cannotWrite(writeError, "cannot extract the database");
        return refuse(REFUSED_DAMAGED, "no readable database");
    }
    // Compared before SQLite opens the extracted file, so the checks below run on exactly the
    // bytes the manifest describes.
    if (hash != dbInfo.value("sha256").toString()) return refuse(REFUSED_DAMAGED, "database checksum");
    // A database just written is the copy that passed integrity_check, byte for byte.
    const std::string integrity = check == Check::Written ? std::string() : integrityCheck(v.databasePath);
    if (!integrity.empty()) return refuse(REFUSED_DAMAGED, "database: " + integrity);
    {
        auto db = open(v.databasePath, SQLITE_OPEN_READONLY);
        std::string why;
        if (!db || !hasAppSchema(db.get(), why)) return refuse(REFUSED_FOREIGN, "the database is not the app's: " + why);
        Counts listed;
        bool listsDoses = false;
        if (!countRows(db.get(), v.counts) || !countsFromJson(manifest.value("counts"), listed, listsDoses))
            return refuse(REFUSED_DAMAGED, "row counts unreadable");
        // A manifest without doses cannot contradict the database, so the counted value stands in
        // and the comparison decides on the other four tables.
        if (!listsDoses) listed.doses = v.counts.doses;
        if (!(listed == v.counts)) return refuse(REFUSED_DAMAGED, "row counts differ from the manifest");
    }

    if (!manifest.value("pictures").isArray()) return refuse(REFUSED_FOREIGN, "manifest lists no pictures");
    std::set<std::string> names;
    for (const auto& entry : manifest.value("pictures").toArray()) {
        const QJsonObject p = entry.toObject();
        const std::string name = p.value("name").toString().toStdString();
        // The name becomes part of a path in the staging folder, so it is tested before any use. A
        // second entry of the same name would write over the first, so duplicates are refused.
        if (!isPictureName(name) || !names.insert(name).second) return refuse(REFUSED_FOREIGN, "picture name " + name);
        if (!sizeMatches(p, sqlar::size(archive, PICTURE_PREFIX + name)))
            return refuse(REFUSED_PICTURE, "picture size differs from the manifest: " + name);
        const QString listedSum = p.value("sha256").toString();
        if (check == Check::Written) {
            // No picture bytes are read in this mode, so the size must be listed; without it
            // sizeMatches() would have let any length pass.
            if (!p.contains("size") || !sqlar::complete(archive, PICTURE_PREFIX + name))
                return refuse(REFUSED_PICTURE, "picture missing or cut: " + name);
            continue;
        }
        if (extractPictures && !currentDir.empty()) {
            // A picture already there with the same bytes is checked against that file, not written again.
            bool differs = false;
            const bool read = sameAsFile(archive, PICTURE_PREFIX + name, currentDir + "/" + name, hash, differs);
            if (read && hash != listedSum) return refuse(REFUSED_PICTURE, "picture checksum: " + name);
            // Three outcomes: the same bytes, so the name goes into `present` and nothing is
            // written; another or no file in currentDir, so the entry is extracted below; or the
            // entry itself cannot be read, which refuses the archive.
            if (read) {
                v.present.push_back(name);
                continue;
            }
            if (!differs) return refuse(REFUSED_PICTURE, "picture missing or unreadable: " + name);
        }
        // An empty path makes extract() take the checksum without writing a file.
        const std::string path = extractPictures ? staging + "/pictures/" + name : std::string();
        if (!extract(PICTURE_PREFIX + name, MAX_PICTURE_SIZE, path, hash, writeError)) {
            if (writeError) return cannotWrite(writeError, "cannot extract " + name);
            return refuse(REFUSED_PICTURE, "picture missing or unreadable: " + name);
        }
        if (hash != listedSum) return refuse(REFUSED_PICTURE, "picture checksum: " + name);
        if (extractPictures) v.pictures.push_back(path);
    }
    v.ok = true;
    return v;
}

}  // namespace

// Null brings back the system's operations, so a test can undo its replacement.
void setFileOps(FileOps* fileOps) { ops = fileOps ? fileOps : &systemOps; }
FileOps& fileOps() { return *ops; }

Problem fromSqlite(sqlite3* db, int rc, const std::string& what) {
    // The connection's own extended code says more than rc, so rc counts only when there is no
    // handle or the handle holds no error. Call this before the connection is closed or used
    // again, since both code and text are read from it.
    const int code = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_extended_errcode(db) : rc;
    return {write_problem::fromSqlite(code), what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

Problem fromErrno(int error, const std::string& what) {
    return {write_problem::fromErrno(error), what + ": " + std::strerror(error)};
}

// The day in the name is local time, while "created" in the manifest is UTC; close to midnight the
// two can show different days.
std::string archiveName(std::int64_t nowMs) {
    return "Mimbelo-Sicherung-" +
           QDateTime::fromMSecsSinceEpoch(nowMs).toString("yyyy-MM-dd").toStdString() + ".sqlar";
}

std::string freePath(const std::string& folder, const std::string& name) {
    const QString base = QString::fromStdString(name);
    // 6 is the length of ".sqlar". If "a.sqlar" exists, the loop tries "a-2.sqlar", then
    // "a-3.sqlar"; a name without the ending gets its number at the end.
    const QString stem = base.endsWith(".sqlar") ? base.chopped(6) : base;
    const QString suffix = base.endsWith(".sqlar") ? ".sqlar" : "";
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(QString::fromStdString(folder) + "/" + candidate); ++n)
        candidate = stem + "-" + QString::number(n) + suffix;
    return folder + "/" + candidate.toStdString();
}

// An empty string means passed. Otherwise it is the first finding of the check, or SQLite's error
// when the file cannot be opened or read as a database.
std::string integrityCheck(const std::string& path) {
    auto db = open(path, SQLITE_OPEN_READONLY);
    if (!db) return "cannot open " + path;
    std::vector<std::vector<std::string>> r;
    if (!rows(db.get(), "PRAGMA integrity_check", r)) return sqlite3_errmsg(db.get());
    if (r.size() == 1 && r[0][0] == "ok") return {};
    return r.empty() ? "integrity_check gave nothing" : r[0][0];
}

std::string copyDatabase(sqlite3* from, const std::string& path) { return copyDatabaseTo(from, path).detail; }

// The copy grows under a temporary name, is closed, checked, and only then renamed, so an
// unfinished or damaged copy never stands at `path`. Leftovers of an interrupted run are removed
// first, as SQLite would otherwise open them as an existing database.
Problem copyDatabaseTo(sqlite3* from, const std::string& path) {
    const std::string temp = path + ".part";
    removeQuietly(temp);
    removeQuietly(temp + "-journal");
    Problem problem;
    {
        auto to = open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!to || sqlite3_errcode(to.get()) != SQLITE_OK) {
            problem = fromSqlite(to.get(), SQLITE_CANTOPEN, "cannot create " + temp);
        } else if (sqlite3_backup* b = sqlite3_backup_init(to.get(), "main", from, "main"); !b) {
            problem = fromSqlite(to.get(), SQLITE_ERROR, "cannot copy");
        } else {
            // -1 copies all pages in one step. A busy or locked source is not waited for here;
            // anything but SQLITE_DONE is a failure.
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) problem = fromSqlite(nullptr, rc, "copy into " + temp);
        }
    }
    if (!problem.failed())
        if (const std::string integrity = integrityCheck(temp); !integrity.empty())
            problem = {write_problem::Kind::Other, "the copy does not pass integrity_check: " + integrity};
    if (!problem.failed() && ops->rename(temp, path) != 0) problem = fromErrno(errno, "cannot rename " + temp);
    // The rename is an entry in the folder, so the folder has to be synced for it to last through
    // a power cut.
    if (!problem.failed() && ops->syncFolder(folderOf(path)) != 0)
        problem = fromErrno(errno, "cannot sync the folder of " + path);
    if (problem.failed()) {
        removeQuietly(temp);
        removeQuietly(temp + "-journal");
    }
    return problem;
}

Problem replaceDatabase(sqlite3* live, const std::string& path) {
    auto from = open(path, SQLITE_OPEN_READONLY);
    if (!from || sqlite3_errcode(from.get()) != SQLITE_OK) return fromSqlite(from.get(), SQLITE_CANTOPEN, "cannot open " + path);
    // The live connection is the target and stays open, so its holders see the new content without
    // reconnecting. SQLite refuses to start while a transaction is open on it, so statements still
    // being read must be finished first.
    sqlite3_backup* b = sqlite3_backup_init(live, "main", from.get(), "main");
    if (!b) return fromSqlite(live, SQLITE_ERROR, "cannot replace the database");
    const int rc = sqlite3_backup_step(b, -1);
    // Called whatever the step gave: it frees the backup, and SQLite rolls the target back if the
    // copy did not get to its end. The step's error is reported first because it is the cause.
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) return fromSqlite(nullptr, rc, "replacing the database");
    if (finish != SQLITE_OK) return fromSqlite(nullptr, finish, "replacing the database");
    return {};
}

bool countRows(sqlite3* db, Counts& counts) {
    for (const auto& [table, count] : countsOf(counts)) {
        *count = 0;
        // A database from before this table existed counts as 0 doses; any other table missing
        // makes the query fail and the result false.
        if (std::string(table) == "doses" && !hasTable(db, table)) continue;
        std::vector<std::vector<std::string>> r;
        if (!rows(db, std::string("SELECT count(*) FROM ") + table, r) || r.size() != 1) return false;
        *count = std::stoll(r[0][0]);
    }
    return true;
}

// UNION drops repeated names, so a picture used by two entries is archived once. verifyEntries()
// depends on that, as it refuses a name listed twice.
bool referencedPictures(sqlite3* db, std::vector<std::string>& out) {
    std::vector<std::vector<std::string>> r;
    if (!rows(db,
              "SELECT picture FROM baby UNION SELECT picture FROM milestones UNION SELECT picture FROM planner "
              "UNION SELECT picture FROM diary",
              r))
        return false;
    // Entries without a picture, whether NULL or empty, arrive here as an empty text.
    for (const auto& row : r)
        if (!row[0].empty()) out.push_back(row[0]);
    return true;
}

WriteResult writeArchive(const std::string& databaseCopy, const std::string& picturesDir,
                         const std::string& archivePath, std::int64_t nowMs) {
    WriteResult result;
    auto fail = [&](const Problem& problem) {
        result.error = problem.detail;
        result.kind = problem.kind;
        return result;
    };
    const std::int64_t mtime = nowMs / 1000;
    QByteArray database;
    std::vector<std::string> pictures;
    {
        auto db = open(databaseCopy, SQLITE_OPEN_READONLY);
        // Bytes, counts and picture names all come from the same copy and not from the live
        // database, so entries made meanwhile cannot make the manifest disagree with its database.
        if (!db || !readFile(databaseCopy, database) || !countRows(db.get(), result.counts) ||
            !referencedPictures(db.get(), pictures))
            return fail({write_problem::Kind::Other, "cannot read the database copy " + databaseCopy});
    }
    const std::string folder = folderOf(archivePath);
    std::string path = freePath(folder, QFileInfo(QString::fromStdString(archivePath)).fileName().toStdString());
    const std::string temp = path + ".part";
    auto removeTemp = [&] {
        removeQuietly(temp);
        removeQuietly(temp + "-journal");
    };
    removeTemp();
    {
        auto archive = open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        int rc = archive ? sqlite3_errcode(archive.get()) : SQLITE_CANTOPEN;
        if (rc == SQLITE_OK) rc = sqlite3_exec(archive.get(), sqlar::CREATE_TABLE, nullptr, nullptr, nullptr);
        // One transaction holds the whole archive, which spares a sync for each entry.
        if (rc == SQLITE_OK) rc = sqlite3_exec(archive.get(), "BEGIN", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The problem is read from the handle before it is closed, and the file is removed
            // after that.
            const Problem problem = fromSqlite(archive.get(), rc, "cannot create " + temp);
            archive.reset();
            removeTemp();
            return fail(problem);
        }
        sqlar::Writer writer(archive.get());
        bool ok = writer.add(DATABASE_ENTRY, database, mtime);
        QJsonArray listed, missing;
        for (std::size_t first = 0; ok && first < pictures.size();) {
            const std::vector<LoadedPicture> batch = loadPictures(pictures, first, picturesDir);
            first += batch.size();
            for (const LoadedPicture& picture : batch) {
                const std::string& name = picture.name;
                if (!picture.found) {
                    // A picture that cannot be read does not stop the backup. It is named in the
                    // result and in the manifest's "missing" list, and left out of "pictures",
                    // which a later check demands in full.
                    result.missing.push_back(name);
                    missing.append(QString::fromStdString(name));
                    continue;
                }
                // After a failed add nothing more is written; the rest of the batch is only
                // counted, and the outer loop then ends.
                ok = ok && writer.add(PICTURE_PREFIX + name, picture.data, mtime);
                listed.append(QJsonObject{{"name", QString::fromStdString(name)},
                                          {"size", double(picture.data.size())},
                                          {"sha256", picture.sum}});
                ++result.pictures;
            }
        }
        const QJsonObject manifest{
            {"format", FORMAT},
            {"version", VERSION},
            {"created", QDateTime::fromMSecsSinceEpoch(nowMs).toUTC().toString(Qt::ISODate)},
            {"database",
             QJsonObject{{"name", DATABASE_ENTRY}, {"size", double(database.size())}, {"sha256", sha256(database)}}},
            {"counts", countsJson(result.counts)},
            {"pictures", listed},
            {"missing", missing}};
        // Added last because it needs the checksums and the list of missing pictures, which are
        // complete only after the loop.
        ok = ok && writer.add(MANIFEST, QJsonDocument(manifest).toJson(), mtime);
        rc = ok ? sqlite3_exec(archive.get(), "COMMIT;", nullptr, nullptr, nullptr) : SQLITE_ERROR;
        if (rc != SQLITE_OK) {
            // When an add failed, rc is only a general SQLITE_ERROR; the code kept in the
            // connection, if any, gives the real kind, such as a full device.
            const Problem problem = fromSqlite(archive.get(), rc, "cannot write " + temp);
            archive.reset();
            removeTemp();
            return fail(problem);
        }
    }
    {
        // Checked in a folder beside the database copy, never in the parent's folder.
        const std::string scratch = databaseCopy + ".check";
        // Cleared before the check as well, in case an interrupted run left something, and again
        // afterwards whatever the outcome.
        QDir(QString::fromStdString(scratch)).removeRecursively();
        const Verified check = verifyInto(temp, scratch, Check::Written);
        QDir(QString::fromStdString(scratch)).removeRecursively();
        if (!check.ok) {
            removeTemp();
            // A full device while checking keeps its own kind, so it is not reported as a bad
            // archive.
            if (check.writeProblem) return fail({*check.writeProblem, check.detail});
            return fail({write_problem::Kind::Other, "the written archive does not verify: " + check.detail});
        }
    }
    // Never over an existing file, not even one that appeared meanwhile.
    while (ops->renameNoReplace(temp, path) != 0) {
        // Only an occupied name is worth another try; any other error would come back each time
        // and keep the loop going.
        if (errno != EEXIST) {
            const Problem problem = fromErrno(errno, "cannot rename " + temp);
            removeTemp();
            return fail(problem);
        }
        // A new free name is searched from the one just tried: if "a.sqlar" was taken in the
        // meantime, the next try is "a-2.sqlar".
        path = freePath(folder, QFileInfo(QString::fromStdString(path)).fileName().toStdString());
    }
    if (ops->syncFolder(folder) != 0) {
        const Problem problem = fromErrno(errno, "cannot sync " + folder);
        // The temporary file has its final name by now, so that is what has to go; a failed call
        // leaves no archive behind.
        removeQuietly(path);
        return fail(problem);
    }
    // Set only on full success. After a failure the counts and missing names may already be
    // filled, so they are no sign that a file exists.
    result.path = path;
    return result;
}

Verified verifyArchive(const std::string& archivePath, const std::string& stagingDir, const std::string& currentDir) {
    // The extracted files stay in stagingDir, and it is up to the caller to use or remove them,
    // after a refusal too.
    if (!stagingDir.empty()) return verifyInto(archivePath, stagingDir, Check::Extract, currentDir);
    QTemporaryDir scratch;
    if (!scratch.isValid()) return cannotWrite(EIO, "cannot create a folder to check the archive in");
    // The folder is deleted on return, so databasePath in this result no longer leads to a file;
    // only the verdict, the texts and the counts are of use. Pictures are read and checked but not
    // written.
    return verifyInto(archivePath, scratch.path().toStdString(), Check::Read);
}

Verified verifyForRestore(const std::string& archivePath, const std::string& stagingDir,
                          const std::string& currentDir) {
    Verified v = verifyArchive(archivePath, stagingDir, currentDir);
    // Checked only for a restore, where it would replace the parent's entries with nothing.
    // writeArchive() and verifyArchive() accept an archive without entries.
    if (v.ok && v.counts.total() == 0) return refuse(REFUSED_EMPTY, "the backup holds no entries");
    return v;
}

}  // namespace backup
