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
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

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

namespace {

// The app's tables and their columns, in order.
const std::map<std::string, std::vector<std::string>> TABLES = {
    {"baby", {"id", "name", "birthday", "weight", "size", "picture"}},
    {"milestones", {"id", "baby", "category", "type", "date", "description", "picture"}},
    {"planner", {"id", "category", "type", "amount", "date", "duration", "description", "picture"}},
    {"diary",
     {"id", "category", "type", "temperature", "date", "strength", "duration", "pain", "location", "symptoms", "cause",
      "medicine", "description", "picture"}},
};

// Tables that later versions add; a backup may hold them or not.
const std::map<std::string, std::vector<std::string>> ADDED_TABLES = {
    {"doses", {"id", "child", "product", "ingredient", "amount_mg", "amount", "unit", "time", "warning", "diary"}},
};

bool hasColumns(sqlite3* db, const std::string& table, const std::vector<std::string>& columns);

using DbPtr = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

DbPtr open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    return DbPtr(db, &sqlite3_close_v2);
}

// Runs a statement to its end and gives every row's columns as text; false on an error.
bool rows(sqlite3* db, const std::string& sql, std::vector<std::vector<std::string>>& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            row.emplace_back(t ? t : "");
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

QString sha256(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

bool readFile(const std::string& path, QByteArray& out) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Staging files are temporary: written without waiting for the disk.
bool writeFile(const std::string& path, const QByteArray& data) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
}

bool writeFileSynced(const std::string& path, const QByteArray& data) {
    QSaveFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// A picture reference that names a picture file and nothing else: no path, and
// never the database, a store or the lock beside the pictures.
bool safePictureName(const std::string& name) {
    static const QRegularExpression plain("^[A-Za-z0-9_-]{1,200}\\.jpg$");
    return plain.match(QString::fromStdString(name)).hasMatch();
}

// Each table's name with its count.
std::array<std::pair<const char*, std::int64_t*>, 4> countsOf(Counts& c) {
    return {{{"baby", &c.baby}, {"milestones", &c.milestones}, {"planner", &c.planner}, {"diary", &c.diary}}};
}

bool countRows(sqlite3* db, Counts& counts) {
    for (const auto& [table, count] : countsOf(counts)) {
        std::vector<std::vector<std::string>> r;
        if (!rows(db, std::string("SELECT count(*) FROM ") + table, r) || r.size() != 1) return false;
        *count = std::stoll(r[0][0]);
    }
    return true;
}

QJsonObject countsJson(Counts c) {
    QJsonObject o;
    for (const auto& [table, count] : countsOf(c)) o.insert(table, double(*count));
    return o;
}

bool countsFromJson(const QJsonValue& v, Counts& c) {
    if (!v.isObject()) return false;
    for (const auto& [table, count] : countsOf(c)) {
        const QJsonValue n = v.toObject().value(table);
        if (!n.isDouble() || n.toDouble() < 0) return false;
        *count = static_cast<std::int64_t>(n.toDouble());
    }
    return true;
}

// The picture references of every record, in name order.
bool referencedPictures(sqlite3* db, std::vector<std::string>& out) {
    std::vector<std::vector<std::string>> r;
    if (!rows(db,
              "SELECT picture FROM baby UNION SELECT picture FROM milestones UNION SELECT picture FROM planner "
              "UNION SELECT picture FROM diary",
              r))
        return false;
    for (const auto& row : r)
        if (!row[0].empty()) out.push_back(row[0]);
    return true;
}

// Whether the database holds exactly the app's tables with their columns, and
// nothing that would run on its own (triggers, views).
bool hasAppTables(sqlite3* db) {
    std::vector<std::vector<std::string>> objects;
    if (!rows(db, "SELECT type, name FROM sqlite_master", objects)) return false;
    std::set<std::string> tables;
    for (const auto& o : objects) {
        if (o[0] == "table") tables.insert(o[1]);
        else if (o[0] != "index") return false;
    }
    tables.erase("sqlite_sequence");
    for (const auto& [table, columns] : TABLES)
        if (!tables.erase(table) || !hasColumns(db, table, columns)) return false;
    for (const auto& [table, columns] : ADDED_TABLES)
        if (tables.erase(table) && !hasColumns(db, table, columns)) return false;
    return tables.empty();
}

bool hasColumns(sqlite3* db, const std::string& table, const std::vector<std::string>& columns) {
    std::vector<std::vector<std::string>> info;
    if (!rows(db, "SELECT name FROM pragma_table_info('" + table + "')", info)) return false;
    if (info.size() != columns.size()) return false;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (info[i][0] != columns[i]) return false;
    return true;
}

Verified refuse(const char* message, std::string detail) {
    Verified v;
    v.message = message;
    v.detail = std::move(detail);
    return v;
}

}  // namespace

std::string archiveName(std::int64_t nowMs) {
    return "Mimbelo-Sicherung-" +
           QDateTime::fromMSecsSinceEpoch(nowMs).toString("yyyy-MM-dd").toStdString() + ".sqlar";
}

std::string integrityCheck(const std::string& path) {
    auto db = open(path, SQLITE_OPEN_READONLY);
    if (!db) return "cannot open " + path;
    std::vector<std::vector<std::string>> r;
    if (!rows(db.get(), "PRAGMA integrity_check", r)) return sqlite3_errmsg(db.get());
    if (r.size() == 1 && r[0][0] == "ok") return {};
    return r.empty() ? "integrity_check gave nothing" : r[0][0];
}

std::string copyDatabase(sqlite3* from, const std::string& path) {
    const std::string temp = path + ".part";
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    std::string error;
    {
        auto to = open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!to || sqlite3_errcode(to.get()) != SQLITE_OK) return "cannot create " + temp;
        sqlite3_backup* b = sqlite3_backup_init(to.get(), "main", from, "main");
        if (!b) return sqlite3_errmsg(to.get());
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) error = sqlite3_errstr(rc);
    }
    if (error.empty()) error = integrityCheck(temp);
    if (error.empty()) {
        std::filesystem::rename(temp, path, ec);
        if (ec) error = "cannot rename " + temp + ": " + ec.message();
    }
    if (!error.empty()) std::filesystem::remove(temp, ec);
    return error;
}

