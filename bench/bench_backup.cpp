// "Sicherung erstellen" and restoring it, against copying the same files and
// syncing them, measured in the same run (counters "measure_ms", "baseline_ms",
// "ratio", "goal"; the label names the baseline for scripts/bench.sh).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// A few real 800x600 photos of about 50 kB (JPEG at quality 80 of a noisy
// gradient); each picture is one of them with its number in a comment segment
// after the start marker, so that no two pictures have the same bytes.
const std::vector<QByteArray>& photos() {
    static const std::vector<QByteArray> list = [] {
        std::vector<QByteArray> out;
        QRandomGenerator random(11);
        for (int k = 0; k < 8; ++k) {
            QImage img(800, 600, QImage::Format_RGB32);
            for (int y = 0; y < img.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    const int n = int(random.bounded(12));
                    line[x] = qRgb((x / 4 + n + k * 30) & 255, (y / 3 + n) & 255, ((x + y) / 6 + k * 17) & 255);
                }
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "JPG", 80);
            out.push_back(bytes);
        }
        return out;
    }();
    return list;
}

QByteArray photo(int number) {
    const QByteArray& base = photos()[std::size_t(number) % photos().size()];
    const QByteArray text = "Bild " + QByteArray::number(number);
    QByteArray segment("\xFF\xFE", 2);
    segment.append(char((text.size() + 2) >> 8)).append(char((text.size() + 2) & 0xff)).append(text);
    return base.left(2) + segment + base.mid(2);
}

// The family: N diary entries in the seven categories in turn, a text
// on every second, a photo on every tenth; N/2 planner events, N/10 milestones
// and one child with a photo, made through the app's database.
struct DataFolder {
    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log{dir.filePath("log.txt").toStdString()};
    Database db{queue, log, dir.path().toStdString()};
    std::int64_t pictureBytes = 0;
    int photos = 0;

