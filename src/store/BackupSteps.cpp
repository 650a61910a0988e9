/*
 * Backs up the app's whole data into an archive and restores it from one, so that an interrupted
 * job can be finished or taken back later. Both jobs first settle work folders left by earlier
 * runs, then make their own in the private folder and read the live database through a copy. A
 * restore places its pictures first and switches the database last, writing two lists of picture
 * names on the way. The live records then decide the outcome: settle() removes the listed pictures
 * they don't refer to, which takes a restore back before the switch and completes it afterwards.
 */
#include "store/BackupSteps.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <set>

#include "store/FileOps.h"
#include "store/PictureName.h"

namespace backup {

const char* const NOTHING_TO_BACK_UP = "Es gibt noch keine Einträge, die gesichert werden könnten.";
const char* const COPY_FAILED =
    "Die Kopie Ihrer Daten konnte nicht angelegt werden. Bitte prüfen Sie, ob auf dem Gerät genug Speicherplatz "
    "frei ist.";

namespace {

// Has to match the folder template in makeWorkDir(), because settleInterrupted() finds abandoned
// work folders by this pattern alone.
constexpr const char* WORK_PATTERN = ".transfer-*";
// In a restore's work folder: the pictures placed into the data folder, and
// those only the replaced data used; one name a line.
constexpr const char* INSTALLED_LIST = "installed";
// Written after the pictures are placed and before the database is switched, so a work folder may
// hold the first list without this one.
constexpr const char* REPLACED_LIST = "replaced";

Outcome failed(Job job, write_problem::Kind kind, const std::string& folder, std::string error) {
    Outcome o;
    o.message = failureMessage(job, kind, folder);
    // Outcome::ok() tests for an empty error, so a failure without detail still needs some text
    // here or it would count as success.
    o.error = error.empty() ? "failed" : std::move(error);
    return o;
}

Outcome failed(Job job, const Problem& problem, const std::string& folder) {
    return failed(job, problem.kind, folder, problem.detail);
}

// A new work folder on the data's file system; its owner removes it.
std::string makeWorkDir(const std::string& privateDir) {
    QTemporaryDir dir(QString::fromStdString(privateDir) + "/.transfer-XXXXXX");
    // An empty path tells the caller that no folder could be made.
    if (!dir.isValid()) return {};
    // Without this the destructor would delete the folder as the function returns.
    dir.setAutoRemove(false);
    return dir.path().toStdString();
}

void removeDir(const std::string& dir) { QDir(QString::fromStdString(dir)).removeRecursively(); }

bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// Compares sizes first, then 64 KiB at a time, so large pictures are never held whole. A file that
// cannot be opened counts as different, which makes restore() choose a new name rather than rely
// on it. Two empty files are equal.
bool sameBytes(const std::string& a, const std::string& b) {
    QFile fa(QString::fromStdString(a)), fb(QString::fromStdString(b));
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(64 * 1024), y = fb.read(64 * 1024);
        // An empty chunk before the end means a read failed; returning here also keeps the loop
        // from running forever.
        if (x != y || x.isEmpty()) return false;
    }
    return true;
}

// Writes the names, one a line, as a new synced file, and syncs its folder.
Problem writeList(const std::string& path, const std::vector<std::string>& names) {
    FileOps& ops = fileOps();
    std::string text;
    for (const auto& n : names) text += n + "\n";
    const int fd = ops.create(path);
    if (fd < 0) return fromErrno(errno, "cannot create " + path);
    int error = 0;
    // A write may take fewer bytes than asked, so the loop goes on from `done`: of 100 bytes with
    // 60 written, the next call gets the remaining 40.
    for (std::size_t done = 0; !error && done < text.size();) {
        const long n = ops.write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of nothing sets no errno and would repeat endlessly, so it is reported as a full
        // disk.
        if (n <= 0) error = n == 0 ? ENOSPC : errno;
        else done += std::size_t(n);
    }
    if (!error && ops.sync(fd) != 0) error = errno;
    // The descriptor is closed even after an error, but an earlier error is kept as the one
    // reported.
    if (ops.close(fd) != 0 && !error) error = errno;
    // Syncing the file secures its contents; its name in the folder needs a sync of its own to
    // survive a power cut.
    if (!error && ops.syncFolder(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString()) != 0)
        error = errno;
    return error ? fromErrno(error, "cannot write " + path) : Problem{};
}

// A file that cannot be opened gives an empty list. settle() depends on this for folders whose job
// stopped before writing one or both lists.
std::vector<std::string> readList(const std::string& path) {
    std::vector<std::string> names;
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return names;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty()) names.push_back(line.toStdString());
    return names;
}

