#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "store/Backup.h"

// The whole-data operations, each run with the live connection on the
// database's own thread (or, for the command line, on the only thread), so
// that no statement runs in between.
namespace backup {

struct Outcome {
    std::string error;    // for the log; empty on success
    std::string message;  // German, for the parent, when refused or failed
    std::string path;     // the file written: the copy, the backup, or the safety backup
    Counts counts;
    std::vector<std::string> missing;  // referenced pictures that were not found (listed in the manifest)
    bool ok() const { return error.empty(); }
};

// The backup archive of the database and its pictures in the documents folder.
// A database without a single entry is not backed up.
Outcome createBackup(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                     std::int64_t nowMs);
// Verifies the archive, backs up the current data into the documents folder,
// copies the pictures and replaces the database. Nothing changes unless the
// archive verified and the current data was backed up.
Outcome restore(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                const std::string& archive, std::int64_t nowMs);

// "Mimbelo-Sicherung-vor-Wiederherstellung-2026-12-24-153012.sqlar".
std::string safetyArchiveName(std::int64_t nowMs);

extern const char* const NOTHING_TO_BACK_UP;
extern const char* const COPY_FAILED;
extern const char* const BACKUP_FAILED;
extern const char* const SAFETY_FAILED;
extern const char* const RESTORE_FAILED;

}  // namespace backup
