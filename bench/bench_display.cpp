// Display and memory measures at 100, 1,000 and 10,000 records. Each reports
// its figure with the baseline measured in the same run (counters "baseline_ms"
// and "ratio"), so that scripts/bench.sh can print measure, baseline and ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Frames.h"
#include "app/App.h"
#include "screens/base/Screen.h"
#include "app/ScreenEvent.h"
#include "screens/base/ScreenManager.h"
#include "host/AppRoot.h"
#include "host/Host.h"

namespace {

using bench::blitMs;
using bench::H;
using bench::report;
using bench::Stopwatch;
using bench::W;

// Records in the app's schema and record format ("D.M.YYYY" and a daytime word or a clock time).
std::string dateOf(int i) {
    static const char* daytimes[] = {"Morgen", "9:30", "Mittag", "17:05", "Nacht"};
    const QDate day = QDate(2026, 12, 23).addDays(-i / 3);
    return day.toString("d.M.yyyy").toStdString() + " " + daytimes[i % 5];
}

void fill(const std::string& file, int n, bool feverOnly, bool longText = false) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    static const char* kinds[][2] = {{"fever", "Fieber"}, {"doctor", "Arzttermin"}, {"pain", "Kopfschmerzen"},
                                     {"medicine", "Medikament"}, {"allergy", "Allergie"}};
    sqlite3_stmt* diary = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO diary (category, type, temperature, date, strength, medicine, description, "
                       "picture) VALUES (?,?,?,?,?,?,?,'')",
                       -1, &diary, nullptr);
    sqlite3_stmt* planner = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO planner (category, type, date, description, picture) VALUES ('sleep', "
                           "'Schlaf', ?, ?, '')", -1, &planner, nullptr);
    sqlite3_stmt* milestone = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (1, "
                           "'word', 'Erstes Wort', ?, ?, '')", -1, &milestone, nullptr);
    sqlite3_exec(db, "INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '01.03.2026', "
                     "'3400', '51', '')", nullptr, nullptr, nullptr);
    auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT);
    };
    for (int i = 0; i < n; ++i) {
        const auto& k = kinds[feverOnly ? 0 : i % 5];
        const std::string cat = k[0];
        char temp[64] = "";
        if (cat == "fever") std::snprintf(temp, sizeof temp, "Temperatur: %.1f°C", 36 + (i * 7 % 45) / 10.0);
        text(diary, 1, cat);
        text(diary, 2, k[1]);
        text(diary, 3, temp);
        text(diary, 4, dateOf(i));
        text(diary, 5, cat == "pain" ? "mittel" : "");
        text(diary, 6, cat == "medicine" ? "Saft 5 ml" : "");
        text(diary, 7, i % 2 ? "" : "Eintrag " + std::to_string(i + 1) + ": ruhiger Tag");
        sqlite3_step(diary);
        sqlite3_reset(diary);
        text(planner, 1, dateOf(i));
        text(planner, 2, "Notiz " + std::to_string(i + 1));
        sqlite3_step(planner);
        sqlite3_reset(planner);
        text(milestone, 1, dateOf(i));
        text(milestone, 2, "Meilenstein " + std::to_string(i + 1));
        sqlite3_step(milestone);
        sqlite3_reset(milestone);
    }
    if (longText) {
        // A doctor's letter typed into the newest entry: some 38,000 characters.
        static const char* words[] = {"Heute", "Nacht", "hatte", "Lena", "wieder", "Fieber", "und", "wir", "haben",
                                      "den", "Kinderarzt", "angerufen,", "der", "meinte", "viel", "trinken"};
        std::string letter;
        for (int i = 0; i < 6000; ++i) letter += std::string(i ? " " : "") + words[(i * 7 + i / 5) % 16];
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "UPDATE diary SET description = ? WHERE id = 1", -1, &s, nullptr);
        text(s, 1, letter);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    sqlite3_finalize(diary);
    sqlite3_finalize(planner);
    sqlite3_finalize(milestone);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A started app on a database of n records.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Host> host;
    QImage frame{W, H, QImage::Format_ARGB32_Premultiplied};

    explicit Fixture(int n, bool feverOnly = false, bool longText = false) {
        HostOptions o = bench::scriptedOptions(dir);
        host = std::make_unique<Host>(o);
        host->start();
        idle();
        fill(o.dataDir + "/app.sqlite", n, feverOnly, longText);
    }
    void idle() { bench::settle(*host); }
    void render() { bench::render(*host, frame); }
    void go(const std::string& screen, std::optional<std::string> value = std::nullopt) {
        host->app()->manager().gotoScreen(ScreenEvent(screen, true, std::move(value)));
    }
    // Design units -> stage pixels.
    double s() const { return host->app()->deviceScale(); }
};

