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
    std::printf("Die Sicherung wurde eingespielt. Ihre bisherigen Daten liegen in „%s“.\n", outcome->path.c_str());
    return 0;
}
