// The list screens on the fixture of bench/make_fixture.py (a family's mix of
// records, photos on every tenth diary entry) at 100 to 50,000 diary entries:
// from the tap to the first complete frame, against the same list at 100 in
// the same run; the frames of the transition after the tap; the press frame
// that starts each drag stroke and the frames of the strokes. Frame figures
// are maxima, high percentiles and counts of frames over the 120 Hz budget.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Frames.h"
#include "app/ScreenEvent.h"
#include "host/AppRoot.h"
#include "host/Host.h"
#include "platform/Node.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"

namespace {

constexpr double FRAME_BUDGET_MS = 8.3;  // 120 Hz

// The data folder of the fixture with n diary entries, written once a run.
const QString& fixtureData(int n) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    auto& dir = made[n];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("python3", {MIMBELO_SOURCE_DIR "/bench/make_fixture.py", QString::number(n), dir->filePath("data"),
                            "--app", MIMBELO_APP, "--photos", FIXTURE_PHOTO});
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            throw std::runtime_error("make_fixture failed: " + p.readAll().toStdString());
    }
    static QString path;
    path = dir->filePath("data");
    return path;
}

// The three lists that grow with the records: screen, value and the menu it is opened from.
struct ListScreen {
    const char* screen;
    const char* value;
    const char* menu;
};
const ListScreen LISTS[] = {{"diary-list", "all", "diary"}, {"planner-list", "all", "planner"},
                            {"baby-milestones", "1", "baby"}};

struct ListFixture {
    QTemporaryDir dir;
    std::unique_ptr<Host> host;
    QImage frame{bench::W, bench::H, QImage::Format_ARGB32_Premultiplied};
    ListScreen list;

    ListFixture(int n, const ListScreen& which) : list(which) {
        HostOptions o;
        o.scripted = true;
        o.dataDir = fixtureData(n).toStdString();
        o.documentsDir = dir.filePath("documents").toStdString();
        o.outboxDir = dir.filePath("outbox").toStdString();
        o.logFile = dir.filePath("log.txt").toStdString();
        host = std::make_unique<Host>(o);
        host->start();
        settle();
    }
    // Runs what is queued and every frame until nothing moves, each frame drawn.
    void settle() {
        for (int spins = 0; spins < 100000; ++spins) {
            host->queue().drain();
            if (host->ticker().active()) {
                host->ticker().tick();
                render();
            } else if (host->queue().busy()) {
                host->queue().waitForWork(50);
            } else {
                break;
            }
        }
        render();
    }
    void render() { bench::render(*host, frame); }
    void go(const std::string& screen, std::optional<std::string> value = std::nullopt) {
        host->app()->manager().gotoScreen(ScreenEvent(screen, true, std::move(value)));
    }
    double s() const { return host->app()->deviceScale(); }

    // The frames from the tap that opens the list to its first complete frame:
    // every frame of the transition (what runs before it on the UI thread
    // included), then the one after the records have arrived.
    struct Opening {
        double totalMs = 0;
        std::vector<double> frames;
    };
    Opening open() {
        go(list.menu);
        settle();
        Opening o;
        QElapsedTimer all;
        all.start();
        go(list.screen, std::string(list.value));
        for (int spins = 0; spins < 100000; ++spins) {
            QElapsedTimer t;
            t.start();
            host->queue().drain();
            if (host->ticker().active()) {
                host->ticker().tick();
                render();
                o.frames.push_back(t.nsecsElapsed() / 1e6);
            } else if (host->queue().busy()) {
                host->queue().waitForWork(50);
            } else {
                break;
            }
        }
        render();
        o.totalMs = all.nsecsElapsed() / 1e6;
        return o;
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}
int overBudget(const std::vector<double>& v) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), [](double ms) { return ms > FRAME_BUDGET_MS; }));
}

}  // namespace

// From the tap that opens a list to its first complete frame, as a ratio of
// the same list at 100 entries opened in the same run (goal 1.2); the worst
// frame of the transition and how many of its frames went over 8.3 ms.
static void BM_ListShown(benchmark::State& state) {
    const ListScreen& list = LISTS[state.range(0)];
    const int n = static_cast<int>(state.range(1));
    double baseline = 1e9;
    {
        ListFixture small(100, list);
        for (int i = 0; i < 3; ++i) baseline = std::min(baseline, small.open().totalMs);
    }
    ListFixture f(n, list);
    bench::Stopwatch w;
    double best = 1e9, worstFrame = 0;
    int over = 0, frames = 0;
    for (auto _ : state) {
        const auto o = f.open();
        best = std::min(best, o.totalMs);
        w.total += o.totalMs;
        for (double ms : o.frames) worstFrame = std::max(worstFrame, ms);
        over += overBudget(o.frames);
        frames += static_cast<int>(o.frames.size());
    }
    bench::report(state, best * static_cast<double>(state.iterations()), baseline, 1.2);
    state.counters["mean_ms"] = w.total / static_cast<double>(state.iterations());
    state.counters["transition_worst_ms"] = worstFrame;
    state.counters["transition_over"] = over;
    state.counters["transition_frames"] = frames;
    state.counters["blit_ms"] = bench::blitMs();
}
BENCHMARK(BM_ListShown)
    ->ArgNames({"list", "entries"})
    ->ArgsProduct({{0, 1, 2}, {100, 1000, 10000, 50000}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Strokes through a list, as a finger scrolls it: each stroke a press, ten
// moves of 40 units and a lift, its coasting drawn but not counted. The press
// frame (median and worst, how many over 8.3 ms) and the moves' frames (99th
// percentile as a ratio of the blit, goal 3; worst, goal 8.3 ms).
static void BM_ListDrag(benchmark::State& state) {
    const ListScreen& list = LISTS[state.range(0)];
    ListFixture f(static_cast<int>(state.range(1)), list);
    f.open();
    const double base = bench::blitMs();
    auto& stage = f.host->stage();
    const double k = f.s();
    std::vector<double> presses, moves;
    auto timed = [&](auto&& step) {
        QElapsedTimer t;
        t.start();
        step();
        f.host->ticker().tick();
        f.render();
        return t.nsecsElapsed() / 1e6;
    };
    for (auto _ : state) {
        double y = 950;
        presses.push_back(timed([&] { stage.pointerDown(320 * k, y * k); }));
        for (int i = 0; i < 10; ++i) {
            y -= 40;
            moves.push_back(timed([&] { stage.pointerMove(320 * k, y * k); }));
        }
        stage.pointerUp(320 * k, y * k);
        f.settle();
    }
    const double p99 = percentile(moves, 0.99);
    bench::report(state, p99 * static_cast<double>(state.iterations()), base, 3);
    state.counters["drag_max_ms"] = percentile(moves, 1.0);
    state.counters["drag_over"] = overBudget(moves);
    state.counters["drag_frames"] = static_cast<double>(moves.size());
    state.counters["press_median_ms"] = percentile(presses, 0.5);
    state.counters["press_max_ms"] = percentile(presses, 1.0);
    state.counters["press_over"] = overBudget(presses);
    state.counters["scrolled"] = -f.host->app()->manager().currentScreen()->y();
}
BENCHMARK(BM_ListDrag)
    ->ArgNames({"list", "entries"})
    ->ArgsProduct({{0, 1, 2}, {100, 1000, 10000, 50000}})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