std::string replaceDatabase(sqlite3* live, const std::string& path) {
    auto from = open(path, SQLITE_OPEN_READONLY);
    if (!from || sqlite3_errcode(from.get()) != SQLITE_OK) return "cannot open " + path;
    sqlite3_backup* b = sqlite3_backup_init(live, "main", from.get(), "main");
    if (!b) return sqlite3_errmsg(live);
    const int rc = sqlite3_backup_step(b, -1);
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) return sqlite3_errstr(rc);
    return finish == SQLITE_OK ? std::string() : sqlite3_errstr(finish);
}

WriteResult writeArchive(const std::string& databaseCopy, const std::string& picturesDir,
                         const std::string& archivePath, std::int64_t nowMs) {
    WriteResult result;
    const std::int64_t mtime = nowMs / 1000;
    QByteArray database;
    std::vector<std::string> pictures;
    {
        auto db = open(databaseCopy, SQLITE_OPEN_READONLY);
        if (!db || !readFile(databaseCopy, database) || !countRows(db.get(), result.counts) ||
            !referencedPictures(db.get(), pictures)) {
            result.error = "cannot read the database copy " + databaseCopy;
            return result;
        }
    }
    const std::string temp = archivePath + ".part";
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    {
        auto archive = open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!archive || sqlite3_exec(archive.get(), sqlar::CREATE_TABLE, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(archive.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            result.error = "cannot create " + temp;
            std::filesystem::remove(temp, ec);
            return result;
        }
        sqlar::Writer writer(archive.get());
        bool ok = writer.add(DATABASE_ENTRY, database, mtime);
        QJsonArray listed, missing;
        for (const auto& name : pictures) {
            QByteArray data;
            if (!safePictureName(name) || !readFile(picturesDir + "/" + name, data)) {
                result.missing.push_back(name);
                missing.append(QString::fromStdString(name));
                continue;
            }
            ok = ok && writer.add(PICTURE_PREFIX + name, data, mtime);
            listed.append(QJsonObject{{"name", QString::fromStdString(name)},
                                      {"size", double(data.size())},
                                      {"sha256", sha256(data)}});
            ++result.pictures;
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
        ok = ok && writer.add(MANIFEST, QJsonDocument(manifest).toJson(), mtime);
        if (!ok || sqlite3_exec(archive.get(), "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            result.error = "cannot write " + temp + ": " + sqlite3_errmsg(archive.get());
            archive.reset();
            std::filesystem::remove(temp, ec);
            return result;
        }
    }
    const Verified check = verifyArchive(temp, {});
    if (!check.ok) {
        result.error = "the written archive does not verify: " + check.detail;
        std::filesystem::remove(temp, ec);
        return result;
    }
    std::filesystem::rename(temp, archivePath, ec);
    if (ec) {
        result.error = "cannot rename " + temp + ": " + ec.message();
        std::filesystem::remove(temp, ec);
    }
    return result;
}

Verified verifyArchive(const std::string& archivePath, const std::string& stagingDir) {
    if (!QFileInfo(QString::fromStdString(archivePath)).isFile()) return refuse(REFUSED_DAMAGED, "no such file");
    auto archive = open(archivePath, SQLITE_OPEN_READONLY);
    if (!archive || sqlite3_errcode(archive.get()) != SQLITE_OK)
        return refuse(REFUSED_DAMAGED, "cannot open the archive");
    std::vector<std::vector<std::string>> r;
    if (!rows(archive.get(), "SELECT name FROM sqlite_master WHERE type = 'table'", r)) {
        const bool cut = sqlite3_errcode(archive.get()) == SQLITE_CORRUPT;
        return refuse(cut ? REFUSED_DAMAGED : REFUSED_FOREIGN, std::string("archive: ") + sqlite3_errmsg(archive.get()));
    }
    // An SQLite file: a cut-off or damaged one is told apart from a foreign one.
    const std::string archiveIntegrity = integrityCheck(archivePath);
    if (!archiveIntegrity.empty()) return refuse(REFUSED_DAMAGED, "archive: " + archiveIntegrity);
    bool archiveTable = false;
    for (const auto& t : r) archiveTable = archiveTable || t[0] == "sqlar";
    if (!archiveTable) return refuse(REFUSED_FOREIGN, "no sqlar table");

    QByteArray manifestText;
    if (!sqlar::read(archive.get(), MANIFEST, manifestText)) return refuse(REFUSED_FOREIGN, "no readable manifest");
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(manifestText, &parseError);
    const QJsonObject manifest = doc.object();
    if (parseError.error != QJsonParseError::NoError || manifest.value("format").toString() != FORMAT)
        return refuse(REFUSED_FOREIGN, "manifest is not ours");
    if (manifest.value("version").toInt() != VERSION) return refuse(REFUSED_FOREIGN, "unknown manifest version");

    Verified v;
    // Without a staging folder only the database is extracted, into a folder
    // beside the archive, and the pictures are checked in memory.
    std::unique_ptr<QTemporaryDir> scratch;
    const bool extract = !stagingDir.empty();
    std::string staging = stagingDir;
    if (!extract) {
        scratch = std::make_unique<QTemporaryDir>(QFileInfo(QString::fromStdString(archivePath)).absolutePath() +
                                                  "/.check-XXXXXX");
        if (!scratch->isValid()) return refuse(REFUSED_DAMAGED, "cannot create a folder to check the archive in");
        staging = scratch->path().toStdString();
    }
    QDir().mkpath(QString::fromStdString(staging + "/pictures"));
    QByteArray database;
    const QJsonObject dbInfo = manifest.value("database").toObject();
    if (!sqlar::read(archive.get(), DATABASE_ENTRY, database)) return refuse(REFUSED_DAMAGED, "no readable database");
    if (sha256(database) != dbInfo.value("sha256").toString()) return refuse(REFUSED_DAMAGED, "database checksum");
    v.databasePath = staging + "/" + DATABASE_ENTRY;
    if (!writeFile(v.databasePath, database)) return refuse(REFUSED_DAMAGED, "cannot extract the database");
    const std::string integrity = integrityCheck(v.databasePath);
    if (!integrity.empty()) return refuse(REFUSED_DAMAGED, "database: " + integrity);
    {
        auto db = open(v.databasePath, SQLITE_OPEN_READONLY);
        if (!db || !hasAppTables(db.get())) return refuse(REFUSED_FOREIGN, "the database's tables are not the app's");
        Counts listed;
        if (!countRows(db.get(), v.counts) || !countsFromJson(manifest.value("counts"), listed) ||
            !(listed == v.counts))
            return refuse(REFUSED_DAMAGED, "row counts differ from the manifest");
    }

    if (!manifest.value("pictures").isArray()) return refuse(REFUSED_FOREIGN, "manifest lists no pictures");
    for (const auto& entry : manifest.value("pictures").toArray()) {
        const QJsonObject p = entry.toObject();
        const std::string name = p.value("name").toString().toStdString();
        if (!safePictureName(name)) return refuse(REFUSED_FOREIGN, "picture name " + name);
        QByteArray data;
        if (!sqlar::read(archive.get(), PICTURE_PREFIX + name, data))
            return refuse(REFUSED_PICTURE, "picture missing or unreadable: " + name);
        if (sha256(data) != p.value("sha256").toString()) return refuse(REFUSED_PICTURE, "picture checksum: " + name);
        if (!extract) continue;
        const std::string path = staging + "/pictures/" + name;
        if (!writeFile(path, data)) return refuse(REFUSED_DAMAGED, "cannot extract " + name);
        v.pictures.push_back(path);
    }
    v.ok = true;
    return v;
}

Verified verifyForRestore(const std::string& archivePath, const std::string& stagingDir) {
    Verified v = verifyArchive(archivePath, stagingDir);
    if (v.ok && v.counts.total() == 0) return refuse(REFUSED_EMPTY, "the backup holds no entries");
    return v;
}

std::string installPictures(const Verified& verified, const std::string& picturesDir) {
    for (const auto& from : verified.pictures) {
        const std::string name = QFileInfo(QString::fromStdString(from)).fileName().toStdString();
        const std::string to = picturesDir + "/" + name;
        QByteArray data, present;
        if (!readFile(from, data)) return "cannot read " + from;
        if (readFile(to, present) && present == data) continue;
        if (!writeFileSynced(to, data)) return "cannot write " + to;
    }
    return {};
}

}  // namespace backup
