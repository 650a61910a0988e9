#include "domain/dose/DoseLog.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cmath>
#include <set>

#include "domain/dose/DoseState.h"

namespace dose {

namespace {

bool same(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The lowest count of the rows that apply: the row for the weight of each product that
// has one, else every row of every product.
int lowestCount(const std::vector<const Product*>& products, std::optional<double> kg) {
    int lowest = 0;
    auto take = [&](const Band& b) {
        if (b.timesPerDay > 0 && (lowest == 0 || b.timesPerDay < lowest)) lowest = b.timesPerDay;
    };
    if (kg)
        for (const Product* p : products)
            if (const Band* row = printedRow(*p, *kg)) take(*row);
    if (lowest == 0)
        for (const Product* p : products)
            for (const Band& b : p->bands) take(b);
    return lowest;
}

}  // namespace

IngredientFacts factsFor(const std::string& ingredient, const std::vector<Given>& given, std::int64_t nowMs,
                         std::optional<double> weightKg, const LocalZone& zone, const Catalogue& catalogue) {
    IngredientFacts f;
    f.ingredient = ingredient;

    std::vector<const Product*> products;
    for (const auto& p : catalogue.products)
        if (same(p.ingredient, ingredient)) products.push_back(&p);
    f.maxCount24h = lowestCount(products, weightKg);
    for (const Product* p : products) f.intervalHours = std::max(f.intervalHours, p->intervalHours);

    std::vector<std::int64_t> times;  // newest first
    for (const auto& d : given)
        if (d.ms <= nowMs && same(d.ingredient, ingredient)) times.push_back(d.ms);
    std::sort(times.begin(), times.end(), std::greater<>());
    if (times.empty()) return f;

    f.lastMs = times.front();
    f.count24h = static_cast<int>(std::count_if(times.begin(), times.end(), [&](auto t) { return t > nowMs - DAY_MS; }));
    f.dayLimitReached = f.maxCount24h > 0 && f.count24h >= f.maxCount24h;

    // A dose at t >= nowMs is in every 24-hour window that holds it with only the doses later
    // than t - 24 h; it keeps the count when the maxCount-th newest dose is out of that window.
    std::int64_t next = *f.lastMs + static_cast<std::int64_t>(std::llround(f.intervalHours * HOUR_MS));
    if (f.maxCount24h > 0 && static_cast<int>(times.size()) >= f.maxCount24h)
        next = std::max(next, times[f.maxCount24h - 1] + DAY_MS);
    if (next > nowMs) f.nextMs = next;

    std::set<QDate> days;
    for (auto t : times) days.insert(zone.wallClock(t).date());
    QDate day = zone.wallClock(nowMs).date();
    if (!days.count(day)) day = day.addDays(-1);
    while (days.count(day)) {
        ++f.daysInUse;
        day = day.addDays(-1);
    }
    return f;
}

std::optional<std::string> otherFeverMedicine(const std::string& ingredient) {
    if (same(ingredient, IBUPROFEN)) return PARACETAMOL;
    if (same(ingredient, PARACETAMOL)) return IBUPROFEN;
    return std::nullopt;
}

std::vector<std::string> ingredientsGiven(const std::vector<Given>& given) {
    std::vector<const Given*> sorted;
    for (const auto& d : given) sorted.push_back(&d);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Given* a, const Given* b) { return a->ms > b->ms; });
    std::vector<std::string> out;
    for (const Given* d : sorted) {
        if (d->ingredient.empty()) continue;
        if (std::none_of(out.begin(), out.end(), [&](const std::string& s) { return same(s, d->ingredient); }))
            out.push_back(d->ingredient);
    }
    return out;
}

}  // namespace dose