// The pictures the live database's records refer to; false when they cannot
// be read (a new database without tables refers to none).
bool liveReferences(sqlite3* live, std::set<std::string>& out) {
    std::vector<std::string> names;
    if (!referencedPictures(live, names)) {
        sqlite3_stmt* st = nullptr;
        // Starts as true so that a failing count query is reported as unreadable. Just a
        // successful count of zero tables turns the failure into "no references", with `out` left
        // as it was.
        bool tables = true;
        if (sqlite3_prepare_v2(live, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            tables = sqlite3_column_int(st, 0) > 0;
        sqlite3_finalize(st);
        return !tables;
    }
    out.insert(names.begin(), names.end());
    return true;
}

// Removes the listed pictures no live record refers to, then the work folder.
void settle(sqlite3* live, const std::string& privateDir, const std::string& work) {
    std::set<std::string> referenced;
    if (!liveReferences(live, referenced)) return;  // kept for the next try
    FileOps& ops = fileOps();
    bool removed = false;
    // Say the current records use a.jpg and b.jpg, the restored ones b.jpg and c.jpg, with b.jpg
    // the same picture in both. Then c.jpg is listed as installed and a.jpg as replaced. Before
    // the switch the live records don't know c.jpg, so it goes; after the switch a.jpg goes
    // instead. A listed name whose file is not there is simply passed over.
    for (const char* list : {INSTALLED_LIST, REPLACED_LIST})
        for (const auto& name : readList(work + "/" + list))
            if (isPictureName(name) && !referenced.count(name) && ops.remove(privateDir + "/" + name) == 0)
                removed = true;
    if (removed) ops.syncFolder(privateDir);
    // Comes last because the folder holds the lists: a kill before this point leaves them for
    // settleInterrupted() to work through again.
    removeDir(work);
}

bool countRowsOf(const std::string& database, Counts& counts) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                    countRows(db, counts);
    // Also needed when opening failed, since SQLite usually hands out a connection even then.
    sqlite3_close_v2(db);
    return ok;
}

std::string nameOf(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName().toStdString(); }

// Points the staged database's records from old picture names to new ones, in one transaction.
Problem renameReferences(const std::string& database, const std::map<std::string, std::string>& renamed) {
    if (renamed.empty()) return {};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* table : {"baby", "milestones", "planner", "diary"}) {
        // The updates cannot chain: restore() picks new names that differ from every staged name,
        // so no value in `renamed` is also a key and the order of the pairs doesn't matter.
        for (const auto& [from, to] : renamed) {
            if (rc != SQLITE_OK) break;
            sqlite3_stmt* st = nullptr;
            const std::string sql = std::string("UPDATE ") + table + " SET picture = ? WHERE picture = ?";
            rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_bind_text(st, 1, to.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, from.c_str(), -1, SQLITE_TRANSIENT);
                rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
            }
            sqlite3_finalize(st);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The error is taken from the connection before it is closed. After a failure there is no
    // COMMIT, and closing the connection rolls the open transaction back.
    Problem problem = rc == SQLITE_OK ? Problem{} : fromSqlite(db, rc, "cannot rename pictures in " + database);
    sqlite3_close_v2(db);
    return problem;
}

}  // namespace

std::string safetyArchiveName(std::int64_t nowMs) {
    return "Mimbelo-Sicherung-vor-Wiederherstellung-" +
           QDateTime::fromMSecsSinceEpoch(nowMs).toString("yyyy-MM-dd-HHmmss").toStdString() + ".sqlar";
}

std::string folderName(const std::string& path) {
    const QString clean = QDir::cleanPath(QString::fromStdString(path));
    const QString home = QDir::cleanPath(QDir::homePath());
    // The slash after the home folder keeps "/home/user2/x" from matching "/home/user". The home
    // folder itself doesn't match either and is shown by its last two parts.
    if (!home.isEmpty() && home != "/" && clean.startsWith(home + "/")) return clean.mid(home.size() + 1).toStdString();
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    // "/storage/emulated/0/Documents" becomes "0/Documents". The lower bound of 0 covers paths
    // with a single part, where size - 2 would be -1.
    return parts.mid(std::max<qsizetype>(0, parts.size() - 2)).join('/').toStdString();
}