// How many tiles a frame rasterised on average, and what the tiles kept take.
void tileCounters(benchmark::State& state, Fixture& f, std::uint64_t rasterizedBefore) {
    const auto stats = f.host->renderer().stats();
    state.counters["tiles_per_frame"] = static_cast<double>(stats.tilesRasterized - rasterizedBefore) /
                                        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["tiles_MiB"] = static_cast<double>(stats.bytesKept) / (1 << 20);
}

// The fever curve of that many readings, shown and drawn once.
struct CurveFixture : Fixture {
    explicit CurveFixture(int readings) : Fixture(readings, true) {
        go("diary-curve");
        idle();
        render();
    }
};

// The fever curve's drawing.
platform::Node& curveGraph(Fixture& f) {
    const auto curve = f.host->app()->manager().screenByName("diary-curve")->findByName("FeverCurve");
    return *curve->findByName("graph");
}

}  // namespace

// The baseline itself.
static void BM_Blit(benchmark::State& state) {
    double ms = 0;
    for (auto _ : state) ms = blitMs();
    state.counters["measure_ms"] = ms;
}
BENCHMARK(BM_Blit)->Iterations(3);

// From the tap on "Alle Einträge ansehen" to the first complete frame that
// shows the list; the goal is 50 ms at 1,000 entries (as a ratio of the blit).
static void BM_DiaryListShown(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), false, state.range(1) != 0);
    const double base = blitMs();
    Stopwatch w, rows, frame;
    for (auto _ : state) {
        f.go("diary");
        f.idle();
        w.start();
        f.go("diary-list", std::string("all"));
        // The query runs on the database's thread; its completion builds the rows.
        f.host->queue().waitForWork(5000);
        rows.start();
        f.host->queue().drain();
        rows.stop();
        f.idle();
        frame.start();
        f.render();
        frame.stop();
        w.stop();
    }
    report(state, w.total, base, 50 / base);
    state.counters["rows_ms"] = rows.total / state.iterations();
    state.counters["frame_ms"] = frame.total / state.iterations();
    state.counters["tiles_kept"] = f.host->renderer().stats().tilesKept;
}
BENCHMARK(BM_DiaryListShown)->ArgNames({"entries", "longText"})->Args({100, 0})->Args({1000, 0})->Args({10000, 0})->Args({100, 1})->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of a drag-scroll, as a ratio of the blit (goal at most 3).
static void dragFrames(benchmark::State& state, Fixture& f, double x, double fromY, double toY) {
    f.idle();
    f.render();
    const double base = blitMs();
    auto& stage = f.host->stage();
    const double k = f.s();
    stage.pointerDown(x * k, fromY * k);
    double y = fromY;
    double dir = -1;
    Stopwatch w;
    const auto tiles0 = f.host->renderer().stats().tilesRasterized;
    for (auto _ : state) {
        y += dir * 12;
        if (y < toY || y > fromY) dir = -dir;
        w.start();
        stage.pointerMove(x * k, y * k);
        f.host->ticker().tick();
        f.render();
        w.stop();
    }
    stage.pointerUp(x * k, y * k);
    report(state, w.total, base, 3);
    tileCounters(state, f, tiles0);
}

