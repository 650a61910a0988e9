#include "store/BackupSteps.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>

namespace backup {

const char* const NOTHING_TO_BACK_UP = "Es gibt noch keine Einträge, die gesichert werden könnten.";
const char* const COPY_FAILED =
    "Die Kopie Ihrer Daten konnte nicht angelegt werden. Bitte prüfen Sie, ob auf dem Gerät genug Speicherplatz "
    "frei ist.";
const char* const BACKUP_FAILED =
    "Die Sicherung konnte nicht angelegt werden. Bitte prüfen Sie, ob auf dem Gerät genug Speicherplatz frei ist.";
const char* const SAFETY_FAILED =
    "Ihre jetzigen Daten konnten nicht vorab gesichert werden, deshalb wurde nichts verändert. Bitte prüfen Sie, ob "
    "auf dem Gerät genug Speicherplatz frei ist.";
const char* const RESTORE_FAILED =
    "Die Sicherung konnte nicht eingespielt werden. Ihre bisherigen Daten liegen in der Sicherung vor der "
    "Wiederherstellung.";

namespace {

Outcome failed(const char* message, std::string error) {
    Outcome o;
    o.message = message;
    o.error = error.empty() ? "failed" : std::move(error);
    return o;
}

// A work folder on the data's file system, removed with the object. Folders
// left by a run that was killed are removed first: only one process works on
// a data folder, and its whole-data jobs run one at a time.
QTemporaryDir workDir(const std::string& privateDir) {
    QDir dir(QString::fromStdString(privateDir));
    for (const auto& stale : dir.entryList({".transfer-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(stale)).removeRecursively();
    return QTemporaryDir(dir.filePath(".transfer-XXXXXX"));
}

}  // namespace

std::string safetyArchiveName(std::int64_t nowMs) {
    return "Mimbelo-Sicherung-vor-Wiederherstellung-" +
           QDateTime::fromMSecsSinceEpoch(nowMs).toString("yyyy-MM-dd-HHmmss").toStdString() + ".sqlar";
}

Outcome createBackup(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                     std::int64_t nowMs) {
    QTemporaryDir work = workDir(privateDir);
    if (!work.isValid()) return failed(BACKUP_FAILED, "cannot create a work folder in " + privateDir);
    const std::string copy = work.filePath(DATABASE_ENTRY).toStdString();
    if (auto error = copyDatabase(live, copy); !error.empty()) return failed(BACKUP_FAILED, error);
    const std::string path = documentsDir + "/" + archiveName(nowMs);
    const WriteResult written = writeArchive(copy, privateDir, path, nowMs);
    if (!written.error.empty()) return failed(BACKUP_FAILED, written.error);
    if (written.counts.total() == 0) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return failed(NOTHING_TO_BACK_UP, "nothing to back up");
    }
    Outcome o;
    o.path = path;
    o.counts = written.counts;
    o.missing = written.missing;
    return o;
}

Outcome restore(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                const std::string& archive, std::int64_t nowMs) {
    QTemporaryDir work = workDir(privateDir);
    if (!work.isValid()) return failed(RESTORE_FAILED, "cannot create a work folder in " + privateDir);
    const Verified verified = verifyForRestore(archive, work.filePath("restore").toStdString());
    if (!verified.ok) return failed(verified.message.c_str(), "refused " + archive + ": " + verified.detail);

    const std::string current = work.filePath("current.sqlite").toStdString();
    if (auto error = copyDatabase(live, current); !error.empty()) return failed(SAFETY_FAILED, error);
    const std::string safety = documentsDir + "/" + safetyArchiveName(nowMs);
    if (auto w = writeArchive(current, privateDir, safety, nowMs); !w.error.empty())
        return failed(SAFETY_FAILED, w.error);

    if (auto error = installPictures(verified, privateDir); !error.empty()) return failed(RESTORE_FAILED, error);
    if (auto error = replaceDatabase(live, verified.databasePath); !error.empty())
        return failed(RESTORE_FAILED, error);
    Outcome o;
    o.path = safety;
    o.counts = verified.counts;
    return o;
}

}  // namespace backup
