#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "Frames.h"
#include "host/AppRoot.h"
#include "screens/base/Screen.h"
#include "app/ScreenEvent.h"
#include "screens/base/ScreenManager.h"
#include "host/Host.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "screens/base/FormScreen.h"
#include "ui/Label.h"
#include "ui/TextItem.h"

namespace {

Host& typingHost() {
    static Host* host = [] {
        HostOptions o;
        o.scripted = true;
        auto* h = new Host(o);
        h->start();
        for (int i = 0; i < 200 && h->queue().busy(); ++i) {
            h->queue().waitForWork(50);
            h->queue().drain();
        }
        return h;
    }();
    return *host;
}

// Words of German prose, `chars` characters in all.
std::string prose(std::size_t chars) {
    static const std::string words = "Heute hat sie zum ersten Mal allein gegessen und dabei viel gelacht. ";
    std::string out;
    while (out.size() < chars) out += words;
    out.resize(chars);
    return out;
}

}  // namespace

// One key typed at the end of the description row of an open diary form,
// with the row's layout that follows it; the argument is the text's length.
static void BM_TypeKeyIntoDescription(benchmark::State& state) {
    Host& host = typingHost();
    auto& manager = host.app()->manager();
    manager.gotoScreen(ScreenEvent("diary-new", false, std::string("allergy")));
    auto form = std::dynamic_pointer_cast<FormScreen>(manager.currentScreen());
    auto row = form->textRow("desc");
    row->setText(prose(static_cast<std::size_t>(state.range(0))));
    auto* field = row->field().get();
    host.stage().setFocus(field);
    int typed = 0;
    for (auto _ : state) {
        host.stage().keyDown(0, "x");
        benchmark::DoNotOptimize(row->height());
        if (++typed % 64 == 0) {  // keeps the length as it was
            state.PauseTiming();
            row->setText(prose(static_cast<std::size_t>(state.range(0))));
            host.stage().setFocus(field);
            state.ResumeTiming();
        }
    }
    host.stage().setFocus(nullptr);
    state.SetLabel(std::to_string(state.range(0)) + " characters");
}
BENCHMARK(BM_TypeKeyIntoDescription)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

namespace {

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

}  // namespace

// One key typed at the end of the description row of an open diary form and
// the frame that shows it, the form scrolled so that the caret is in view, as
// the parent sees it. The argument is the text's length; the goal is 4 ms a
// key whatever the length (as a ratio of the blit), counted key by key.
static void BM_TypeKeyAndFrame(benchmark::State& state) {
    constexpr double BUDGET_MS = 4;
    Host& host = typingHost();
    auto& manager = host.app()->manager();
    manager.gotoScreen(ScreenEvent("diary-new", false, std::string("allergy")));
    for (int i = 0; i < 200 && (host.queue().busy() || host.ticker().active()); ++i) {
        host.queue().drain();
        if (host.ticker().active()) host.ticker().tick();
    }
    auto form = std::dynamic_pointer_cast<FormScreen>(manager.currentScreen());
    auto row = form->textRow("desc");
    auto* field = row->field().get();
    const auto length = static_cast<std::size_t>(state.range(0));
    QImage frame(static_cast<int>(host.stage().stageWidth()), static_cast<int>(host.stage().stageHeight()),
                 QImage::Format_ARGB32_Premultiplied);
    auto begin = [&] {
        row->setText(prose(length));
        ui::TextItemEvent resized(ui::TextItemEvent::RESIZED);  // the form places its rows below it anew
        row->dispatchEvent(resized);
        host.stage().setFocus(field);
        // The form scrolled so that the caret's line is in the middle of the display.
        const platform::Rect caret = field->caretRect();
        const platform::Node& container = *form->parent();
        const double caretY = container.globalToLocal(field->localToGlobal({caret.x, caret.y})).y;
        const double middle = container.globalToLocal({0, host.stage().stageHeight() / 2}).y;
        form->setY(std::min(0.0, form->y() - (caretY - middle)));
        bench::render(host, frame);
    };
    begin();
    auto tiles0 = host.renderer().stats().tilesRasterized;
    std::vector<double> keys;
    std::uint64_t tiles = 0;
    int typed = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        host.stage().keyDown(0, "x");
        bench::render(host, frame);
        keys.push_back(t.nsecsElapsed() / 1e6);
        if (++typed % 64 == 0) {  // keeps the length as it was
            state.PauseTiming();
            tiles += host.renderer().stats().tilesRasterized - tiles0;
            begin();
            tiles0 = host.renderer().stats().tilesRasterized;
            state.ResumeTiming();
        }
    }
    tiles += host.renderer().stats().tilesRasterized - tiles0;
    host.stage().setFocus(nullptr);
    const double blit = bench::blitMs(frame.size());
    const double ms = median(keys);
    state.counters["measure_ms"] = ms;
    state.counters["baseline_ms"] = blit;
    state.counters["ratio"] = ms / blit;
    state.counters["goal"] = BUDGET_MS / blit;
    state.counters["max_ms"] = *std::max_element(keys.begin(), keys.end());
    state.counters["over_budget"] = static_cast<double>(std::count_if(keys.begin(), keys.end(), [](double k) { return k > BUDGET_MS; }));
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["tiles_per_key"] = static_cast<double>(tiles) / static_cast<double>(keys.size());
    state.SetLabel(std::to_string(length) + " characters");
}
BENCHMARK(BM_TypeKeyAndFrame)->Arg(100)->Arg(10000)->Arg(100000)->Iterations(100)->Unit(benchmark::kMillisecond);
