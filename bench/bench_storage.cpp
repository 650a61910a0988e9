#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "store/Database.h"
#include "store/Storage.h"
#include "platform/MainQueue.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"

namespace {

void pump(platform::MainQueue& queue) {
    while (queue.busy()) {
        queue.waitForWork(100);
        queue.drain();
    }
}

// One autocommitted INSERT through the database, from the call until its
// completion has been delivered on this thread: the time a form waits after "Speichern".
void BM_DatabaseInsert(benchmark::State& state) {
    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log(dir.filePath("log.txt").toStdString());
    Database db(queue, log, dir.path().toStdString());
    db.connect();
    pump(queue);
    if (!db.isReady()) {
        state.SkipWithError("database not ready");
        return;
    }
    std::int64_t delivered = 0;
    for (auto _ : state) {
        auto insert = std::make_shared<SqlStatement>(
            "INSERT INTO diary (category, type, temperature, date, description, picture) VALUES (?, ?, ?, ?, ?, ?)");
        insert->setParameter(0, std::string("fever"));
        insert->setParameter(1, std::string("Fieber"));
        insert->setParameter(2, std::string("Temperatur: 38,5°C"));
        insert->setParameter(3, std::string("3.4.2024 Abend"));
        insert->setParameter(4, std::string("Nach dem Mittagsschlaf leicht erhöht, viel getrunken."));
        insert->setParameter(5, std::string("1712131200123.jpg"));
        db.executeStatement(insert, [&](const SqlStatement&) { ++delivered; });
        pump(queue);
    }
    if (delivered != std::int64_t(state.iterations())) state.SkipWithError("a completion was not delivered");
}
BENCHMARK(BM_DatabaseInsert)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A database file of `rows` diary entries: the tables made by the app's own
// database, the rows written directly.
std::string filledDatabase(const QTemporaryDir& dir, int rows) {
    {
        platform::MainQueue queue;
        platform::StreamLog log(dir.filePath("log.txt").toStdString());
        Database app(queue, log, dir.path().toStdString());
        app.connect();
        pump(queue);
    }
    const std::string path = dir.filePath(Database::FILE_NAME).toStdString();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO diary (category, type, date, description, picture) VALUES ('fever', 'Fieber', "
                           "'3.4.2024 Abend', 'Nach dem Mittagsschlaf leicht erhöht, viel getrunken.', '1712131200123.jpg')",
                       -1, &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Start-up of the database on a file of N entries, until EVENT_READY: opening,
// the check that finds a damaged file, and the four table statements.
void BM_DatabaseOpenChecked(benchmark::State& state) {
    QTemporaryDir dir;
    filledDatabase(dir, int(state.range(0)));
    platform::StreamLog log(dir.filePath("log.txt").toStdString());
    for (auto _ : state) {
        platform::MainQueue queue;
        Database db(queue, log, dir.path().toStdString());
        db.connect();
        pump(queue);
        if (!db.isReady()) state.SkipWithError("database not ready");
    }
}
BENCHMARK(BM_DatabaseOpenChecked)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Baseline: the same file opened by SQLite alone and its schema read.
void BM_DatabaseOpenPlain(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = filledDatabase(dir, int(state.range(0)));
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_DatabaseOpenPlain)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// One autocommitted INSERT with SQLite alone, at the sync level given
// (2 FULL, the baseline; 3 EXTRA, which also syncs the folder after the
// journal is removed, as the app does).
void BM_InsertAtSyncLevel(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = filledDatabase(dir, 0);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string pragma = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=" + std::to_string(state.range(0)) + ";";
    sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
    for (auto _ : state)
        sqlite3_exec(db, "INSERT INTO diary (category, description) VALUES ('fever', 'viel getrunken')", nullptr,
                     nullptr, nullptr);
    sqlite3_close(db);
}
BENCHMARK(BM_InsertAtSyncLevel)->Arg(2)->Arg(3)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A camera-sized photo: smooth gradients with sensor-like noise, so that the JPEG
// encoder sees detail as in a real picture.
QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(250, 210, 180));
    gradient.setColorAt(0.5, QColor(90, 140, 200));
    gradient.setColorAt(1, QColor(40, 90, 60));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(25u)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255), qBound(0, qBlue(p) + n, 255));
        }
    }
    return image;
}

// saveImage of a 3264 x 2448 photo: scaling, JPEG encoding and the safe write.
void BM_StorageSaveImage(benchmark::State& state) {
    QTemporaryDir privateDir, documentsDir;
    const platform::Folders folders(privateDir.path().toStdString(), documentsDir.path().toStdString());
    platform::SystemClock clock;
    platform::MainQueue queue;
    Storage storage(queue, folders, clock);
    const platform::Bitmap bitmap(photo(3264, 2448), 3264, 2448);
    for (auto _ : state) {
        const std::string name = storage.saveImage(bitmap);
        if (name.empty()) {
            state.SkipWithError("picture not written");
            break;
        }
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_StorageSaveImage)->UseRealTime()->Unit(benchmark::kMillisecond);

// The encoding step alone, to tell it from the file write.
void BM_StorageEncodeCanvas(benchmark::State& state) {
    const QImage source = photo(3264, 2448);
    for (auto _ : state) benchmark::DoNotOptimize(Storage::encodeCanvas(source));
}
BENCHMARK(BM_StorageEncodeCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
