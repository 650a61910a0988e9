// A frame of a scrolling list while assistive technology is active, as a
// ratio of the same frame while it is not, both measured in this run: the
// description read anew and the clients told what changed, each frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>

#include "app/ScreenEvent.h"
#include "host/AccessibleTree.h"
#include "host/AppRoot.h"
#include "host/Host.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "Frames.h"

namespace {

// The app on a diary of `entries` fever readings, showing the list of all of them.
struct ListApp {
    QTemporaryDir dir;
    std::unique_ptr<Host> host;
    QImage frame{1080, 1920, QImage::Format_ARGB32_Premultiplied};
    QWidget window;

    explicit ListApp(int entries) {
        HostOptions o = bench::scriptedOptions(dir);
        host = std::make_unique<Host>(o);
        host->start();
        settle();
        sqlite3* db = nullptr;
        sqlite3_open((o.dataDir + "/app.sqlite").c_str(), &db);
        const std::string sql =
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(entries - 1) +
            ") INSERT INTO diary (category, type, temperature, date, description, picture) SELECT 'fever', 'Fieber', "
            "printf('%.1f', 36.5 + (i % 40) / 10.0), printf('%d.12.2026 %d:%02d', 1 + i % 28, 6 + i % 14, i % 60), "
            "'Hustet', '' FROM n";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        host->app()->manager().gotoScreen(ScreenEvent("diary-list", true, std::string("all")));
        settle();
        window.resize(1080, 1920);
    }
    void settle() { bench::settle(*host); }
    void render() { bench::render(*host, frame); }
};

void walk(QAccessibleInterface* n, int& count) {
    for (int i = 0; i < n->childCount(); ++i) {
        ++count;
        walk(n->child(i), count);
    }
}

}  // namespace

// Drag frames up and down the list in two like apps, frame for frame: one
// without assistive technology, one with a client that has read the whole tree
// and hears every event.
struct Dragged {
    ListApp app;
    bool active;
    int events = 0;
    AccessibleTree tree;
    double x = 540, y = 1700, dir = -1, ms = 0;
    Dragged(int entries, bool on)
        : app(entries), active(on),
          tree(app.window, app.host->stage(), {},
               AccessibleTree::Clients{[this] { return active; }, [this](QAccessibleEvent*) { ++events; }}) {
        tree.update();
        app.host->stage().pointerDown(x, y);
    }
    void frame() {
        y += dir * 40;
        if (y < 400 || y > 1700) dir = -dir;
        QElapsedTimer t;
        t.start();
        app.host->stage().pointerMove(x, y);
        app.host->ticker().tick();
        app.render();
        tree.update();
        ms += t.nsecsElapsed() / 1e6;
    }
};

static void BM_ScrollListWithAccessibility(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    Dragged off(entries, false), on(entries, true);
    int nodes = 0;
    walk(QAccessible::queryAccessibleInterface(&on.app.window), nodes);
    bool first = true;
    for (auto _ : state) {
        // Which of the two comes first changes every time, so that neither gains by the order.
        if (first) on.frame(), off.frame();
        else off.frame(), on.frame();
        first = !first;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["measure_ms"] = on.ms / n;
    state.counters["baseline_ms"] = off.ms / n;
    state.counters["ratio"] = on.ms / off.ms;
    state.counters["goal"] = 1.5;
    state.counters["nodes"] = nodes;
    state.counters["events_per_frame"] = on.events / n;
    state.counters["scrolled"] = -on.app.host->app()->manager().currentScreen()->y();
}
BENCHMARK(BM_ScrollListWithAccessibility)->Arg(100)->Arg(1000)->Iterations(300)->Unit(benchmark::kMillisecond);