// Joins a sentence for the job with one for the cause. `folder` matters just for NotWritable;
// Other leaves the switch and gets the general ending.
std::string failureMessage(Job job, write_problem::Kind kind, const std::string& folder) {
    std::string what;
    switch (job) {
        case Job::Backup:
            what = "Die Sicherung konnte nicht angelegt werden.";
            break;
        case Job::Safety:
            what = "Ihre jetzigen Daten konnten nicht vorab gesichert werden, deshalb wurde nichts verändert.";
            break;
        case Job::Restore:
            what = "Die Sicherung konnte nicht eingespielt werden. Ihre Daten bleiben unverändert.";
            break;
    }
    switch (kind) {
        case write_problem::Kind::DiskFull:
            return what +
                   " Der Speicher des Geräts ist voll. Bitte geben Sie Speicherplatz frei (zum Beispiel Fotos oder "
                   "Apps löschen) und versuchen Sie es dann noch einmal.";
        case write_problem::Kind::NotWritable:
            return what +
                   (folder.empty() ? std::string(" Die App darf ihren Datenordner gerade nicht beschreiben.")
                                   : " Die App darf im Ordner „" + folder + "“ gerade nicht schreiben.") +
                   " Bitte prüfen Sie die Speicherrechte der App und versuchen Sie es dann noch einmal.";
        case write_problem::Kind::Damaged:
            return what +
                   " Die Datenbank der App ist beschädigt. Bitte starten Sie die App neu: sie legt die beschädigte "
                   "Datei beiseite und beginnt neu.";
        case write_problem::Kind::Other:
            break;
    }
    return what +
           " Beim Schreiben auf den Gerätespeicher ist ein Fehler aufgetreten. Bitte versuchen Sie es gleich noch "
           "einmal.";
}

