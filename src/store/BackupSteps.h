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

// The backup archive of the database and its pictures in the documents folder,
// under a name no file there has yet. A database without a single entry is not
// backed up, and nothing in the documents folder changes.
Outcome createBackup(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                     std::int64_t nowMs);
// Verifies the archive, backs up the current data into the documents folder,
// and switches to the archive's data: all of it or nothing, whatever stops it.
// The pictures are placed beside the current ones under names the current
// records do not use (one with the name of a different picture of the current
// data is given a new name, and the restored records refer to that), listed in
// the work folder before the first is placed; the pictures only the replaced
// data used are listed before the database is switched. Then the database is
// switched in one transaction, and the listed pictures no record refers to are
// removed: after a kill, settleInterrupted() does that at the next start.
Outcome restore(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                const std::string& archive, std::int64_t nowMs);

// "Mimbelo-Sicherung-vor-Wiederherstellung-2026-12-24-153012.sqlar".
std::string safetyArchiveName(std::int64_t nowMs);

// The work folders a killed job left in the private folder: the pictures they
// list that no record of the live database refers to are removed (a restore
// stopped before its switch leaves the current data as it was, one stopped
// after it the restored data complete), then the folders themselves.
void settleInterrupted(sqlite3* live, const std::string& privateDir);
// The temporary files a killed backup or export left in the documents folder.
void removeLeftovers(const std::string& documentsDir);

// A folder as the parent finds it in a file manager: below the home folder
// from there ("Dokumente/Mimbelo"), elsewhere its last two parts.
std::string folderName(const std::string& path);

// What failed, for the parent's message.
enum class Job {
    Backup,   // writing a backup
    Safety,   // backing up the current data before a restore
    Restore,  // switching to a backup's data
};
// The German message of a failed job: what did not happen, the cause and what
// to do. `folder` is the folder written (as folderName() gives it), or empty
// for the app's data folder.
std::string failureMessage(Job job, write_problem::Kind kind, const std::string& folder);

extern const char* const NOTHING_TO_BACK_UP;
extern const char* const COPY_FAILED;

}  // namespace backup
