#include <benchmark/benchmark.h>

#include <string>

#include "host/AppRoot.h"
#include "screens/base/Screen.h"
#include "app/ScreenEvent.h"
#include "screens/base/ScreenManager.h"
#include "host/Host.h"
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
