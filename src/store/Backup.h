#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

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

// "Mimbelo-Sicherung-2026-12-24.sqlar" for a time in ms since 1970, local date.
std::string archiveName(std::int64_t nowMs);

// Row counts of the app's four tables.
struct Counts {
    std::int64_t baby = 0, milestones = 0, planner = 0, diary = 0;
    std::int64_t total() const { return baby + milestones + planner + diary; }
    bool operator==(const Counts&) const = default;
};

// "" when the database file passes PRAGMA integrity_check, else what is wrong.
std::string integrityCheck(const std::string& path);
// Writes a consistent copy of `from`'s main database through the online backup
// under a temporary name, checks it with integrity_check and only then renames
// it to `path`, replacing the file there. Error text or "".
std::string copyDatabase(sqlite3* from, const std::string& path);
// Replaces `live`'s main database with the database file at `path`, in one
// transaction. Error text or "".
std::string replaceDatabase(sqlite3* live, const std::string& path);

struct WriteResult {
    std::string error;  // empty on success
    Counts counts;
    int pictures = 0;
    std::vector<std::string> missing;  // referenced pictures that were not found
};
// Writes the archive of the database copy at `databaseCopy` with the pictures
// its records refer to, read from `picturesDir`. Written under a temporary name,
// verified completely, then renamed to `archivePath` (replacing a file there).
WriteResult writeArchive(const std::string& databaseCopy, const std::string& picturesDir,
                         const std::string& archivePath, std::int64_t nowMs);

struct Verified {
    bool ok = false;
    std::string message;  // German, for the parent, when refused
    std::string detail;   // what exactly failed, for the log
    std::string databasePath;            // the extracted database
    std::vector<std::string> pictures;   // extracted picture files (full paths)
    Counts counts;
};
// Reads and checks the whole archive without touching anything but
// `stagingDir`, where it extracts the database and the pictures (with an empty
// `stagingDir`, nothing stays extracted and `databasePath` and `pictures` are
// of no use after the call): the archive
// opens and is intact, the manifest is ours, the database's checksum matches,
// it passes integrity_check, holds exactly the app's tables with the counts
// listed, and every listed picture is present with its checksum.
Verified verifyArchive(const std::string& archivePath, const std::string& stagingDir);
// A verification that also refuses an archive without a single entry.
Verified verifyForRestore(const std::string& archivePath, const std::string& stagingDir);

// Copies the verified pictures into `picturesDir`, each synced and renamed into
// place. Error text or "".
std::string installPictures(const Verified& verified, const std::string& picturesDir);

// The German texts of a refusal.
extern const char* const REFUSED_DAMAGED;
extern const char* const REFUSED_FOREIGN;
extern const char* const REFUSED_PICTURE;
extern const char* const REFUSED_EMPTY;

}  // namespace backup
