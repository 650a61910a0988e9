#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <vector>

#include "domain/dose/DoseRules.h"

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

#include <QTemporaryDir>

#include "store/Database.h"
#include "platform/MainQueue.h"
#include "platform/services/Log.h"
#include "domain/dose/DoseRecords.h"

namespace {

void pumpQueue(platform::MainQueue& queue) {
    while (queue.busy()) {
        queue.waitForWork(100);
        queue.drain();
    }
}

// A database with three children and a year of their doses, each with its diary entry.
struct YearDatabase {
    QTemporaryDir dir;
    platform::MainQueue queue;
    platform::StreamLog log{dir.filePath("log.txt").toStdString()};
    Database db{queue, log, dir.path().toStdString()};

    YearDatabase() {
        db.connect();
        pumpQueue(queue);
        std::vector<StatementPtr> work;
        for (int child = 1; child <= 3; ++child)
            for (int i = 0; i < 365 * 4; ++i) {
                auto diary = std::make_shared<SqlStatement>(
                    "INSERT INTO diary (category, type, date, description) VALUES ('medicine', 'Medikament', "
                    "'1.1.2026 8:00', 'x')");
                auto d = std::make_shared<SqlStatement>(dose::INSERT_DOSE);
                d->setParameter(0, static_cast<std::int64_t>(child));
                d->setParameter(1, static_cast<std::int64_t>(3));
                d->setParameter(2, std::string(i % 2 ? "Paracetamol" : "Ibuprofen"));
                d->setParameter(3, std::string("100"));
                d->setParameter(4, std::string("2.5"));
                d->setParameter(5, std::string("ml"));
                d->setParameter(6, dose::isoText(END - i * 6 * dose::HOUR_MS, QTimeZone::utc()));
                d->setParameter(7, std::string());
                work.push_back(diary);
                work.push_back(d);
            }
        db.executeTransaction(work, {});
        pumpQueue(queue);
    }
};

// Baseline: the smallest round trip through the database worker.
void BM_DoseBaselineRoundTrip(benchmark::State& state) {
    YearDatabase y;
    for (auto _ : state) {
        y.db.query("SELECT id FROM baby LIMIT 1", [](const SqlStatement&) {});
        pumpQueue(y.queue);
    }
}

// Opening the dose screen for one child: its doses through the query the screen
// runs, read into the rules' records, and the totals and warnings computed.
void BM_DoseScreenOpen(benchmark::State& state) {
    YearDatabase y;
    const auto& c = dose::catalogue();
    dose::Proposal p;
    p.product = c.product(3);
    p.ingredient = "Ibuprofen";
    p.mg = 100;
    p.kg = 12;
    p.atMs = END;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto st = std::make_shared<SqlStatement>(dose::SELECT_DOSES);
        st->setParameter(0, static_cast<std::int64_t>(2));
        y.db.executeStatement(st, [&](const SqlStatement& r) {
            std::vector<dose::Given> given;
            given.reserve(r.rows().size());
            for (const auto& row : r.rows())
                given.push_back({std::stoll(row.at("at")) * 1000, row.at("ingredient"), std::stod(row.at("amount_mg"))});
            rows = given.size();
            auto ws = dose::warnings(p, c.limitsFor("Ibuprofen"), given, QTimeZone::utc());
            benchmark::DoNotOptimize(ws);
        });
        pumpQueue(y.queue);
    }
    state.counters["doses"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(BM_DoseBaselineRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoseScreenOpen)->Unit(benchmark::kMicrosecond);
