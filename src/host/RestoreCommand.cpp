/*
 * Restores a backup archive with a queue, a log and a database opened just for this call. Opening
 * the database and restoring are both finished by pumping the queue by hand, so a result is read
 * only after the pump that follows its request. The exit status is 1 when the database does not
 * open or the restore fails.
 */
#include "host/RestoreCommand.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "store/BackupSteps.h"
#include "store/Database.h"
#include "platform/MainQueue.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"

namespace {

// Waits and drains once before it asks whether the queue is busy, then goes on until nothing is
// left.
void pump(platform::MainQueue& queue) {
    do {
        queue.waitForWork(100);
        queue.drain();
    } while (queue.busy());
}

}  // namespace

int runRestore(const HostOptions& options, const std::string& archive) {
    const auto folders = platform::Folders::standard(options.dataDir, options.documentsDir);
    platform::MainQueue queue;
    platform::StreamLog log(options.logFile);
    // What a killed backup left in the documents folder goes, as at the app's start.
    backup::removeLeftovers(folders.documentsDir());
    Database db(queue, log, folders.privateDir());
    db.connect();
    pump(queue);
    if (!db.isReady()) {
        std::fprintf(stderr, "Die Daten im Ordner „%s“ lassen sich nicht öffnen; es wurde nichts verändert.\n",
                     folders.privateDir().c_str());
        return 1;
    }
    const std::string file = QFileInfo(QString::fromStdString(archive)).absoluteFilePath().toStdString();
    const std::int64_t now = platform::SystemClock().nowMs();
    auto outcome = std::make_shared<backup::Outcome>();
    db.withConnection(
        [&](sqlite3* live) {
            *outcome = backup::restore(live, folders.privateDir(), folders.documentsDir(), file, now);
            return outcome->error;
        },
        {});
    pump(queue);
    if (!outcome->ok()) {
        log.write("Restore: " + outcome->error);
        std::fprintf(stderr, "%s\n", outcome->message.c_str());
        return 1;
    }
    // After a restore that worked, the outcome's path leads to the backup made of the previous
    // data, not to the archive that was read.
    const QFileInfo safety(QString::fromStdString(outcome->path));
    std::printf("Die Sicherung wurde eingespielt. Ihre bisherigen Daten liegen in der Sicherung „%s“ im Ordner "
                "„%s“ (%s).\n",
                safety.fileName().toUtf8().constData(), backup::folderName(folders.documentsDir()).c_str(),
                outcome->path.c_str());
    return 0;
}
