#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <string>

#include "store/Backup.h"
#include "store/BackupSteps.h"
#include "store/Database.h"
#include "platform/MainQueue.h"
#include "platform/services/Log.h"

namespace {

void pump(platform::MainQueue& queue) {
    while (queue.busy()) {
        queue.waitForWork(100);
        queue.drain();
    }
}

// A data folder with `rows` diary entries, a tenth of them with a photo of
// about 100 kB (JPEG bytes do not compress), made through the app's database.
struct DataFolder {
    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log{dir.filePath("log.txt").toStdString()};
    Database db{queue, log, dir.path().toStdString()};
    std::int64_t pictureBytes = 0;

    explicit DataFolder(int rows) {
        db.connect();
        pump(queue);
        QRandomGenerator random(7);
        std::vector<StatementPtr> inserts;
        for (int i = 0; i < rows; ++i) {
            std::string picture;
            if (i % 10 == 0) {
                picture = std::to_string(1700000000000LL + i) + ".jpg";
                QByteArray bytes(100000, '\0');
                for (auto& c : bytes) c = char(random.bounded(256));
                QFile f(dir.filePath(QString::fromStdString(picture)));
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
                pictureBytes += bytes.size();
            }
            auto s = std::make_shared<SqlStatement>(
                "INSERT INTO diary (category, type, temperature, date, description, picture) VALUES (?, ?, ?, ?, ?, ?)");
            s->setParameter(0, std::string("fever"));
            s->setParameter(1, std::string("Fieber"));
            s->setParameter(2, std::string("Temperatur: 38,5°C"));
            s->setParameter(3, std::string("3.4.2024 Abend"));
            s->setParameter(4, std::string("Nach dem Mittagsschlaf leicht erhöht, viel getrunken."));
            s->setParameter(5, picture);
            inserts.push_back(s);
        }
        db.executeTransaction(inserts, nullptr);
        pump(queue);
    }

    // Runs a whole-data job on the database's thread and waits for it.
    template <class Job>
    void run(Job job) {
        db.withConnection([&](sqlite3* c) { return job(c); }, {});
        pump(queue);
    }
};

// "Sicherung erstellen" at 1,000 and 10,000 entries: the consistent copy,
// reading every picture, checksums, compression, the archive and its full check.
void BM_CreateBackup(benchmark::State& state) {
    DataFolder data(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    for (auto _ : state) {
        data.run([&](sqlite3* c) { return backup::createBackup(c, data.dir.path().toStdString(), out.path().toStdString(), 0).error; });
    }
    state.SetBytesProcessed(state.iterations() * data.pictureBytes);
}
BENCHMARK(BM_CreateBackup)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor to compare with: copying the database file and the pictures as they are.
void BM_CopyFilesBaseline(benchmark::State& state) {
    DataFolder data(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    const QDir from(data.dir.path());
    for (auto _ : state) {
        for (const auto& name : from.entryList({"*.jpg", "app.sqlite"}, QDir::Files)) {
            QFile::remove(out.filePath(name));
            QFile::copy(from.filePath(name), out.filePath(name));
        }
    }
    state.SetBytesProcessed(state.iterations() * data.pictureBytes);
}
BENCHMARK(BM_CopyFilesBaseline)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Restoring that backup: full verification, the safety backup of the current
// data, the pictures and the switch of the database.
void BM_Restore(benchmark::State& state) {
    DataFolder data(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    std::string archive;
    data.run([&](sqlite3* c) {
        auto o = backup::createBackup(c, data.dir.path().toStdString(), out.path().toStdString(), 0);
        archive = o.path;
        return o.error;
    });
    for (auto _ : state) {
        data.run([&](sqlite3* c) {
            return backup::restore(c, data.dir.path().toStdString(), out.path().toStdString(), archive, 0).error;
        });
    }
}
BENCHMARK(BM_Restore)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
