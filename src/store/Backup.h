#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/WriteProblem.h"

struct sqlite3;
class FileOps;

// The backup file: an SQLite Archive (table `sqlar`, as the sqlite3 shell reads
// it with -A) holding "app.sqlite", every picture a record refers to under
// "pictures/", and "manifest.json" with the row counts and SHA-256 checksums.
// Every function here is synchronous and runs on whatever thread calls it.
namespace backup {

constexpr const char* MANIFEST = "manifest.json";
constexpr const char* DATABASE_ENTRY = "app.sqlite";
constexpr const char* PICTURE_PREFIX = "pictures/";
constexpr const char* FORMAT = "mimbelo-sicherung";
constexpr int VERSION = 1;
// The most a manifest may take (it is read whole).
constexpr std::int64_t MAX_MANIFEST_SIZE = std::int64_t(16) << 20;
// The largest picture an archive may hold.
constexpr std::int64_t MAX_PICTURE_SIZE = std::int64_t(64) << 20;
// The largest id, and sqlite_sequence value, a restored table may hold: far
// beyond any real use, and far from where SQLite stops handing out new ids.
constexpr std::int64_t MAX_ID = std::int64_t(1) << 53;

// "Mimbelo-Sicherung-2026-12-24.sqlar" for a time in ms since 1970, local date.
std::string archiveName(std::int64_t nowMs);
// `name` in `folder` when no file has it, else the first free of "…-2.sqlar",
// "…-3.sqlar" and so on; the full path.
std::string freePath(const std::string& folder, const std::string& name);

// Tests only: the file operations backups and restores write through; null for the system's.
void setFileOps(FileOps* ops);
FileOps& fileOps();

// Row counts of the app's tables (doses: 0 where the table is missing).
struct Counts {
    std::int64_t baby = 0, milestones = 0, planner = 0, diary = 0, doses = 0;
    std::int64_t total() const { return baby + milestones + planner + diary + doses; }
    bool operator==(const Counts&) const = default;
};

// A step that could not be written: why, in the kinds the parent can act on,
// and what exactly failed (for the log). Empty `detail` when nothing failed.
struct Problem {
    write_problem::Kind kind = write_problem::Kind::Other;
    std::string detail;
    bool failed() const { return !detail.empty(); }
};
Problem fromSqlite(sqlite3* db, int rc, const std::string& what);
Problem fromErrno(int error, const std::string& what);

// "" when the database file passes PRAGMA integrity_check, else what is wrong.
std::string integrityCheck(const std::string& path);
// Writes a consistent copy of `from`'s main database through the online backup
// under a temporary name, checks it with integrity_check and only then renames
// it to `path`, replacing the file there. Error text or "".
std::string copyDatabase(sqlite3* from, const std::string& path);
Problem copyDatabaseTo(sqlite3* from, const std::string& path);
// Replaces `live`'s main database with the database file at `path`, in one
// transaction, durable once it returns.
Problem replaceDatabase(sqlite3* live, const std::string& path);

// Row counts of an open database of the app; false when it cannot be read.
bool countRows(sqlite3* db, Counts& counts);
// Every picture name the records of an open database refer to; false on an error.
bool referencedPictures(sqlite3* db, std::vector<std::string>& out);

struct WriteResult {
    std::string error;  // empty on success
    write_problem::Kind kind = write_problem::Kind::Other;
    std::string path;  // the file written
    Counts counts;
    int pictures = 0;
    std::vector<std::string> missing;  // referenced pictures that were not found
};
// Writes the archive of the database copy at `databaseCopy` with the pictures
// its records refer to, read from `picturesDir`. Written under a temporary name
// beside it, verified completely (in a folder beside `databaseCopy`), then
// renamed to `archivePath`, or to the next free name when a file has that name
// (an existing file is never replaced), and its folder synced.
WriteResult writeArchive(const std::string& databaseCopy, const std::string& picturesDir,
                         const std::string& archivePath, std::int64_t nowMs);

struct Verified {
    bool ok = false;
    std::string message;  // German, for the parent, when refused
    std::string detail;   // what exactly failed, for the log
    // Set when the archive was not at fault: extracting it could not be written.
    std::optional<write_problem::Kind> writeProblem;
    std::string databasePath;            // the extracted database
    std::vector<std::string> pictures;   // extracted picture files (full paths)
    // Pictures (names) already in `currentDir` with the same bytes: checked, not extracted.
    std::vector<std::string> present;
    Counts counts;
};
// Reads and checks the whole archive without touching anything but
// `stagingDir`, where it extracts the database and the pictures, each synced
// (with an empty `stagingDir`, nothing stays extracted and `databasePath` and
// `pictures` are of no use after the call): the archive opens and is intact,
// the manifest is ours, every entry expands to exactly the size its row and the
// manifest state (reading costs a fixed amount of memory whatever the archive
// claims), the database's checksum matches, it passes integrity_check, holds
// exactly the app's tables as the app creates them with the counts listed and a
// sane sqlite_sequence, and every listed picture is present with its checksum.
// A picture that `currentDir` holds under its name with the same bytes is
// compared with that file instead of being extracted (listed in `present`).
Verified verifyArchive(const std::string& archivePath, const std::string& stagingDir,
                       const std::string& currentDir = {});
// A verification that also refuses an archive without a single entry.
Verified verifyForRestore(const std::string& archivePath, const std::string& stagingDir,
                          const std::string& currentDir = {});

// The German texts of a refusal.
extern const char* const REFUSED_DAMAGED;
extern const char* const REFUSED_FOREIGN;
extern const char* const REFUSED_PICTURE;
extern const char* const REFUSED_EMPTY;
extern const char* const REFUSED_UNREADABLE;

}  // namespace backup