static void BM_DragDiaryList(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    f.go("diary-list", std::string("all"));
    dragFrames(state, f, 320, 900, 300);
}
BENCHMARK(BM_DragDiaryList)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A drag that runs on through the list, 40 units a frame, so that rows keep
// coming into view and others leave it: one frame as a ratio of the blit
// (goal at most 3, as for any drag), with the worst frame and the nodes the
// list's column holds at the end, which stay as many whatever the length.
static void BM_DragDiaryListThrough(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), false, state.range(1) != 0);
    f.go("diary-list", std::string("all"));
    f.idle();
    f.render();
    const double base = blitMs();
    auto& stage = f.host->stage();
    const double k = f.s();
    double y = 1000;
    stage.pointerDown(320 * k, y * k);
    Stopwatch w;
    double worst = 0;
    const auto tiles0 = f.host->renderer().stats().tilesRasterized;
    for (auto _ : state) {
        y -= 40;
        if (y < 150) {  // the finger lifts and takes hold again lower down, outside the figure
            stage.pointerUp(320 * k, (y + 40) * k);
            f.host->ticker().tick();
            y = 1000;
            stage.pointerDown(320 * k, y * k);
        }
        QElapsedTimer t;
        t.start();
        w.start();
        stage.pointerMove(320 * k, y * k);
        f.host->ticker().tick();
        f.render();
        w.stop();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    stage.pointerUp(320 * k, y * k);
    report(state, w.total, base, 3);
    tileCounters(state, f, tiles0);
    state.counters["worst_ms"] = worst;
    const auto screen = f.host->app()->manager().currentScreen();
    state.counters["column_nodes"] = screen->content()->findByName("controls")->numChildren();
    state.counters["scrolled"] = -screen->y();
}
BENCHMARK(BM_DragDiaryListThrough)->ArgNames({"entries", "longText"})->Args({1000, 0})->Args({10000, 0})->Args({100, 1})->Iterations(600)->Unit(benchmark::kMillisecond);

static void BM_DragContentPage(benchmark::State& state) {
    Fixture f(0);
    f.go("lexicon-teeth");
    dragFrames(state, f, 320, 900, 300);
}
BENCHMARK(BM_DragContentPage)->Unit(benchmark::kMillisecond);

static void BM_DragMenu(benchmark::State& state) {
    Fixture f(0);
    f.go("lexicon");
    dragFrames(state, f, 320, 900, 300);
}
BENCHMARK(BM_DragMenu)->Unit(benchmark::kMillisecond);

