#pragma once
// What the frame benchmarks share: the baseline blit, a stopwatch, the
// counters that scripts/bench.sh prints (measure, baseline, ratio, goal), and
// the app driven as the desktop window drives it.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "host/Host.h"

namespace bench {

constexpr int W = 1080, H = 1920;

// A scripted app's folders, all inside `dir`.
inline HostOptions scriptedOptions(const QTemporaryDir& dir) {
    HostOptions o;
    o.scripted = true;
    o.dataDir = dir.filePath("data").toStdString();
    o.documentsDir = dir.filePath("documents").toStdString();
    o.outboxDir = dir.filePath("outbox").toStdString();
    o.logFile = dir.filePath("log.txt").toStdString();
    return o;
}

// Runs the app's queue and ticker until nothing is left to do.
inline void settle(Host& host) {
    for (int spins = 0; spins < 100000; ++spins) {
        host.queue().drain();
        if (host.ticker().active()) host.ticker().tick();
        else if (host.queue().busy()) host.queue().waitForWork(50);
        else break;
    }
    host.queue().drain();
}

// One frame as the desktop paints it: the display tree on black.
inline void render(Host& host, QImage& frame) {
    QPainter p(&frame);
    host.renderer().renderFrame(p, host.stage(), Qt::black);
    p.end();
    host.stage().clearDirty();
}

// The baseline of every frame: one drawImage of a premultiplied ARGB32 image
// the size of the display, in milliseconds (the median of a few).
inline double blitMs(QSize size = QSize(W, H)) {
    QImage source(size, QImage::Format_ARGB32_Premultiplied), target(size, QImage::Format_ARGB32_Premultiplied);
    source.fill(qRgba(200, 40, 40, 255));
    std::vector<double> runs;
    for (int i = 0; i < 31; ++i) {
        QElapsedTimer t;
        t.start();
        QPainter p(&target);
        p.drawImage(0, 0, source);
        p.end();
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

inline void report(benchmark::State& state, double totalMs, double baselineMs, double goalRatio) {
    const double ms = totalMs / std::max<benchmark::IterationCount>(1, state.iterations());
    state.counters["measure_ms"] = ms;
    state.counters["baseline_ms"] = baselineMs;
    state.counters["ratio"] = ms / baselineMs;
    state.counters["goal"] = goalRatio;
}

// Timed by hand so that set-up between steps stays out of the figure.
struct Stopwatch {
    double total = 0;
    QElapsedTimer t;
    void start() { t.start(); }
    void stop() { total += t.nsecsElapsed() / 1e6; }
};

}  // namespace bench