// Has to run before a job makes its own work folder, which would match the pattern too. The Hidden
// flag is needed because the names begin with a dot. A folder stays if the live references cannot
// be read.
void settleInterrupted(sqlite3* live, const std::string& privateDir) {
    QDir dir(QString::fromStdString(privateDir));
    for (const auto& stale : dir.entryList({WORK_PATTERN}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        settle(live, privateDir, dir.filePath(stale).toStdString());
}

// Safety archives begin with the same prefix, so their unfinished files match as well; finished
// archives end in ".sqlar" and don't.
void removeLeftovers(const std::string& documentsDir) {
    QDir dir(QString::fromStdString(documentsDir));
    // Archives being written (with SQLite's journal beside them), and the export's copy.
    for (const QString& name :
         dir.entryList({"Mimbelo-Sicherung-*.sqlar.part*", QString(DATABASE_ENTRY) + ".part*"}, QDir::Files | QDir::Hidden))
        dir.remove(name);
    // Folders earlier versions checked an archive in.
    for (const QString& name : dir.entryList({".check-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(name)).removeRecursively();
}

Outcome createBackup(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                     std::int64_t nowMs) {
    settleInterrupted(live, privateDir);
    const std::string documents = folderName(documentsDir);
    const std::string work = makeWorkDir(privateDir);
    if (work.empty()) return failed(Job::Backup, write_problem::fromErrno(errno), {}, "cannot create a work folder");
    const std::string copy = work + "/" + DATABASE_ENTRY;
    Outcome o;
    Counts counts;
    if (const Problem p = copyDatabaseTo(live, copy); p.failed()) {
        o = failed(Job::Backup, p, {});
    } else if (!countRowsOf(copy, counts)) {
        // The rows are counted in the copy rather than the live database, so the check for
        // emptiness concerns exactly the data that would be archived.
        o = failed(Job::Backup, write_problem::Kind::Other, {}, "cannot count the rows of " + copy);
    } else if (counts.total() == 0) {
        // Nothing is written, so no backup already there is touched.
        o.message = NOTHING_TO_BACK_UP;
        o.error = "nothing to back up";
    } else {
        const WriteResult written = writeArchive(copy, privateDir, documentsDir + "/" + archiveName(nowMs), nowMs);
        if (!written.error.empty()) {
            // The documents folder is named here because the archive goes there; the earlier
            // failures pass an empty folder, meaning the app's data folder.
            o = failed(Job::Backup, written.kind, documents, written.error);
        } else {
            o.path = written.path;
            o.counts = written.counts;
            o.missing = written.missing;
        }
    }
    // Plain removal is enough, as a backup places no pictures and writes no lists.
    removeDir(work);
    return o;
}

Outcome restore(sqlite3* live, const std::string& privateDir, const std::string& documentsDir,
                const std::string& archive, std::int64_t nowMs) {
    settleInterrupted(live, privateDir);
    const std::string work = makeWorkDir(privateDir);
    if (work.empty()) return failed(Job::Restore, write_problem::fromErrno(errno), {}, "cannot create a work folder");
    // Before the first picture is placed, a failure only needs the work folder gone.
    auto giveUp = [&](Outcome o) {
        removeDir(work);
        return o;
    };
    // Passing the data folder lets pictures already there with the same bytes be checked in place.
    // They come back in `present` and need no move.
    const Verified verified = verifyForRestore(archive, work + "/restore", privateDir);
    if (!verified.ok) {
        if (verified.writeProblem)
            return giveUp(failed(Job::Restore, *verified.writeProblem, {}, "cannot extract " + archive + ": " + verified.detail));
        Outcome o;
        o.message = verified.message;
        o.error = "refused " + archive + ": " + verified.detail;
        return giveUp(o);
    }

    const std::string current = work + "/current.sqlite";
    // The current data must be archived before anything is placed or switched; a failure here ends
    // the restore with the data untouched.
    if (const Problem p = copyDatabaseTo(live, current); p.failed()) return giveUp(failed(Job::Safety, p, {}));
    const WriteResult safety = writeArchive(current, privateDir, documentsDir + "/" + safetyArchiveName(nowMs), nowMs);
    if (!safety.error.empty()) return giveUp(failed(Job::Safety, safety.kind, folderName(documentsDir), safety.error));

    // Where each picture goes: its own name when no file and no current record
    // has it, nowhere when the same picture is there already, else a new name.
    std::set<std::string> oldReferences;
    if (!liveReferences(live, oldReferences))
        return giveUp(failed(Job::Restore, write_problem::Kind::Other, {}, "cannot read the current pictures"));
    // Names a new picture must not get: those of current records, even if the file is missing, and
    // those the restored records use.
    std::set<std::string> taken(oldReferences);
    for (const auto& staged : verified.pictures) taken.insert(nameOf(staged));
    taken.insert(verified.present.begin(), verified.present.end());  // there already, with the same bytes
    std::map<std::string, std::string> renamed;
    std::vector<std::pair<std::string, std::string>> moves;  // staged file -> name in the data folder
    std::int64_t fresh = nowMs;
    for (const auto& staged : verified.pictures) {
        const std::string name = nameOf(staged);
        const std::string target = privateDir + "/" + name;
        // Nothing is moved, so the name stays off the installed list.
        if (exists(target) && sameBytes(staged, target)) continue;
        // A current record may name a missing file. A picture placed there would show up in that
        // record if the restore were taken back, and settle() would keep it as referenced.
        if (!exists(target) && !oldReferences.count(name)) {
            moves.emplace_back(staged, name);
            continue;
        }
        std::string other;
        // If the archive's 5.jpg differs from the current one and nowMs is 1700000000000, it
        // becomes 1700000000000.jpg, or 1700000000001.jpg if that is taken. `fresh` keeps counting
        // across pictures.
        do other = std::to_string(fresh++) + ".jpg";
        while (taken.count(other) || exists(privateDir + "/" + other));
        // The file is moved only later, so exists() would not yet see this name when the next one
        // is chosen.
        taken.insert(other);
        renamed[name] = other;
        moves.emplace_back(staged, other);
    }
    if (const Problem p = renameReferences(verified.databasePath, renamed); p.failed())
        return giveUp(failed(Job::Restore, p, {}));
    std::vector<std::string> installed;
    for (const auto& move : moves) installed.push_back(move.second);
    // Must be on disk before the first move, or a kill in between would leave placed pictures that
    // nothing lists.
    if (const Problem p = writeList(work + "/" + INSTALLED_LIST, installed); p.failed())
        return giveUp(failed(Job::Restore, p, {}));

    // From here a failure also takes back the pictures placed.
    auto undo = [&](const Problem& p) {
        // The live database still holds the old records here, so settle() removes the placed
        // pictures and keeps the current ones.
        settle(live, privateDir, work);
        return failed(Job::Restore, p, {});
    };
    FileOps& ops = fileOps();
    for (const auto& [staged, name] : moves)
        if (ops.renameNoReplace(staged, privateDir + "/" + name) != 0)
            return undo(fromErrno(errno, "cannot place the picture " + name));
    // The pictures' names must be durable before the switch, or a power cut could leave restored
    // records without their files.
    if (ops.syncFolder(privateDir) != 0) return undo(fromErrno(errno, "cannot sync " + privateDir));

    std::vector<std::string> newReferences;
    {
        sqlite3* db = nullptr;
        // Read after renameReferences(), so these are the names the pictures have in the data
        // folder.
        const bool read = sqlite3_open_v2(verified.databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                          referencedPictures(db, newReferences);
        sqlite3_close_v2(db);
        if (!read) return undo({write_problem::Kind::Other, "cannot read the restored pictures"});
    }
    const std::set<std::string> stillUsed(newReferences.begin(), newReferences.end());
    std::vector<std::string> replaced;
    for (const auto& name : oldReferences)
        if (!stillUsed.count(name)) replaced.push_back(name);
    // Has to precede the switch: afterwards the live database no longer tells which pictures the
    // old records used.
    if (const Problem p = writeList(work + "/" + REPLACED_LIST, replaced); p.failed()) return undo(p);

    if (const Problem p = replaceDatabase(live, verified.databasePath); p.failed()) return undo(p);
    // The switch is durable: the pictures only the old data used go (they are in the safety backup).
    settle(live, privateDir, work);
    Outcome o;
    // The path reported is that of the safety archive, the file this job wrote for the user, not
    // the archive restored from.
    o.path = safety.path;
    o.counts = verified.counts;
    return o;
}

}  // namespace backup
