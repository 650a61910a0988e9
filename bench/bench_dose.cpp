#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <vector>

#include "domain/dose/DoseLog.h"
#include "domain/dose/DoseRules.h"
#include "domain/dose/DoseState.h"
#include "domain/dose/DoseTime.h"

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

// What the screen works out for one child and its choice from the log: the ingredient's
// facts, the state line and the notes under it.
std::size_t stateOfScreen(const std::vector<dose::Given>& doses, const QTimeZone& zone) {
    const auto* product = dose::catalogue().product(3);
    const auto facts = dose::factsFor(product->ingredient, doses, END, 12.0, zone);
    const auto state = dose::stateFor(product, 12.0, 30, facts, END, zone);
    const auto notes = dose::notesFor(facts, doses, END);
    return state.line.size() + notes.size();
}

// Baseline: one pass over the child's doses, the least any fact from the log costs.
void BM_DoseBaselineOnePass(benchmark::State& state) {
    const auto doses = yearOfDoses(END);
    for (auto _ : state) {
        double sum = 0;
        for (const auto& d : doses) sum += d.mg;
        benchmark::DoNotOptimize(sum);
    }
}

// What opening the dose screen computes for one child from its 1,460 doses: facts, line, notes.
void BM_DoseScreenState(benchmark::State& state) {
    const auto doses = yearOfDoses(END);
    const QTimeZone zone("Europe/Berlin");
    for (auto _ : state) benchmark::DoNotOptimize(stateOfScreen(doses, zone));
}

// Baseline for the time sheet: the wall-clock text of one moment in the zone.
void BM_DoseBaselineOneClockText(benchmark::State& state) {
    const QTimeZone zone("Europe/Berlin");
    for (auto _ : state) benchmark::DoNotOptimize(dose::recordDateOf(END, zone));
}

// The time sheet's choices: the past 24 hours in quarter hours, each labelled.
void BM_DoseTimeOptions(benchmark::State& state) {
    const QTimeZone zone("Europe/Berlin");
    std::size_t n = 0;
    for (auto _ : state) {
        const auto options = dose::timeOptions(END, zone);
        n = options.size();
        benchmark::DoNotOptimize(options);
    }
    state.counters["options"] = static_cast<double>(n);
}

}  // namespace

BENCHMARK(BM_DoseBaselineOnePass);
BENCHMARK(BM_DoseScreenState);
BENCHMARK(BM_DoseBaselineOneClockText);
BENCHMARK(BM_DoseTimeOptions);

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
// runs, read into records, then the facts, line and notes worked out.
void BM_DoseScreenOpen(benchmark::State& state) {
    YearDatabase y;
    const QTimeZone zone("Europe/Berlin");
    std::size_t rows = 0;
    for (auto _ : state) {
        y.db.executeStatement(dose::selectDoses(2), [&](const SqlStatement& r) {
            const auto stored = dose::storedDoses(r.rows());
            std::vector<dose::Given> given;
            given.reserve(stored.size());
            for (const auto& d : stored) given.push_back(d.given);
            rows = given.size();
            benchmark::DoNotOptimize(stateOfScreen(given, zone));
        });
        pumpQueue(y.queue);
    }
    state.counters["doses"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(BM_DoseBaselineRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoseScreenOpen)->Unit(benchmark::kMicrosecond);
