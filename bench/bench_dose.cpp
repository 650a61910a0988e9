#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <vector>

#include "screens/DoseRules.h"

namespace {

// A year of doses, four a day, for three children; the screen works on the
// doses of one child.
std::vector<dose::Given> yearOfDoses(std::int64_t endMs) {
    std::vector<dose::Given> out;
    for (int day = 0; day < 365; ++day)
        for (int n = 0; n < 4; ++n)
            out.push_back({endMs - day * dose::DAY_MS - n * 6 * dose::HOUR_MS - dose::HOUR_MS,
                           n % 2 ? "Paracetamol" : "Ibuprofen", n % 2 ? 150.0 : 100.0});
    return out;
}

const std::int64_t END = 1798000000000;  // December 2026

// Baseline: one pass over the child's doses, the least any total costs.
void BM_DoseBaselineOnePass(benchmark::State& state) {
    const auto doses = yearOfDoses(END);
    for (auto _ : state) {
        double sum = 0;
        for (const auto& d : doses) sum += d.mg;
        benchmark::DoNotOptimize(sum);
    }
}

// What opening the dose screen computes for one child: the warnings of the
// proposed dose, the rolling totals of both ingredients and the next dose.
void BM_DoseScreenTotals(benchmark::State& state) {
    const auto doses = yearOfDoses(END);
    const auto& c = dose::catalogue();
    const auto* product = c.product(3);
    const QTimeZone zone("Europe/Berlin");
    dose::Proposal p;
    p.product = product;
    p.ingredient = "Ibuprofen";
    p.mg = 100;
    p.kg = 12;
    p.atMs = END;
    for (auto _ : state) {
        auto ws = dose::warnings(p, c.limitsFor("Ibuprofen"), doses, zone);
        double t = dose::total24h(doses, "Ibuprofen", END) + dose::total24h(doses, "Paracetamol", END);
        auto next = dose::earliestNext(doses, "Ibuprofen", END, 6, 100, 300);
        benchmark::DoNotOptimize(ws);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(next);
    }
}

}  // namespace

BENCHMARK(BM_DoseBaselineOnePass);
BENCHMARK(BM_DoseScreenTotals);