// One drag step on the fever curve; the goal is 2 ms at 1,000 readings.
static void BM_FeverCurveDragStep(benchmark::State& state) {
    CurveFixture f(static_cast<int>(state.range(0)));
    const double base = blitMs();
    auto& stage = f.host->stage();
    const double k = f.s();
    // The curve lies turned; a press in the middle of the display lands on its drawing.
    const double x = stage.stageWidth() / 2, y0 = stage.stageHeight() / 2;
    stage.pointerDown(x, y0);
    double y = y0, dir = 1;
    Stopwatch w;
    const auto tiles0 = f.host->renderer().stats().tilesRasterized;
    for (auto _ : state) {
        y += dir * 8 * k;
        if (std::abs(y - y0) > 300 * k) dir = -dir;
        w.start();
        stage.pointerMove(x, y);
        f.render();
        w.stop();
    }
    stage.pointerUp(x, y);
    report(state, w.total, base, 2 / base);
    tileCounters(state, f, tiles0);
    state.counters["graph_nodes"] = curveGraph(f).numChildren();
}
BENCHMARK(BM_FeverCurveDragStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A drag that runs on through the curve, 40 units a frame, so that the items
// near the window are built and those far off released again and again: one
// frame as a ratio of the blit (goal 2 ms, as for a drag step), the worst
// frame, the tiles a frame rasterised (a row of tiles comes into sight every
// 300 units) and the nodes the drawing holds at the end, which stay as many
// whatever the number of readings.
static void BM_FeverCurveDragThrough(benchmark::State& state) {
    CurveFixture f(static_cast<int>(state.range(0)));
    const double base = blitMs();
    auto& stage = f.host->stage();
    const double k = f.s();
    // The curve's x axis runs down the display: a finger moving up drags the drawing on.
    const double x = stage.stageWidth() / 2, top = 150 * k, bottom = 1000 * k;
    double y = bottom;
    stage.pointerDown(x, y);
    Stopwatch w;
    double worst = 0;
    const auto tiles0 = f.host->renderer().stats().tilesRasterized;
    for (auto _ : state) {
        y -= 40 * k;
        if (y < top) {  // the finger lifts and takes hold again lower down, outside the figure
            stage.pointerUp(x, y + 40 * k);
            y = bottom;
            stage.pointerDown(x, y);
        }
        QElapsedTimer t;
        t.start();
        w.start();
        stage.pointerMove(x, y);
        f.render();
        w.stop();
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    stage.pointerUp(x, y);
    report(state, w.total, base, 2 / base);
    tileCounters(state, f, tiles0);
    state.counters["worst_ms"] = worst;
    state.counters["graph_nodes"] = curveGraph(f).numChildren();
}
BENCHMARK(BM_FeverCurveDragThrough)->Arg(1000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMillisecond);

// From the request for the curve to its first complete frame: the query, the
// layout of every reading (`layout_ms`, the completion that builds the curve)
// and the frame, as a ratio of the blit (goal 50 ms at 1,000 readings).
static void BM_FeverCurveShown(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), true);
    const double base = blitMs();
    Stopwatch w, layout, frame;
    std::uint64_t tiles = 0;
    for (auto _ : state) {
        f.go("diary");
        f.idle();
        w.start();
        f.go("diary-curve");
        // The query runs on the database's thread; its completion lays out and builds the curve.
        f.host->queue().waitForWork(5000);
        layout.start();
        f.host->queue().drain();
        layout.stop();
        f.idle();
        const auto tiles0 = f.host->renderer().stats().tilesRasterized;
        frame.start();
        f.render();
        frame.stop();
        w.stop();
        tiles = f.host->renderer().stats().tilesRasterized - tiles0;
    }
    report(state, w.total, base, 50 / base);
    state.counters["frame_tiles"] = static_cast<double>(tiles);
    state.counters["layout_ms"] = layout.total / state.iterations();
    state.counters["frame_ms"] = frame.total / state.iterations();
    state.counters["graph_nodes"] = curveGraph(f).numChildren();
}
BENCHMARK(BM_FeverCurveShown)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// A minimal Qt raster program's first frame: one text and one SVG painted headless.
static double minimalFrameMs() {
    QElapsedTimer t;
    t.start();
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    QFile f(":/assets/welcome/ButtonBaby.svg");
    f.open(QIODevice::ReadOnly);
    QSvgRenderer svg(f.readAll());
    svg.render(&p, QRectF(100, 100, 400, 400));
    QFont font("Myriad Pro", 36);
    p.setFont(font);
    p.drawText(100, 700, "Die Nr. 1* für Kinder bei Fieber und Schmerzen");
    p.end();
    return t.nsecsElapsed() / 1e6;
}

// From building the host to the start screen's first complete frame (goal at
// most 1.5 times the minimal program).
static void BM_StartupFirstFrame(benchmark::State& state) {
    std::vector<double> base;
    Stopwatch w;
    for (auto _ : state) {
        base.push_back(minimalFrameMs());
        w.start();
        {
            QTemporaryDir dir;
            HostOptions o;
            o.scripted = true;
            o.dataDir = dir.filePath("data").toStdString();
            o.documentsDir = dir.filePath("documents").toStdString();
            o.logFile = dir.filePath("log.txt").toStdString();
            Host host(o);
            host.start();
            benchmark::DoNotOptimize(host.renderFrame());
        }
        w.stop();
    }
    std::sort(base.begin(), base.end());
    report(state, w.total, base[base.size() / 2], 1.5);
}
BENCHMARK(BM_StartupFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);
