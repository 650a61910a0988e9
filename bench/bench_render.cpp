/*
 * Times renderFrame in two situations: after a reported content change, and one tick into a change
 * of screen. Both benchmarks share one host and its current screen. The start screen has to be
 * measured first, since the fade benchmark leaves the host on another screen and nothing here
 * leads back.
 */
#include <benchmark/benchmark.h>

#include "host/AppRoot.h"
#include "screens/base/Screen.h"
#include "app/ScreenEvent.h"
#include "screens/base/ScreenManager.h"
#include "host/Host.h"

namespace {

Host& startedHost() {
    // Built on the first call and never deleted, so start-up isn't repeated for the second
    // benchmark.
    static Host* host = [] {
        HostOptions o;
        o.scripted = true;
        auto* h = new Host(o);
        h->start();
        h->queue().drain();
        return h;
    }();
    return *host;
}

}  // namespace

// A full frame of the start screen at 1080 x 1920 after a change.
static void BM_RenderStartScreen(benchmark::State& state) {
    Host& host = startedHost();
    for (auto _ : state) {
        host.stage().contentChanged();
        benchmark::DoNotOptimize(host.renderFrame());
    }
}
BENCHMARK(BM_RenderStartScreen)->Unit(benchmark::kMillisecond);

// One frame of a screen change fade: the cached screens are reused.
static void BM_RenderFadeFrame(benchmark::State& state) {
    Host& host = startedHost();
    auto& manager = host.app()->manager();
    for (auto _ : state) {
        state.PauseTiming();
        // Any screen but the diary leads to the diary, and the diary to the planner, so each pass
        // really changes the screen.
        manager.gotoScreen(ScreenEvent(manager.currentScreen()->name() == "diary" ? "planner" : "diary", false));
        // The first frame and one tick stay untimed, so the timed frame falls inside the
        // transition.
        host.renderFrame();
        host.ticker().tick();
        state.ResumeTiming();
        benchmark::DoNotOptimize(host.renderFrame());
        state.PauseTiming();
        // Moves the transition on, untimed, before the next pass asks for another screen.
        for (int i = 0; i < 10; ++i) host.ticker().tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderFadeFrame)->Unit(benchmark::kMillisecond);