    std::string addPhoto(int number) {
        const std::string name = std::to_string(1700000000000LL + number) + ".jpg";
        const QByteArray bytes = photo(number);
        QFile f(dir.filePath(QString::fromStdString(name)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        pictureBytes += bytes.size();
        ++photos;
        return name;
    }

    explicit DataFolder(int n) {
        db.connect();
        pump(queue);
        static const char* const categories[] = {"fever", "headache", "cold", "stomach", "teeth", "skin", "other"};
        std::vector<StatementPtr> inserts;
        auto add = [&](const std::string& sql, const std::vector<std::string>& values) {
            auto s = std::make_shared<SqlStatement>(sql);
            for (std::size_t i = 0; i < values.size(); ++i) s->setParameter(int(i), values[i]);
            inserts.push_back(s);
        };
        add("INSERT INTO baby (name, birthday, picture) VALUES (?, ?, ?)", {"Lina", "3.4.2024 Morgen", addPhoto(-1)});
        for (int i = 0; i < n; ++i) {
            const std::string category = categories[i % 7];
            const std::string text = i % 2 ? "" : "Nach dem Mittagsschlaf unruhig, viel getrunken, Eintrag " + std::to_string(i);
            const bool headache = category == "headache";
            add("INSERT INTO diary (category, type, temperature, date, strength, duration, pain, location, symptoms, "
                "cause, description, picture) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {category, category == "fever" ? "Fieber" : "Eintrag", category == "fever" ? "Temperatur: 38,5°C" : "",
                 std::to_string(1 + i % 28) + ".3.2024 Abend", headache ? "Stärke: mittel" : "",
                 headache ? "Dauer: 2 Std." : "", headache ? "Schmerz: pochend" : "", headache ? "Ort: Stirn" : "",
                 headache ? "Übelkeit" : "", headache ? "Schlafmangel" : "", text, i % 10 == 0 ? addPhoto(i) : ""});
        }
        for (int i = 0; i < n / 2; ++i)
            add("INSERT INTO planner (category, type, amount, date, duration, description) VALUES (?, ?, ?, ?, ?, ?)",
                {"feeding", "Stillen", "Menge: 120 ml", std::to_string(1 + i % 28) + ".4.2024 7:15", "Dauer: 20 Min.",
                 i % 2 ? "" : "ruhig"});
        for (int i = 0; i < n / 10; ++i)
            add("INSERT INTO milestones (baby, category, type, date, description) VALUES (1, ?, ?, ?, ?)",
                {"first", "Erstes Lächeln", std::to_string(1 + i % 28) + ".5.2024 Abend", "Zeile 1\nZeile 2"});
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

// The floor to compare with: `cp` of the database and the pictures as they
// are, then `sync` (syncfs of the folder copied to: one flush, as the command
// does; on a shared machine it also flushes what others wrote). `copyMs` is the
// copy alone, before the sync.
double copyAndSyncMs(const QDir& from, QDir to, double& copyMs) {
    for (const auto& name : to.entryList(QDir::Files)) to.remove(name);
    QElapsedTimer t;
    t.start();
    std::vector<char> buffer(128 * 1024);
    for (const auto& name : from.entryList({"*.jpg", "app.sqlite"}, QDir::Files)) {
        // As cp does: read and write in large pieces, no sync.
        const int in = ::open(from.filePath(name).toLocal8Bit().constData(), O_RDONLY);
        const int out = ::open(to.filePath(name).toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
            if (::write(out, buffer.data(), std::size_t(n)) != n) break;
        ::close(in);
        ::close(out);
    }
    copyMs = double(t.nsecsElapsed()) / 1e6;
    const int fd = ::open(to.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    ::syncfs(fd);
    ::close(fd);
    return double(t.nsecsElapsed()) / 1e6;
}

void report(benchmark::State& state, double measureMs, double baselineMs, double goal) {
    state.counters["measure_ms"] = measureMs;
    state.counters["baseline_ms"] = baselineMs;
    state.counters["ratio"] = measureMs / baselineMs;
    state.counters["goal"] = goal;
    state.SetLabel("cp+sync");
}

// Each round times the job and the copy one after the other; the least of each is kept.
template <class Job>
void measure(benchmark::State& state, DataFolder& data, Job job, double goal) {
    QTemporaryDir copy;
    double best = 1e300, baseline = 1e300, copyOnly = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        job();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        double copyMs = 0;
        baseline = std::min(baseline, copyAndSyncMs(QDir(data.dir.path()), QDir(copy.path()), copyMs));
        copyOnly = std::min(copyOnly, copyMs);
        state.ResumeTiming();
    }
    report(state, best, baseline, goal);
    state.counters["copy_ms"] = copyOnly;
    state.counters["photo_kB"] = double(data.pictureBytes) / 1024 / std::max(1, data.photos);
    state.SetBytesProcessed(state.iterations() * data.pictureBytes);
}

// "Sicherung erstellen": the consistent copy, reading every picture, checksums,
// the archive and its check.
void BM_CreateBackup(benchmark::State& state) {
    DataFolder data(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    measure(
        state, data,
        [&] {
            for (const auto& name : QDir(out.path()).entryList(QDir::Files)) QDir(out.path()).remove(name);
            data.run([&](sqlite3* c) {
                return backup::createBackup(c, data.dir.path().toStdString(), out.path().toStdString(), 0).error;
            });
        },
        1.5);
}
BENCHMARK(BM_CreateBackup)->Arg(1000)->Arg(10000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// Restoring that backup: full verification, the safety backup of the current
// data, the pictures and the switch of the database.
void BM_Restore(benchmark::State& state) {
    DataFolder data(static_cast<int>(state.range(0)));
    QTemporaryDir out, safety;
    std::string archive;
    data.run([&](sqlite3* c) {
        auto o = backup::createBackup(c, data.dir.path().toStdString(), out.path().toStdString(), 0);
        archive = o.path;
        return o.error;
    });
    measure(
        state, data,
        [&] {
            for (const auto& name : QDir(safety.path()).entryList(QDir::Files)) QDir(safety.path()).remove(name);
            data.run([&](sqlite3* c) {
                return backup::restore(c, data.dir.path().toStdString(), safety.path().toStdString(), archive, 0).error;
            });
        },
        2.0);
}
BENCHMARK(BM_Restore)->Arg(1000)->Arg(10000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
